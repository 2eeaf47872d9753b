// The headless host's script parser: the input is a key script. It is
// refused with the line at fault or gives events at no negative time; every
// key that has a script name reads back as the same key under that name.
#include <string>

#include "fuzz/targets/fuzz_support.h"
#include "hosts/common/headless_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::bytes_of(data, size);
  try {
    const auto events = svc::host::parse_script(text);
    for (std::size_t i = 0; i < events.size(); ++i) {
      fuzz::require(events[i].at_us >= 0, "an event before the chain's start");
      if (events[i].action != svc::host::ScriptEvent::Action::key) continue;
      if (const auto name = svc::host::key_name(events[i].argument))
        fuzz::require(svc::host::parse_key_name(*name) == events[i].argument, "a key name does not read back");
    }
  } catch (const svc::host::ScriptError& error) {
    fuzz::require(error.line >= 1, "a script error without its line");
  }
  svc::host::parse_clock(text);
  svc::host::parse_seconds(text);
  return 0;
}
