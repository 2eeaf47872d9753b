// The page around the programs (web/page.js), as the browser host and the
// page's launcher use it. Waits yield to the browser until they end.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace svc::host {
struct Strips;  // browser_frame.h
}

namespace svc::host::page {

// Puts the strips into the canvas, which first takes the size of the screen
// (320x200, or 640x200 for the text screen) if it has another: one new
// picture. The page notes the time and the program (for the figures of the
// hand-over).
void show(const Strips& strips, int screen_width, int screen_height, std::string_view program);
// The script names of the keys the programs can be handed by name, one a
// line (see page_key_script_names), once before the first program runs.
void key_names(std::string_view names);
// The program now running (LUMARO, PELIX, TOMBEL), at each start and hand-over.
void program(std::string_view name);
// What the visible screen shows as text (UTF-8, a line each row with its
// trailing blanks dropped, as the headless host's text action writes it),
// each time it has changed.
void screen_text(std::string_view text);
// What the running program's step shows (hosts/common/step_json.h, a line
// of JSON in UTF-8), each time a step is told; an empty step when a program ends.
void step(std::string_view json);
// Gives the browser control for up to that long; a key ends it early.
void sleep(double milliseconds);
// Gives the browser control until a key comes or the page is seen again.
void sleep_until_woken();
// Ends the current sleep (a key has come).
void wake();
// Writes one file of the installation folder back to the browser's storage,
// or removes its stored copy when it is gone. Returns at once with the
// file's contents taken; the storage keeps the writes in their order.
void store_file(std::string_view path);
// Writes the whole installation folder back. Returns at once with its
// contents taken; the files stored after it are stored after it.
void store_folder();
// A tone of the speaker: a square wave from `start` (seconds on the steady
// clock, emscripten_get_now() / 1000) for `duration` seconds.
void tone(double start, double frequency, double duration);
// Stops every tone queued or sounding.
void silence();
// A printout (UTF-8 text, a line each printed line) in the page's print
// view, which opens the browser's print dialog and saves it as a file of
// that name on request.
void printout(std::string_view name, std::string_view text);
// The chain has ended: "Das Programm ist beendet." with a button that starts
// it again; returns when that button is pressed.
void wait_for_restart();
// A game is stored: the page asks whether to go on with it
// ("Weiterspielen") or to begin anew ("Neues Spiel", or "Neues Spiel ohne
// Einführung" at once on the main screen), showing the summary (UTF-8) of
// what was read and played; returns with the answer. The numbers are the
// page's StartChoice (web/page/start_choice.js).
enum class StartChoice { continue_game = 0, new_game = 1, new_game_at_main_screen = 2 };
StartChoice ask_how_to_start(std::string_view summary);
// A start the page cannot make: the German text (UTF-8) in place of the canvas.
void show_failure(std::string_view text);
// A German note (UTF-8) beside the picture, as the page's own notes are said.
void tell(std::string_view text);

}  // namespace svc::host::page
