/*
 * Runs a program without a window, on a virtual clock that moves when the program polls, reads the
 * time or waits. Those calls go through advance(), which moves the clock, then the speaker, then
 * fires the script events now due. A key event fills the keyboard queue; a quit event or the
 * script's end leaves the program's own call by an exception. The timeline holds the clock, the
 * place in the script and the speaker's end, and travels through the environment to the next
 * process.
 */
#include "hosts/headless/headless_host.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "hosts/common/carried_keys.h"
#include "hosts/common/png_writer.h"
#include "hosts/common/step_json.h"
#include "hosts/headless/headless_tone_log.h"
#include "hosts/interface/program_state.h"
#include "services/base/owned_file.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/clock.h"
#include "services/system/keyboard.h"

namespace svc::host {
namespace {

class HeadlessHost final : public Host {
 public:
  // Logs are opened for appending, since a later process of the chain may write to the same files.
  // One that cannot be opened is reported and the run goes on without it.
  explicit HeadlessHost(HeadlessSettings settings) : settings_(std::move(settings)), time_(settings_.timeline) {
    if (!settings_.tones_log.empty()) {
      tones_.reset(std::fopen(settings_.tones_log.c_str(), "ab"));
      if (!tones_) std::fprintf(stderr, "headless: cannot write the tone log %s\n", settings_.tones_log.c_str());
    }
    if (!settings_.steps_log.empty()) {
      steps_.reset(std::fopen(settings_.steps_log.c_str(), "ab"));
      if (!steps_) std::fprintf(stderr, "headless: cannot write the step log %s\n", settings_.steps_log.c_str());
    }
    speaker_.set_log(tones_.get());
    speaker_.set_end_s(time_.speaker_end);
    restore_typed_keys();
  }

  // Costs a little virtual time, so a loop that polls for a key reaches the event that brings it;
  // with the clock standing still it would spin without end.
  void poll() override { advance(call_cost_us); }

  double now() override {
    advance(call_cost_us);
    return seconds_of_day(time_.elapsed_us);
  }

  void wait(double seconds) override {
    if (!(seconds > 0)) return;
    // Longer than any script could run: a day is plenty and keeps the sum exact.
    if (seconds > seconds_per_day) seconds = seconds_per_day;
    // Through every event on the way, so each fires at its own time.
    std::int64_t remaining = std::llround(seconds * microseconds_per_second);
    while (remaining > 0) {
      std::int64_t step = remaining;
      // Stop at the next event, or where the script's end would come.
      const std::int64_t until = time_.next_event < settings_.events.size()
                                     ? settings_.events[time_.next_event].at_us
                                     : time_.last_event_us + script_end_grace_us;
      // An event already due must not set the step, as a step of zero would keep the loop from
      // ending. A wait of 2 s begun at 1.0 with an event at 1.5 goes in steps of 0.5 and 1.5 s, if
      // nothing else falls between.
      if (until - time_.elapsed_us > 0 && until - time_.elapsed_us < step) step = until - time_.elapsed_us;
      remaining -= step;
      advance(step);
    }
  }

  double queue_tones(std::span<const Tone> tones) override {
    const double first = speaker_.queue(tones, elapsed_s());
    // The schedule counts from the chain's start; the caller gets the time of day, the clock that
    // now() reads.
    return seconds_of_day(static_cast<std::int64_t>(std::llround(first * microseconds_per_second)));
  }

  void present() override {}

  // The process is replaced: its speaker falls silent.
  std::vector<std::pair<std::string, std::string>> handover_environment() override {
    // Comes first, because it writes the speaker's end into the timeline encoded next.
    silence_speaker();
    return {{timeline_variable, encode_timeline(time_)}, typed_keys_entry()};
  }

  // The timeline simply goes on, as it does when it is carried to a new
  // process; the speaker falls silent, as the window's does.
  void next_program() override { silence_speaker(); }

  void shutdown() override {
    silence_speaker();
    // The speaker lets go of the log before the file is closed under it.
    speaker_.set_log(nullptr);
    tones_.reset();
    steps_.reset();
  }

  // One line a call, written through at once: a program that is killed or
  // replaced leaves every step it told in the log.
  void tell_step(const StepView& step) override {
    if (!steps_) return;
    const std::string line = step_json(step, module_name(), elapsed_s()) + '\n';
    std::fwrite(line.data(), 1, line.size(), steps_.get());
    std::fflush(steps_.get());
  }

 private:
  double seconds_of_day(std::int64_t elapsed_us) const {
    // A start at 23:59:59 and 2 s elapsed make 86401 s, which wraps to 1.0, so the clock falls
    // back at midnight.
    const std::int64_t of_day = (settings_.clock_start_us + elapsed_us) % microseconds_per_day;
    return static_cast<double>(of_day) / microseconds_per_second;
  }

  double elapsed_s() const { return static_cast<double>(time_.elapsed_us) / microseconds_per_second; }

