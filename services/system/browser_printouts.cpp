// Printouts in the page: there is neither a printer nor a print spooler, and
// the folder is the browser's; each printout goes to the host as text (the
// page offers it as a download), whichever device the program printed to.
#include "hosts/interface/host.h"
#include "services/base/cp437.h"
#include "services/system.h"
#include "services/system/files_internal.h"

namespace svc {

// The page keeps no printouts in a folder.
void set_printout_folder(std::string_view) {}

namespace files {

void deliver_printout(const std::string& bytes) {
  if (!host::current().deliver_printout(cp437_lines_to_host(bytes))) fail(message::device_unavailable);
}

}  // namespace files
}  // namespace svc
