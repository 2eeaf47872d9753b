// The parts of run_program and run_shell that can be checked without
// replacing the process.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

// The executable run_program would start for a DOS name: in the folder the
// name gives, a runnable file of that name or of that name without ".EXE"
// (any case); failing that, the same names beside the running program.
std::optional<std::filesystem::path> find_program(std::string_view dos_path);

// The argument list run_shell starts: the interpreter (COMSPEC or /bin/sh),
// "/C" for a DOS-style interpreter and "-c" otherwise, then the command.
std::vector<std::string> shell_arguments(std::string_view command, const char* comspec);

}  // namespace svc