  void silence_speaker() {
    speaker_.cut(elapsed_s());
    time_.speaker_end = speaker_.end_s();
  }

  void advance(std::int64_t us) {
    time_.elapsed_us += us;
    speaker_.sounded_until(elapsed_s());
    fire_due_events();
    // Tested after the events have fired, since the last of them starts the grace time anew.
    if (time_.next_event >= settings_.events.size() &&
        time_.elapsed_us - time_.last_event_us >= script_end_grace_us) {
      std::fputs("headless: script ended\n", stderr);
      throw HostExit{3};
    }
  }

  void fire_due_events() {
    while (time_.next_event < settings_.events.size() &&
           settings_.events[time_.next_event].at_us <= time_.elapsed_us) {
      // The index moves on before the event fires: quit throws, and would otherwise still be the
      // next event afterwards.
      const ScriptEvent& event = settings_.events[time_.next_event++];
      time_.last_event_us = time_.elapsed_us;
      fire(event);
    }
  }

  void fire(const ScriptEvent& event) {
    switch (event.action) {
      case ScriptEvent::Action::key:
        keyboard::push(event.argument);
        break;
      case ScriptEvent::Action::snap:
        if (!write_png(event.argument, render_visible_screen()))
          std::fprintf(stderr, "headless: cannot write %s\n", event.argument.c_str());
        break;
      case ScriptEvent::Action::text: {
        std::ofstream out(event.argument, std::ios::binary | std::ios::trunc);
        for (const auto& line : visible_text_grid()) out << line << '\n';
        // Tested after the writing, so a failed opening is reported here too.
        if (!out) std::fprintf(stderr, "headless: cannot write %s\n", event.argument.c_str());
        break;
      }
      case ScriptEvent::Action::quit:
        throw ProgramEnd{};
    }
  }

  // time_ is initialised from settings_, which must therefore be declared before it; tones_ stands
  // before speaker_, so the file outlives the speaker.
  HeadlessSettings settings_;
  HeadlessTimeline time_;
  OwnedFile tones_;
  OwnedFile steps_;
  HeadlessToneLog speaker_;
};

// Ends the start with exit code 2, against 3 for a script that ran out. As it throws, callers can
// use the value they have just tested.
[[noreturn]] void refuse(const std::string& what) {
  std::fprintf(stderr, "headless: %s\n", what.c_str());
  throw HostExit{2};
}

}  // namespace

std::string encode_timeline(const HeadlessTimeline& t) {
  char text[128];
  // %a writes the double in hexadecimal, so it comes back exactly, where a short decimal form
  // would round it.
  std::snprintf(text, sizeof text, "%" PRId64 " %zu %" PRId64 " %a", t.elapsed_us, t.next_event, t.last_event_us,
                t.speaker_end);
  return text;
}

std::optional<HeadlessTimeline> decode_timeline(std::string_view text) {
  std::istringstream in{std::string(text)};
  HeadlessTimeline t;
  std::string speaker;
  // The speaker's end is read as a word and left to strtod, as stream extraction does not
  // dependably read hexadecimal floats; strtod must then use up the whole word.
  if (!(in >> t.elapsed_us >> t.next_event >> t.last_event_us >> speaker)) return std::nullopt;
  char* end = nullptr;
  t.speaker_end = std::strtod(speaker.c_str(), &end);
  if (*end != '\0' || t.elapsed_us < 0) return std::nullopt;
  return t;
}

HeadlessSettings headless_settings_from_environment() {
  HeadlessSettings settings;
  // An unset variable and an empty one count alike, here and below.
  if (const char* path = std::getenv("ORVELANT_SCRIPT"); path && *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) refuse(std::string("cannot read the script ") + path);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      settings.events = parse_script(text);
    } catch (const ScriptError& error) {
      refuse(std::string(path) + ", " + error.what());
    }
  }
  if (const char* clock = std::getenv("ORVELANT_CLOCK"); clock && *clock) {
    const auto start = parse_clock(clock);
    if (!start) refuse(std::string("ORVELANT_CLOCK is not HH:MM:SS: ") + clock);
    settings.clock_start_us = *start;
  }
  if (const char* tones = std::getenv("ORVELANT_TONES"); tones && *tones) settings.tones_log = tones;
  if (const char* steps = std::getenv("ORVELANT_STEPS"); steps && *steps) settings.steps_log = steps;
  // A damaged timeline stops the run: beginning at zero instead would play the script from its
  // first event again.
  if (const char* carried = std::getenv(timeline_variable); carried && *carried) {
    const auto timeline = decode_timeline(carried);
    if (!timeline) refuse(std::string("damaged ") + timeline_variable + ": " + carried);
    settings.timeline = *timeline;
  }
  return settings;
}

std::unique_ptr<Host> make_headless_host(HeadlessSettings settings) {
  return std::make_unique<HeadlessHost>(std::move(settings));
}

std::unique_ptr<Host> make_headless_host() { return make_headless_host(headless_settings_from_environment()); }

}  // namespace svc::host
