// The browser host: the emulated screen in the page's canvas, keys from the
// page's keyboard events, the local time of day, the speaker on WebAudio and
// the installation folder in the browser's storage. There are no threads: a
// program that polls or waits yields to the browser until the next clock
// tick, the end of its wait or a key, so an idle page costs almost nothing.
// The picture goes to the page whole, at the program's waits, and not while
// the page is hidden: the programs go on (a wait for a key and the clock's
// ticks sleep until a key or a look at the page), and the page's first look
// after shows what the screen holds then.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/browser/browser_host.h"
#include "hosts/browser/browser_clock.h"
#include "hosts/browser/browser_frame.h"
#include "hosts/browser/browser_keys.h"
#include "hosts/browser/browser_page.h"
#include "hosts/common/picture_changes.h"
#include "hosts/common/step_json.h"
#include "hosts/common/tone_schedule.h"
#include "hosts/common/whole_pictures.h"
#include "hosts/interface/host_factories.h"
#include "hosts/interface/local_clock.h"
#include "hosts/interface/program_state.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/clock.h"
#include "services/system/keyboard.h"

namespace svc::host {
namespace {

// However long a program goes without waiting, the page gets control back
// (keys taken in) this often.
constexpr double frame_seconds = display_refresh_seconds;
// The screen's text, for the page's screen readers, is read this often at most.
constexpr double text_seconds = 0.25;
// The browser tells the time of day in whole milliseconds, and its timers
// end on time or a little late: a wait for the clock's next tick lasts this
// much longer, so that the program wakes after the tick and not a moment
// before it, to wait again.
constexpr double tick_margin_milliseconds = 1.5;

// A key of the page, typed or handed in by one of the page's key buttons.
// Runs while the program sleeps: the key goes into the keyboard queue and
// ends the sleep.
bool take_page_key(const PageKeyEvent& event) {
  const auto key = key_of_page_event(event);
  if (!key) return false;
  keyboard::push(*key);
  page::wake();
  return true;
}

// Keys the programs know are kept from the browser (F1 is not the browser's
// help, F3 not its search, F5 no reload, the arrows do not scroll);
// everything else (Ctrl+R, Tab, F11, F12) stays the browser's.
EM_BOOL take_key(int, const EmscriptenKeyboardEvent* event, void*) {
  return take_page_key({event->key, event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0}) ? EM_TRUE
                                                                                                      : EM_FALSE;
}

bool page_hidden() {
  EmscriptenVisibilityChangeEvent status{};
  return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

// The page seen again: a program in a long wait shows its screen now.
EM_BOOL page_seen_again(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!event->hidden) page::wake();
  return EM_FALSE;
}

}  // namespace
}  // namespace svc::host

// A key the page hands in by its script name (Up, Enter, J), from a key
// button of the page: it goes the way of a typed key with that key value.
// 0 when the name is no key the programs get.
extern "C" EMSCRIPTEN_KEEPALIVE int orvelant_press_key(const char* name) {
  const auto page_key = svc::host::page_key_of_script_name(name ? name : "");
  return page_key && svc::host::take_page_key({*page_key}) ? 1 : 0;
}

namespace svc::host {
namespace {

class BrowserHost final : public Host {
 public:
  BrowserHost() {
    // On the window, so the keys come wherever the page has the focus; the
    // page's buttons keep their own Enter and Space.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, &take_key);
    // The page's key line and touch keys name only keys that can be handed in.
    page::key_names(page_key_script_names());
    emscripten_set_visibilitychange_callback(nullptr, false, &page_seen_again);
    last_yield_ = clock_.steady();
  }

  void poll() override {
    // A key waiting is taken at once.
    if (!keyboard::empty()) return;
    // A program that has drawn since its last poll is at work (a window
    // being rewritten polls between its rows): its picture is not whole yet.
    // One that polls again with nothing changed waits, and nothing can
    // change before the clock's next tick or a key.
    const std::uint64_t generation = display().generation;
    const bool working = generation != polled_generation_;
    polled_generation_ = generation;
    if (working) {
      between_waits();
      return;
    }
    // A hidden page shows nothing the tick could change: the program sleeps
    // until a key or until the page is seen again, and then reads the clock
    // that went on meanwhile.
    if (page_hidden()) {
      show_if_changed();
      page::sleep_until_woken();
      last_yield_ = clock_.steady();
      return;
    }
    yield(seconds_to_next_tick(clock_.day()) * 1000.0 + tick_margin_milliseconds);
  }

  double now() override {
    between_waits();
    return clock_.day();
  }

  void wait(double seconds) override {
    if (!(seconds > 0)) seconds = 0;
    if (seconds > seconds_per_day) seconds = seconds_per_day;
    const double until = clock_.steady() + seconds;
    // A key ends a sleep early; the wait goes on to its end.
    do {
      yield((until - clock_.steady()) * 1000.0);
    } while (clock_.steady() < until);
  }

