// Delivering a printout: to the default printer of the host as a job for lp
// when one is configured, else as a text file in the user's documents folder
// (in a folder "Das ORVELANT" of its own). The printing programs (lpstat and
// lp, found on PATH) are started directly with argument lists, never through
// a shell, and never waited for longer than the printer's time limit. The
// host tells the user where each printout went.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "hosts/interface/host.h"
#include "hosts/interface/local_clock.h"
#include "services/base/cp437.h"
#include "services/system.h"
#include "services/system/child_process.h"
#include "services/system/files_internal.h"
#include "services/system/host_paths.h"
#include "services/system/user_folders.h"

namespace svc {
namespace {

namespace fs = std::filesystem;

// The folder of a printout's own in the documents folder.
constexpr const char* own_folder_name = "Das ORVELANT";

std::optional<std::string> printout_folder;  // a DOS name; unset: the documents folder

// The environment of the printing programs: ours, with messages in English
// so that lpstat's answer can be read.
std::vector<std::string> c_locale_environment() {
  std::vector<std::string> entries;
  for (std::string& entry : current_environment())
    if (!entry.starts_with("LC_ALL=") && !entry.starts_with("LANGUAGE=")) entries.push_back(std::move(entry));
  entries.emplace_back("LC_ALL=C");
  return entries;
}

// The name of the default printer, when one is configured.
std::optional<std::string> default_printer() {
  const std::optional<Finished> answer =
      run_with_pipes("lpstat", {"lpstat", "-d"}, c_locale_environment(), "", files::printer_time_limit);
  if (!answer || answer->status != 0) return std::nullopt;
  const std::string_view marker = "system default destination:";
  const std::size_t at = answer->output.find(marker);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t name = answer->output.find_first_not_of(" \t", at + marker.size());
  if (name == std::string::npos || answer->output[name] == '\n') return std::nullopt;
  std::string printer = answer->output.substr(name, answer->output.find_first_of(" \t\n", name) - name);
  return printer;
}

void send_to_printer(const std::string& text, const std::string& printer) {
  const std::optional<Finished> job =
      run_with_pipes("lp", {"lp"}, c_locale_environment(), text, files::printer_time_limit);
  if (!job || job->status != 0) {
    host::current().announce("Ausdruck nicht gedruckt: der Drucker " + printer + " nimmt ihn nicht an", "");
    fail(message::device_unavailable);
  }
  host::current().announce("Ausdruck gesendet an den Drucker " + printer, "");
}

// "Ausdruck-YYYYMMDD-HHMMSS-N.txt" in the folder, N the first number not yet
// taken; nothing when the folder cannot be made or written.
std::optional<fs::path> write_printout_into(const fs::path& folder, const std::string& text,
                                            const std::string& stamp) {
  std::error_code error;
  fs::create_directory(folder, error);
  if (!fs::is_directory(folder, error)) return std::nullopt;
  for (int n = 1; n < 10000; ++n) {
    const fs::path name = folder / ("Ausdruck-" + stamp + "-" + std::to_string(n) + ".txt");
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) return std::nullopt;
    bool complete = files::write_all(descriptor, text);
    if (::close(descriptor) != 0) complete = false;
    if (complete) return name;
    fs::remove(name, error);  // a full disk: no half printout
    return std::nullopt;
  }
  return std::nullopt;
}

// Where printout files go: the folder set for them, else "Das ORVELANT" in
// the documents folder or the folders after it.
std::vector<fs::path> printout_folders() {
  if (printout_folder) return {resolve_dos_path(*printout_folder)};
  std::vector<fs::path> folders;
  for (const fs::path& folder : user_folder_choices(UserFolder::documents)) folders.push_back(folder / own_folder_name);
  return folders;
}

void write_printout_file(const std::string& text) {
  const std::string stamp = host::local_time_text("%Y%m%d-%H%M%S");
  const auto saved = save_in_first_folder(
      printout_folders(), [&](const fs::path& folder) { return write_printout_into(folder, text, stamp); });
  if (!saved) {
    host::current().announce("Ausdruck nicht gespeichert: kein Ordner nimmt ihn auf", "");
    fail(message::device_unavailable);
  }
  std::error_code error;
  const fs::path whole = fs::absolute(*saved, error);
  // The terminal, the window's title and the desktop say where the printout went.
  std::fprintf(stderr, "Ausdruck gespeichert (printout saved): %s\n", whole.c_str());
  host::current().announce("Ausdruck gespeichert: " + shown_path(whole), whole.string());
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
    if (const auto printer = default_printer()) {
      send_to_printer(text, *printer);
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
