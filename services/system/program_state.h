// What the entry knows about the running program, for the services.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

void set_program(std::string_view module, int argc, char** argv);
std::string_view module_name();
// The arguments after the program's name, as given (passed on unchanged by run_program).
const std::vector<std::string>& program_arguments();
// The folder of the running executable.
std::filesystem::path program_folder();

}  // namespace svc
