/*
 * Turns the outcome of holding a folder into go or stop, and points a refused start to the process
 * that holds it.
 */
#include "launcher/one_presentation.h"

#include <iostream>
#include <string>

#include "hosts/interface/host.h"
#include "services/system/folder_lock.h"

namespace launcher {

bool hold_or_point_to_running(const std::filesystem::path& folder, std::string_view program) {
  const auto running = svc::hold_folder(folder);
  if (!running) return true;
  std::cerr << program << ": " << already_running << " (The presentation is already running in " << folder.string()
            << ".)\n";
  // The holder's process id tells the host which running presentation is meant.
  svc::host::current().point_to_running_presentation(running->process_id, already_running);
  return false;
}

}  // namespace launcher
