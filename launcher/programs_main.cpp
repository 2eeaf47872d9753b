// The executable of the menu, the viewer and the game; which one
// starts depends on the name it is started under. A start on a folder whose
// presentation already runs ends at once (launcher/one_presentation.h); one
// started by the launcher goes on holding the folder the launcher took.
#include <cstdlib>  // says whether this is glibc
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "launcher/installation_folder.h"
#include "launcher/one_presentation.h"
#include "launcher/own_programs.h"
#include "services/runtime/run_main.h"

namespace {

// Whether this start may run its chain on the folder of its arguments.
bool may_run(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto folder = launcher::folder_the_programs_find(arguments);
  if (folder.empty()) return true;  // the syntax help, or the program's own report of the folder
  const std::string name = argc > 0 && argv[0] ? argv[0] : "lumaro";
  return launcher::hold_or_point_to_running(folder, name.substr(name.find_last_of('/') + 1));
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // A large block is mapped for itself and given back when freed. By
  // default glibc raises that threshold to the size of each large block
  // freed, after which such blocks stay in the heap, which then grows with
  // every round of hand-overs.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  if (!may_run(argc, argv)) return 0;
  return svc::run_programs(launcher::own_programs(), argc, argv);
}
