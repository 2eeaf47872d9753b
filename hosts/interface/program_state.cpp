// What the entry knows about the running program.
#include "hosts/interface/program_state.h"

#include <system_error>

namespace svc {
namespace {

std::string& stored_module() {
  static std::string module;
  return module;
}

timespec started{};

std::vector<std::string>& stored_arguments() {
  static std::vector<std::string> arguments;
  return arguments;
}

}  // namespace

void set_program(std::string_view module, int argc, char** argv) {
#ifdef CLOCK_REALTIME_COARSE
  ::clock_gettime(CLOCK_REALTIME_COARSE, &started);
#else
  ::clock_gettime(CLOCK_REALTIME, &started);  // the coarse clock is Linux's
#endif
  stored_module() = std::string(module);
  // Emptied first, so a second call replaces the earlier program's arguments instead of adding to
  // them.
  stored_arguments().clear();
  // A null entry becomes an empty string, which keeps the arguments after it at their positions.
  for (int i = 1; i < argc; ++i) stored_arguments().emplace_back(argv[i] ? argv[i] : "");
}

// The view points into the stored string, so it must not be kept across the next set_program.
std::string_view module_name() { return stored_module(); }

timespec program_start_time() { return started; }

const std::vector<std::string>& program_arguments() { return stored_arguments(); }

std::filesystem::path program_folder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // The working directory stands in when the link cannot be read; if that fails too, the path is
  // empty.
  if (error) return std::filesystem::current_path(error);
  return executable.parent_path();
}

}  // namespace svc
