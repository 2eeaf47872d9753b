// The window host: the emulated screen in an SDL window, keys from SDL's
// keyboard events, the system clock, the speaker on SDL audio.
//
// A waiting program costs next to nothing. The programs' clock moves in
// ticks of about 55 ms, so a poll that finds no key, after a round in which
// the program drew nothing, sleeps in SDL until the clock's next tick or the
// next event (a key wakes it at once); when the program did not even read
// the clock since its last poll it waits for a key alone, and the sleep lasts
// until an event (a stop signal comes as one). A picture goes to the window
// when it is whole (window_pictures.h): at the program's waits, or once a
// change has waited one display refresh; only the part that changed is sent.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hosts/window/window_host.h"
#include "hosts/common/carried_keys.h"
#include "hosts/common/png_writer.h"
#include "hosts/interface/local_clock.h"
#include "hosts/window/audio.h"
#include "hosts/window/window_activation.h"
#include "hosts/window/fullscreen_word.h"
#include "hosts/window/recorder.h"
#include "hosts/window/screenshot_picture.h"
#include "hosts/window/window_announcements.h"
#include "hosts/window/window_events.h"
#include "hosts/window/window_layout.h"
#include "hosts/window/window_life.h"
#include "hosts/window/window_messages.h"
#include "hosts/window/window_pictures.h"
#include "hosts/window/window_placement.h"
#include "hosts/window/window_presenter.h"
#include "hosts/window/window_stop_signals.h"
#include "hosts/window/window_x11.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/clock.h"
#include "services/system/keyboard.h"
#include "services/system/user_folders.h"

namespace svc::host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* chain_variable = "ORVELANT_CHAIN_START";    // microseconds since the epoch
constexpr const char* record_variable = "ORVELANT_RECORD_SNAPS";  // snap lines already recorded
// Waking just after a tick, not just before it.
constexpr auto past_the_tick = std::chrono::microseconds(200);

std::int64_t epoch_microseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::optional<std::int64_t> integer_variable(const char* name) {
  const char* text = std::getenv(name);
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (*end != '\0') return std::nullopt;
  return value;
}

std::optional<Placement> carried_placement() {
  const char* text = std::getenv(placement_variable);
  return text ? decode_placement(text) : std::nullopt;
}

// How long until the programs' clock shows its next tick.
Clock::duration until_next_tick() {
  const double left = seconds_to_next_tick(local_seconds_of_day());
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(left)) + past_the_tick;
}

// Without any display SDL falls back to a driver that draws into memory,
// where nobody would ever see the window (or could close it).
bool shows_anything() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

// "orvelant-YYYYMMDD-HHMMSS.png" in the folder, numbered on when that is taken.
std::filesystem::path screenshot_path(const std::filesystem::path& folder) {
  const std::string stamp = local_time_text("orvelant-%Y%m%d-%H%M%S");
  std::filesystem::path path = folder / (stamp + ".png");
  std::error_code error;
  for (int n = 2; std::filesystem::exists(path, error) && n < 1000; ++n)
    path = folder / (stamp + "-" + std::to_string(n) + ".png");
  return path;
}

// A flag that is up while this lives.
struct Raised {
  bool& flag;
  explicit Raised(bool& f) : flag(f) { flag = true; }
  ~Raised() { flag = false; }
  Raised(const Raised&) = delete;
  Raised& operator=(const Raised&) = delete;
};

class WindowHost final : public Host {
 public:
  WindowHost()
      : chain_start_us_(integer_variable(chain_variable).value_or(epoch_microseconds())),
        placement_(carried_placement()),
        scaling_(scaling_named(std::getenv("ORVELANT_SCALE"))) {
    if (const char* record = std::getenv("ORVELANT_RECORD"); record && *record) {
      const auto snaps = integer_variable(record_variable);
      recorder_.emplace(record, snaps.has_value(), static_cast<int>(snaps.value_or(0)), local_time_text("%H:%M:%S"));
    }
    const char* timing = std::getenv("ORVELANT_HOST_TIMING");
    timing_ = timing && *timing;
    restore_typed_keys();
    catch_stop_signals();
  }

  ~WindowHost() override { close(); }