  double queue_tones(std::span<const Tone> tones) override {
    const double day = clock_.day();
    const double steady = clock_.steady();
    const double first = speaker_.queue(tones, steady, [&](double start, const Tone& tone) {
      if (tone.frequency > 0)
        page::tone(clock_.machine_steady(start), tone.frequency, clock_.machine_length(tone.duration));
    });
    return day + (first - steady);
  }

  void present() override { show_if_changed(); }

  // No program of the page is ever exec'd.
  std::vector<std::pair<std::string, std::string>> handover_environment() override { return {}; }

  // The tones still queued were the ended program's; the page is told the next.
  void next_program() override {
    silence();
    program_told_ = false;
  }

  void shutdown() override {
    show_if_changed();
    silence();
    program_told_ = false;
  }

  void file_changed(const std::filesystem::path& file) override { page::store_file(file.string()); }

  // The page offers the step's keys, turns taps on its regions into them
  // and speaks its texts. The picture the step describes follows at the
  // program's next wait, as every picture does.
  void tell_step(const StepView& step) override { page::step(step_json(step, module_name())); }

  bool deliver_printout(std::string_view text) override {
    page::printout(local_time_text("Ausdruck-%Y%m%d-%H%M%S.txt"), text);
    return true;
  }

 private:
  void silence() {
    page::silence();
    speaker_.clear();
  }

  // A poll or clock reading while the program draws: its picture goes out
  // only when overdue, but the page gets control every frame all the same.
  void between_waits() {
    const double now = clock_.steady();
    if (pictures_.overdue(display().generation, now)) show_if_changed();
    if (now - last_yield_ >= frame_seconds) give_control(0);
  }

  // A wait of the program: its picture is whole and goes to the canvas
  // before the browser gets control.
  void yield(double milliseconds) {
    // A screen's text not told yet ends a long wait when it is due (the wait
    // goes on after); one that ends within a clock tick after that reads it
    // at its end, as the next poll shows the screen.
    if (show_if_changed() && text_pending_) {
      const double due = (text_told_at_ + text_seconds - clock_.steady()) * 1000.0;
      if (milliseconds > due + clock_tick_seconds * 1000.0) milliseconds = due;
    }
    give_control(milliseconds);
  }

  void give_control(double milliseconds) {
    page::sleep(clock_.machine_length(std::max(0.0, milliseconds)));
    last_yield_ = clock_.steady();
  }

  // Only what changed goes to the canvas, as the boxes that changed: the idle
  // main screen's shimmer is the four sides of a frame. Only what the program
  // drew on is compared. A hidden page gets nothing (false).
  bool show_if_changed() {
    if (!program_told_) {
      page::program(module_name());
      program_told_ = true;
    }
    if (page_hidden()) return false;
    const std::uint64_t generation = display().generation;
    if (generation != shown_generation_) {
      shown_generation_ = generation;
      pictures_.shown(generation);
      const ScreenArea changed = take_changed_area();
      update_visible_screen(picture_, changed);
      strips_of(picture_, changed_boxes(shown_, picture_, changed), strips_);
      page::show(strips_, picture_.width, picture_.height, module_name());
      keep_area(shown_, picture_, changed);
      text_pending_ = true;
    }
    tell_text_when_due();
    return true;
  }

  // Reading the screen's text takes longer than its picture: it is read
  // after a change at once, and then at most every text_seconds.
  void tell_text_when_due() {
    const double now = clock_.steady();
    if (!text_pending_ || now - text_told_at_ < text_seconds) return;
    text_pending_ = false;
    text_told_at_ = now;
    std::string text;
    for (const std::string& line : visible_text_grid()) (text += line) += '\n';
    if (text == told_text_) return;
    page::screen_text(text);
    told_text_ = std::move(text);
  }

  PageClock clock_;
  IndexedImage picture_;  // the visible screen
  IndexedImage shown_;    // what the canvas shows
  WholePictures pictures_;
  std::string told_text_;  // the screen's text the page has
  bool text_pending_ = false;  // a picture shown since the text was read
  double text_told_at_ = -1e9;  // steady seconds
  bool program_told_ = false;  // whether the page knows the running program
  Strips strips_;
  std::uint64_t shown_generation_ = ~std::uint64_t{0};
  std::uint64_t polled_generation_ = ~std::uint64_t{0};
  ToneSchedule speaker_;  // on the page clock's steady time
  double last_yield_ = 0;
};

}  // namespace

std::unique_ptr<Host> make_browser_host() { return std::make_unique<BrowserHost>(); }

std::unique_ptr<Host> make_default_host() { return make_browser_host(); }

bool default_host_is_window() { return false; }

}  // namespace svc::host
