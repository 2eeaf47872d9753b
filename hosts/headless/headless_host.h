// The headless host: a virtual clock that moves only by fixed costs, a key
// script whose events fire when the clock reaches them, snapshots and text
// grids of the visible screen, a log of the speaker's tones and one of the
// steps the programs tell. The same
// script gives byte-identical output on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/headless_script.h"
#include "hosts/interface/host.h"

namespace svc::host {

// What carries the chain's timeline from one program to the next.
struct HeadlessTimeline {
  std::int64_t elapsed_us = 0;     // virtual time since the chain's first program started
  std::size_t next_event = 0;      // index of the next script event
  std::int64_t last_event_us = 0;  // when the last event fired (the script's end counts from there)
  double speaker_end = 0;          // virtual seconds at which the queued tones end
  bool operator==(const HeadlessTimeline&) const = default;
};

struct HeadlessSettings {
  std::vector<ScriptEvent> events;
  std::int64_t clock_start_us = 10LL * 3600 * microseconds_per_second;  // the day's time at elapsed 0
  std::filesystem::path tones_log;  // empty: no log
  std::filesystem::path steps_log;  // empty: no log
  HeadlessTimeline timeline;
};

inline constexpr std::int64_t call_cost_us = 1000;  // one poll or clock reading
inline constexpr std::int64_t script_end_grace_us = 60 * microseconds_per_second;
inline constexpr const char* timeline_variable = "ORVELANT_HEADLESS_TIMELINE";

std::unique_ptr<Host> make_headless_host(HeadlessSettings settings);
// With the settings from the environment (below).
std::unique_ptr<Host> make_headless_host();

// ORVELANT_SCRIPT, ORVELANT_CLOCK, ORVELANT_TONES, ORVELANT_STEPS and the timeline handed over
// by the previous program. A script or clock it cannot read is reported on
// standard error and ends the program (HostExit 2).
HeadlessSettings headless_settings_from_environment();

std::string encode_timeline(const HeadlessTimeline& timeline);
std::optional<HeadlessTimeline> decode_timeline(std::string_view text);

}  // namespace svc::host