  void poll() override {
    open();
    // A program that drew since its last poll is busy, not waiting.
    const bool busy = display().generation != polled_generation_;
    polled_generation_ = display().generation;
    const bool key_wait_alone = !clock_read_;
    clock_read_ = false;
    if (busy || !keyboard::empty()) {
      // Taking in what SDL has costs rounds of the X connection: a program
      // that draws on between polls takes in events once a millisecond, as
      // one that reads the clock does.
      if (events_due()) take_events();
      after_events(Moment::drawing);
    } else {
      wait_for_events(key_wait_alone ? Clock::time_point::max() : Clock::now() + until_next_tick());
    }
    // The picture that answers comes after the program took the key.
    if (!keyboard::empty()) pictures_.key_taken();
  }

  double now() override {
    open();
    clock_read_ = true;
    // A loop over the clock alone stays responsive too, without pumping on every reading.
    if (events_due()) service();
    return local_seconds_of_day();
  }

  void wait(double seconds) override {
    open();
    clock_read_ = true;
    if (!(seconds > 0)) seconds = 0;
    if (seconds > seconds_per_day) seconds = seconds_per_day;
    const auto until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    service(Moment::waiting);
    while (Clock::now() < until) wait_for_events(until);
  }

  // The events taken in as at any poll, so the window keeps answering and a
  // display that has gone is noticed. From a helper that the host runs itself
  // for an event (the screenshot's folder), only the stop flag: events are
  // not taken inside the taking of one.
  void check_stop() override {
    if (window_ && !taking_event_) {
      service();
    } else if (stop_requested()) {
      throw ProgramEnd{};
    }
  }

  double queue_tones(std::span<const Tone> tones) override {
    const double day = local_seconds_of_day();
    const double steady = steady_seconds();
    const bool was_open = speaker_.is_open();
    const double start = speaker_.queue(tones, steady);
    if (speaker_.is_open() && !was_open) log_time("sound opened");
    return day + (start - steady);
  }

  void present() override {
    if (!window_ || x11::window_gone()) return;
    show(Why::at_wait);
  }

  std::vector<std::pair<std::string, std::string>> handover_environment() override {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back(chain_variable, std::to_string(chain_start_us_));
    if (const auto p = window_ ? window_->placement() : placement_)
      entries.emplace_back(placement_variable, encode_placement(*p));
    if (recorder_) entries.emplace_back(record_variable, std::to_string(recorder_->snaps()));
    entries.push_back(typed_keys_entry());
    return entries;
  }

  // The tones still queued were the ended program's: its process would have
  // taken them along. The window, its place and the audio device stay.
  void next_program() override {
    speaker_.silence();
    log_time("handing over");
  }

  void shutdown() override { close(); }

  void point_to_running_presentation(long process_id, std::string_view message) override {
    x11::bring_to_front(process_id);
    notify_before_ending(message);
  }

  // In fullscreen the title is hidden: the word shows beside the picture too.
  void announce(std::string_view message, std::string_view detail) override {
    announcements_.show(window_ ? window_->sdl() : nullptr, message, detail);
    if (!window_ || !window_->fullscreen()) return;
    word_.show(message, Clock::now() + announcement_time);
    if (draw_word()) log_time("word shown");
  }

 private:
  static double steady_seconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

