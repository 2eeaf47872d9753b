// The calls into the page's script (Module.page, set up by web/page.js).
#include "hosts/browser/browser_page.h"

#include "hosts/browser/browser_frame.h"

#include <emscripten.h>

namespace svc::host::page {
namespace {

// The two subarrays are views into the program's memory, not copies, so they hold only until the
// strips' buffers change. HEAP32 counts in 32-bit units, so the byte address is shifted: 4096
// becomes index 1024, with four values for each box.
EM_JS(void, js_show,
      (const std::uint8_t* rgba, int rgba_length, const std::int32_t* boxes, int box_count, int screen_width,
       int screen_height, const char* program, int program_length),
      {
        Module.page.show(HEAPU8.subarray(rgba, rgba + rgba_length), HEAP32.subarray(boxes >> 2, (boxes >> 2) + box_count * 4),
                         screen_width, screen_height, UTF8ToString(program, program_length));
      });
// The length goes along because a string_view need not end in a NUL; UTF8ToString reads at most
// that many bytes.
EM_JS(void, js_key_names, (const char* names, int length), { Module.page.keyNames(UTF8ToString(names, length)); });
EM_JS(void, js_program, (const char* name, int length), { Module.page.program(UTF8ToString(name, length)); });
EM_JS(void, js_screen_text, (const char* text, int length), { Module.page.screenText(UTF8ToString(text, length)); });
EM_JS(void, js_step, (const char* json, int length), { Module.page.step(UTF8ToString(json, length)); });
// Suspends the C++ caller until the page's promise settles, while the browser goes on running
// events. Key callbacks can therefore run in the middle of a sleep and add to the keyboard queue.
EM_ASYNC_JS(void, js_sleep, (double milliseconds), { await Module.page.sleep(milliseconds); });
EM_JS(void, js_wake, (), { Module.page.wake(); });
EM_JS(void, js_store_file, (const char* path, int length), { Module.page.storeFile(UTF8ToString(path, length)); });
EM_JS(void, js_store_folder, (), { Module.page.storeFolder(); });
EM_JS(void, js_tone, (double start, double frequency, double duration), {
  Module.page.tone(start, frequency, duration);
});
EM_JS(void, js_silence, (), { Module.page.silence(); });
// The text goes over as raw bytes, not decoded as UTF-8, and slice copies them, so the page may
// keep them after the caller's text is gone.
EM_JS(void, js_printout, (const char* name, int name_length, const char* text, int text_length), {
  Module.page.printout(UTF8ToString(name, name_length), HEAPU8.slice(text, text + text_length));
});
EM_ASYNC_JS(void, js_wait_for_restart, (), { await Module.page.ended(); });
EM_ASYNC_JS(int, js_ask_how_to_start, (const char* summary, int length), {
  return await Module.page.askHowToStart(UTF8ToString(summary, length));
});
EM_JS(void, js_show_failure, (const char* text, int length), { Module.page.fail(UTF8ToString(text, length)); });
EM_JS(void, js_tell, (const char* text, int length), { Module.page.tell(UTF8ToString(text, length)); });

int length_of(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

void show(const Strips& strips, int screen_width, int screen_height, std::string_view program) {
  // With no changed boxes the page is not called at all.
  if (strips.empty()) return;
  js_show(strips.rgba.data(), static_cast<int>(strips.rgba.size()), strips.boxes.data(),
          static_cast<int>(strips.boxes.size() / 4), screen_width, screen_height, program.data(), length_of(program));
}

void key_names(std::string_view names) { js_key_names(names.data(), length_of(names)); }
void program(std::string_view name) { js_program(name.data(), length_of(name)); }
void screen_text(std::string_view text) { js_screen_text(text.data(), length_of(text)); }
void step(std::string_view json) { js_step(json.data(), length_of(json)); }
void sleep(double milliseconds) { js_sleep(milliseconds); }
// -1 marks a sleep without a set end. The host clamps its timed waits to 0 or more, so they cannot
// be taken for it.
void sleep_until_woken() { js_sleep(-1); }
void wake() { js_wake(); }
void store_file(std::string_view path) { js_store_file(path.data(), length_of(path)); }
void store_folder() { js_store_folder(); }
// start is in seconds on the machine's steady clock, already converted from the page clock by the
// host.
void tone(double start, double frequency, double duration) { js_tone(start, frequency, duration); }
void silence() { js_silence(); }

void printout(std::string_view name, std::string_view text) {
  js_printout(name.data(), length_of(name), text.data(), length_of(text));
}

void wait_for_restart() { js_wait_for_restart(); }
StartChoice ask_how_to_start(std::string_view summary) {
  const int choice = js_ask_how_to_start(summary.data(), length_of(summary));
  // Only the two new-game values pass; any other number from the page becomes continue_game, so
  // the cast never yields a value the enum does not declare.
  if (choice == static_cast<int>(StartChoice::new_game) || choice == static_cast<int>(StartChoice::new_game_at_main_screen))
    return static_cast<StartChoice>(choice);
  return StartChoice::continue_game;
}
void show_failure(std::string_view text) { js_show_failure(text.data(), length_of(text)); }
void tell(std::string_view text) { js_tell(text.data(), length_of(text)); }

}  // namespace svc::host::page
