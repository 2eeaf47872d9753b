// The hand-over between the programs of the chain: the command tail, the
// hand-over file COMMON.TMP and its existence test through CHECK.TMP.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace handover {

struct State {
  std::string printer_port;        // first 4 characters of the command tail
  std::string install_path;        // from character 6 on, blanks trimmed
  std::string country_code;        // "EST", "LET", "LIT"
  std::array<float, 4> progress{};  // indices 1..3; 0 unused
};

// Sets printer_port and install_path from svc::command_tail().
void parse_command_tail(State& state);
// The same split of a given tail (the launcher checks what the programs will
// make of the tail it gives them).
void split_command_tail(std::string_view tail, State& state);
// True when the programs would find COMMON.TMP in the installation folder;
// writes nothing. Fails as test_hand_over_file does.
bool hand_over_file_exists(const State& state);
// True when COMMON.TMP exists in the installation folder. Leaves CHECK.TMP
// (empty, or the line COMMON.TMP) open for reading as file 1 either way.
bool test_hand_over_file(const State& state);
// Reads COMMON.TMP through file 2 and closes file 2.
void read_hand_over_state(State& state);
// Writes COMMON.TMP through file 5 (atomically) and closes all files.
void write_hand_over_state(const State& state);

}  // namespace handover