  // When the speaker closes its device, on the clock of the waits.
  Clock::time_point speaker_rests_at() const {
    const double at = speaker_.rests_at();
    if (!std::isfinite(at)) return Clock::time_point::max();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at)));
  }

  double chain_seconds() const { return static_cast<double>(epoch_microseconds() - chain_start_us_) / 1e6; }

  void log_time(const char* what) const {
    if (timing_)
      std::fprintf(stderr, "%s: %s at %lld us\n", program_name().c_str(), what,
                   static_cast<long long>(epoch_microseconds()));
  }

  void open() {
    if (window_) return;
    const auto opening = Clock::now();
    // Without a Wayland session there is no point in asking Wayland (it would
    // only add a line of its own to the "no display" message).
    if (!std::getenv("WAYLAND_DISPLAY")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm", SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the host's own handlers end the program properly
    // Pictures go into the window's own surface. ORVELANT_RENDERER=accelerated
    // lets SDL put an accelerated renderer behind that surface.
    const char* renderer = std::getenv("ORVELANT_RENDERER");
    const bool accelerated = renderer && std::string_view(renderer) == "accelerated";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, accelerated ? "1" : "0");
    try {
      const bool video_up = SDL_WasInit(SDL_INIT_VIDEO) != 0;
      if (!video_up) x11::take_over_errors();
      if (!video_up && (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !shows_anything())) {
        std::fprintf(stderr,
                     "%s: kein Bildschirm gefunden (no display found); f\xC3\xBCr Tests und Aufnahmen "
                     "ORVELANT_HOST=headless setzen\n",
                     program_name().c_str());
        SDL_Quit();
        throw HostExit{1};
      }
      window_ = std::make_unique<DesktopWindow>(placement_);
    } catch (const HostExit&) {
      drop_terminal_echo();  // without a window the terminal gets only the reason
      throw;
    }
    release_terminal_echo();
    presenter_ = std::make_unique<Presenter>(window_->sdl(), scaling_);
    pictures_.set_refresh(window_->refresh_interval());
    pictures_.redraw_all();  // at the program's first wait, when its picture is whole
    wake_on_stop_signal();
    SDL_StartTextInput();
    if (timing_) {
      const auto took = std::chrono::duration<double, std::milli>(Clock::now() - opening).count();
      std::fprintf(stderr, "%s: window shown at %lld us, opened in %.1f ms\n", program_name().c_str(),
                   static_cast<long long>(epoch_microseconds()), took);
    }
  }

  // Once: an exit from inside it (the X library's, on an error it did not
  // expect) comes back here from the destructor, while SDL is half ended.
  void close() {
    if (closing_) return;
    const Raised closing(closing_);
    x11::ending();
    stop_waking();
    if (window_) log_time("window closed");
    speaker_.close();
    presenter_.reset();
    // SDL's clean-up of a window destroyed from outside would make requests
    // about it after all: the end of the process takes it and the connection.
    const bool gone = x11::window_gone();
    if (gone && window_) window_->abandon();
    window_.reset();
    if (gone) return;
    x11::settle_before_quit();
    if (SDL_WasInit(0)) SDL_Quit();
    x11::connection_closed();
  }

  // Whether the program is waiting (its picture is whole) or may be drawing.
  enum class Moment { drawing, waiting };

  // Takes in the window's events, then what follows them.
  void service(Moment moment = Moment::drawing) {
    take_events();
    after_events(moment);
  }

  bool events_due() const { return Clock::now() - last_service_ >= std::chrono::milliseconds(1); }

  void take_events() {
    last_service_ = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) take(event);
  }

  // The end the events asked for, and a present when one is due.
  void after_events(Moment moment) {
    if (stop_requested() || x11::window_gone()) throw ProgramEnd{};
    announcements_.tick(window_ ? window_->sdl() : nullptr);
    if (speaker_.rest(steady_seconds())) log_time("sound closed");
    const auto now = Clock::now();
    if (word_.end_if_over(now)) {
      log_time("word ended");
      redraw_all();  // the margin black again, or the picture under the band whole
    }
    const std::uint64_t generation = display().generation;
    if (moment == Moment::waiting ? now >= pictures_.due_at_wait(generation) : pictures_.overdue(generation, now))
      show(moment == Moment::waiting ? Why::at_wait : Why::overdue);
  }

  // Sleeps in SDL (which takes in what the display sent first) until an
  // event comes or `until` (never: only an event); a picture due at the
  // wait goes out first, or when its time comes during the sleep, as does
  // the end of an announcement.
  void wait_for_events(Clock::time_point until) {
    after_events(Moment::waiting);
    const Clock::time_point wake = std::min(
        {until, pictures_.due_at_wait(display().generation), announcements_.next_tick(), speaker_rests_at(),
         word_.until()});
    SDL_Event event;
    bool got = false;
    if (wake == Clock::time_point::max()) {
      got = SDL_WaitEvent(&event) != 0;
    } else {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count();
      got = SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(left, 0, 1000))) != 0;
    }
    if (got) {
      take(event);
      take_events();
    }
    last_service_ = Clock::now();
    after_events(Moment::waiting);
  }

  void take(const SDL_Event& event) {
    const Raised taking(taking_event_);
    WindowEvent meaning = meaning_of(event);
    switch (meaning.kind) {
      case WindowEvent::Kind::close:
        throw ProgramEnd{};
      case WindowEvent::Kind::keys:
        for (std::string& key : meaning.keys) type(std::move(key));
        break;
      case WindowEvent::Kind::toggle_fullscreen:
        window_->toggle_fullscreen();
        redraw_all();
        break;
      case WindowEvent::Kind::screenshot:
        screenshot();
        break;
      case WindowEvent::Kind::redraw:
        redraw_all();
        break;
      case WindowEvent::Kind::nothing:
        break;
    }
  }

  void type(std::string key) {
    if (recorder_) recorder_->key(chain_seconds(), key);
    keyboard::push(std::move(key));
  }

  void redraw_all() {
    presenter_->redraw_all();
    pictures_.redraw_all();
    pictures_.set_refresh(window_->refresh_interval());  // the window may be on another display now
  }

  // Into the pictures folder, else the home folder: never where the program
  // was started. Enlarged as the window shows it, for worksheets and slides.
  void screenshot() {
    const auto picture = screenshot_picture(render_visible_screen());
    const auto saved = save_in_first_folder(
        user_folder_choices(UserFolder::pictures),
        [&](const std::filesystem::path& folder) -> std::optional<std::filesystem::path> {
          const std::filesystem::path path = screenshot_path(folder);
          if (!write_png(path, picture)) return std::nullopt;
          return path;
        });
    if (!saved) {
      std::fprintf(stderr, "%s: Bildschirmfoto nicht gespeichert (screenshot not saved)\n", program_name().c_str());
      announce("Bildschirmfoto nicht gespeichert: kein Ordner nimmt es auf", "");
      return;
    }
    const std::filesystem::path whole = std::filesystem::absolute(*saved);
    std::fprintf(stderr, "%s\n", whole.c_str());
    announce("Bildschirmfoto gespeichert: " + shown_path(whole), whole.string());
  }

  // The word of an announcement beside the picture, in fullscreen only.
  bool draw_word() {
    if (!word_.showing() || !window_ || !window_->fullscreen() || presenter_->width() == 0) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_->sdl());
    if (!surface) return false;
    return word_.draw(window_->sdl(), screen_area(surface->w, surface->h, presenter_->width(), presenter_->height(), scaling_));
  }

  // Why a picture goes out: the program waits (its picture is whole), or a
  // change has waited a display refresh while the program drew on.
  enum class Why { at_wait, overdue };

  // The timing line of a picture: whether it answers a key, why it went
  // out, and the part of the screen it changed (x0,y0-x1,y1 in screen
  // pixels), so that a test can tell the shimmer's frame from the rest of
  // a screen: "lumaro: presented (answering a key) in 0,0-319,199 at T us".
  void log_picture(bool answering_key, Why why, const ScreenArea& area) const {
    const bool whole = area.whole || area.empty();
    const int x0 = whole ? 0 : area.x0, y0 = whole ? 0 : area.y0;
    const int x1 = whole ? presenter_->width() - 1 : area.x1, y1 = whole ? presenter_->height() - 1 : area.y1;
    std::fprintf(stderr, "%s: presented%s%s in %d,%d-%d,%d at %lld us\n", program_name().c_str(),
                 answering_key ? " (answering a key)" : "", why == Why::overdue ? " overdue" : "", x0, y0, x1, y1,
                 static_cast<long long>(epoch_microseconds()));
  }

  // The picture is recorded as shown only once the window has it: one that
  // could not be sent is tried again.
  void show(Why why) {
    const std::uint64_t generation = display().generation;
    const bool answering_key = pictures_.answering_key();
    // Only what the program drew on is compared, with the screen itself;
    // what a picture that could not be sent had changed waits with it.
    unshown_.add(take_changed_area());
    const ScreenArea shown_area = unshown_;
    switch (presenter_->show(visible_screen(rendered_text_), unshown_)) {
      case Presenter::Shown::sent:
        unshown_ = {};
        pictures_.shown(generation, Clock::now());
        if (timing_) log_picture(answering_key, why, shown_area);
        draw_word();  // the picture may have been drawn whole, or under the band
        break;
      case Presenter::Shown::unchanged:
        unshown_ = {};
        pictures_.unchanged(generation);
        break;
      case Presenter::Shown::failed:
        pictures_.not_shown(Clock::now());
        break;
    }
  }

  std::int64_t chain_start_us_;
  std::optional<Placement> placement_;  // from the program before, when it was started by exec
  Scaling scaling_;
  std::optional<Recorder> recorder_;
  Speaker speaker_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<Presenter> presenter_;
  IndexedImage rendered_text_;  // the text screen as pixels, while it shows
  ScreenArea unshown_;     // where it may differ from what the window shows
  Announcements announcements_;
  FullscreenWord word_;
  WindowPictures pictures_;
  bool timing_ = false;  // ORVELANT_HOST_TIMING: when the window opens and closes and pictures reach it, for measuring
  bool taking_event_ = false;  // inside take(): a helper run for the event is waiting
  bool closing_ = false;       // inside close()
  bool clock_read_ = true;     // the program read the clock (or paced) since its last poll
  std::uint64_t polled_generation_ = ~std::uint64_t{0};
  Clock::time_point last_service_{};
};

}  // namespace

std::unique_ptr<Host> make_window_host() { return std::make_unique<WindowHost>(); }

}  // namespace svc::host
