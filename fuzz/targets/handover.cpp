// The hand-over file: the input is COMMON.TMP. The start check and the read
// either fail as the programs fail on a broken file, or give a state that,
// written back as the viewer writes it, reads back the same and is written
// again byte for byte.
#include <cmath>
#include <string>

#include "fuzz/targets/fuzz_support.h"
#include "handover/handover.h"
#include "services/system.h"

namespace {

// Whether the start check finds the file and the state can be read.
bool read_state(handover::State& state) {
  try {
    const bool present = handover::test_hand_over_file(state);
    svc::close_file(1);
    fuzz::require(present, "the start check missed a COMMON.TMP that is there");
    handover::read_hand_over_state(state);
    return true;
  } catch (const svc::FatalError&) {
    svc::close_all_files();
    return false;
  }
}

// A country code that a plain text line carries back unchanged: the programs
// write only EST, LET and LIT, and a hand-made file may hold anything.
bool plain(const std::string& code) {
  return code.find_first_of(",\"\r\n\x1a") == std::string::npos && !code.starts_with(' ') && !code.ends_with(' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string folder = fuzz::scratch_dos_folder();
  const fuzz::fs::path common = fuzz::scratch_folder() / "COMMON.TMP";
  fuzz::write_file(common, fuzz::bytes_of(data, size));
  handover::State read;
  read.install_path = folder;
  if (!read_state(read) || !plain(read.country_code)) return 0;

  handover::write_hand_over_state(read);
  const std::string written = fuzz::read_file(common);
  handover::State again;
  again.install_path = folder;
  fuzz::require(read_state(again), "a hand-over file the programs wrote cannot be read");
  fuzz::require(again.country_code == read.country_code, "the country code changed");
  for (int country = 1; country <= 3; ++country) {
    const float before = read.progress[static_cast<std::size_t>(country)];
    const float after = again.progress[static_cast<std::size_t>(country)];
    if (std::trunc(before) == before) fuzz::require(after == before, "a progress counter changed");
  }
  handover::write_hand_over_state(again);
  fuzz::require(fuzz::read_file(common) == written, "writing the state read back gave other bytes");
  return 0;
}
