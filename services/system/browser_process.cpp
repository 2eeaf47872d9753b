// Processes in the page: there is neither another executable to start nor a
// command interpreter. run_program goes on with one of the installation's
// own programs, found by its name alone; any other name is a missing file.
#include "services/system.h"
#include "services/system/files_internal.h"
#include "services/system/own_programs.h"

namespace svc {

void run_shell(std::string_view) { fail(message::file_not_found); }

void run_program(std::string_view path) {
  const Program* own = own_program_named(files::last_component(path));
  if (!own) fail(message::file_not_found);
  close_all_files();
  throw ProgramSwitch{own};
}

}  // namespace svc
