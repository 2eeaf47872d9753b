// What the entry knows about the running program, for the services and the
// hosts (the module name in messages and the page's title).
#pragma once

#include <time.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

void set_program(std::string_view module, int argc, char** argv);
std::string_view module_name();
// When set_program was called, on the coarse clock the file system stamps
// files with (so a file made later is never stamped earlier); zero before.
timespec program_start_time();
// The arguments after the program's name, as given (passed on unchanged by run_program).
const std::vector<std::string>& program_arguments();
// The folder of the running executable.
std::filesystem::path program_folder();

// Drops the files the running program has open without finishing them: an
// output file's target stays as it was. For an end that is not a normal one
// (a host that lost its display) and the reset between two programs. The
// file service defines it.
void drop_open_files();

}  // namespace svc
