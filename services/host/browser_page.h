// The page around the programs (web/page.js), as the browser host and the
// page's launcher use it. Waits yield to the browser until they end.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace svc::host::page {

// Puts an RGBA image of width x height into the canvas, which takes its size;
// the page notes the time and the program (for the figures of the hand-over).
void show(std::span<const std::uint8_t> rgba, int width, int height, std::string_view program);
// Gives the browser control for up to that long; a key ends it early.
void sleep(double milliseconds);
// Ends the current sleep (a key has come).
void wake();
// Writes the installation folder back to the browser's storage and waits until it is there.
void persist();
// A tone of the speaker: a square wave from `start` (seconds on the steady
// clock, emscripten_get_now() / 1000) for `duration` seconds.
void tone(double start, double frequency, double duration);
// Stops every tone queued or sounding.
void silence();
// Offers a text (UTF-8) as a download of that file name.
void download(std::string_view name, std::string_view text);
// The chain has ended: "Das Programm ist beendet." with a button that starts
// it again; returns when that button is pressed.
void wait_for_restart();
// A start the page cannot make: the German text (UTF-8) in place of the canvas.
void show_failure(std::string_view text);

}  // namespace svc::host::page
