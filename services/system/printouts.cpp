// Delivering a printout: to the default printer of the host as a job for lp
// when one is configured, else as a text file in the printout folder. The
// printing programs (lpstat and lp, found on PATH) are started directly with
// argument lists, never through a shell, and never waited for longer than
// the printer's time limit.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "hosts/interface/local_clock.h"
#include "services/base/cp437.h"
#include "services/system.h"
#include "services/system/child_process.h"
#include "services/system/files_internal.h"
#include "services/system/host_paths.h"

namespace svc {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> printout_folder;  // a DOS name; unset: "Ausdrucke"

// The environment of the printing programs: ours, with messages in English
// so that lpstat's answer can be read.
std::vector<std::string> c_locale_environment() {
  std::vector<std::string> entries;
  for (std::string& entry : current_environment())
    if (!entry.starts_with("LC_ALL=") && !entry.starts_with("LANGUAGE=")) entries.push_back(std::move(entry));
  entries.emplace_back("LC_ALL=C");
  return entries;
}

bool default_printer_configured() {
  const std::optional<Finished> answer =
      run_with_pipes("lpstat", {"lpstat", "-d"}, c_locale_environment(), "", files::printer_time_limit);
  if (!answer || answer->status != 0) return false;
  const std::string_view marker = "system default destination:";
  const std::size_t at = answer->output.find(marker);
  if (at == std::string::npos) return false;
  const std::size_t name = answer->output.find_first_not_of(" \t", at + marker.size());
  return name != std::string::npos && answer->output[name] != '\n';
}

void send_to_printer(const std::string& text) {
  const std::optional<Finished> job =
      run_with_pipes("lp", {"lp"}, c_locale_environment(), text, files::printer_time_limit);
  if (!job || job->status != 0) fail(message::device_unavailable);
}

// "Ausdruck-YYYYMMDD-HHMMSS-N.txt", N the first number not yet taken.
void write_printout_file(const std::string& text) {
  const fs::path folder = resolve_dos_path(printout_folder.value_or("Ausdrucke"));
  std::error_code error;
  fs::create_directory(folder, error);
  if (!fs::is_directory(folder, error)) fail(message::device_unavailable);

  const std::string stamp = host::local_time_text("%Y%m%d-%H%M%S");

  for (int n = 1; n < 10000; ++n) {
    const fs::path name = folder / ("Ausdruck-" + stamp + "-" + std::to_string(n) + ".txt");
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) fail(message::device_unavailable);
    bool complete = files::write_all(descriptor, text);
    if (::close(descriptor) != 0) complete = false;
    if (!complete) {
      fs::remove(name, error);
      fail(message::device_unavailable);
    }
    // Nothing on the screen says where the printout went; the terminal does.
    std::fprintf(stderr, "Ausdruck gespeichert (printout saved): %s\n", fs::absolute(name, error).c_str());
    return;
  }
  fail(message::device_unavailable);
}

}  // namespace

// An empty name goes back to the default folder.
void set_printout_folder(std::string_view dos_folder) {
  if (dos_folder.empty()) {
    printout_folder.reset();
  } else {
    printout_folder = std::string(dos_folder);
  }
}

namespace files {

void deliver_printout(const std::string& bytes) {
  try {
    const std::string text = cp437_lines_to_host(bytes);
    if (default_printer_configured()) {
      send_to_printer(text);
    } else {
      write_printout_file(text);
    }
  } catch (const std::exception&) {
    // The folder could not be resolved, the job failed, or the file system
    // or memory gave out: to the program the device is not there.
    fail(message::device_unavailable);
  }
}

}  // namespace files
}  // namespace svc
