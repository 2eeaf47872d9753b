// The installation's own programs that run_program switches to in this
// process instead of starting another executable. Not for the programs.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>


namespace svc {

// A program of the installation: the name of its file (lower case, without
// ".exe"), its module name for the fatal report, and its entry.
struct Program {
  std::string_view file_name;  // "pelix"
  std::string_view module;     // "PELIX"
  void (*entry)();
};

// Thrown by run_program when the next program is one of the own programs:
// the running program has ended (its files are closed) and the entry runs
// `next` in its place.
struct ProgramSwitch {
  const Program* next;
};

// The programs the entry can switch between; none for run_main.
void set_own_programs(std::span<const Program> programs);

// The own program of that file name ("PELIX.EXE", "pelix", any case), or null.
const Program* own_program_named(std::string_view file_name);

// The own program that starting this executable would run: the file is this
// very executable (under another name, or a link to it) and its name is one
// of the own programs'. Null for any other executable.
const Program* own_program_at(const std::filesystem::path& executable);

}  // namespace svc
