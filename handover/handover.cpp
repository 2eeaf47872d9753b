// The hand-over between the programs of the chain. The existence test is
// done natively: CHECK.TMP receives what a bare directory listing of
// COMMON.TMP would hold, so no command interpreter ever sees the tail.
#include "handover/handover.h"

#include <filesystem>
#include <system_error>

#include "services/system.h"
#include "services/system/host_paths.h"

namespace handover {
namespace {

std::string trim_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// A folder that is missing or named alike by two entries, or two twins of
// the name that differ only in case, stop the program here with "Pfad nicht
// gefunden", as they would at the first file it opens there.
bool file_exists(const std::string& dos_name) {
  std::error_code error;
  return std::filesystem::is_regular_file(svc::resolve_dos_path(dos_name), error);
}

}  // namespace

void parse_command_tail(State& state) { split_command_tail(svc::command_tail(), state); }

void split_command_tail(std::string_view tail, State& state) {
  state.printer_port = std::string(tail.substr(0, 4));
  state.install_path = tail.size() < 6 ? std::string() : trim_blanks(tail.substr(5));
}

bool hand_over_file_exists(const State& state) { return file_exists(state.install_path + "COMMON.TMP"); }

bool test_hand_over_file(const State& state) {
  const std::string check = state.install_path + "CHECK.TMP";
  const bool present = hand_over_file_exists(state);
  svc::open_file(check, svc::FileMode::output, 1);
  if (present) svc::write_line(1, "COMMON.TMP");
  svc::close_file(1);
  svc::open_file(check, svc::FileMode::input, 1);
  return !svc::at_end(1);
}

void read_hand_over_state(State& state) {
  svc::open_file(state.install_path + "COMMON.TMP", svc::FileMode::input, 2);
  try {
    svc::read_item(2, state.country_code);
    for (int country = 1; country <= 3; ++country) svc::read_item(2, state.progress[static_cast<std::size_t>(country)]);
  } catch (const svc::FatalError&) {
    svc::close_file(2);
    throw;
  }
  svc::close_file(2);
}

void write_hand_over_state(const State& state) {
  svc::open_file(state.install_path + "COMMON.TMP", svc::FileMode::output, 5);
  svc::write_line(5, state.country_code);
  for (int country = 1; country <= 3; ++country) svc::write_line(5, state.progress[static_cast<std::size_t>(country)]);
  svc::close_all_files();
}

}  // namespace handover
