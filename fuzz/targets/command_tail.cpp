// The command tail: the input is the programs' arguments (separated by NUL
// bytes), made into the tail the DOS way and split into printer port and
// installation folder; the folder is then resolved as a DOS name inside
// the scratch folder (drive F:, which ".." never leaves), whose entries
// include two folders that are named alike. Only the first 4096 bytes are
// taken: far more than a command line holds, and a lookup per component.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/targets/fuzz_support.h"
#include "handover/handover.h"
#include "services/system.h"
#include "services/system/command_tail.h"
#include "services/system/files_internal.h"
#include "services/system/host_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string drive = [] {
    for (const char* folder : {"KURS/DATEN", "Zwilling", "ZWILLING", "x y"})
      fuzz::fs::create_directories(fuzz::scratch_folder() / folder);
    fuzz::write_file(fuzz::scratch_folder() / "KURS" / "COMMON.TMP", "EST\r\n");
    return fuzz::scratch_dos_folder().substr(0, 2);  // "F:"
  }();

  std::vector<std::string> arguments(1);
  for (char c : fuzz::bytes_of(data, std::min<std::size_t>(size, 4096))) {
    if (c == '\0') {
      arguments.emplace_back();
    } else {
      arguments.back() += c;
    }
  }
  const std::string tail = svc::make_command_tail(arguments);
  fuzz::require(tail.find_first_of(std::string_view("\0\r", 2)) == std::string::npos, "a NUL or CR in the tail");
  fuzz::require(!tail.starts_with(' '), "a leading blank in the tail");
  fuzz::require(tail.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos, "a small letter in the tail");

  handover::State state;
  handover::split_command_tail(tail, state);
  fuzz::require(state.printer_port == tail.substr(0, 4), "the printer port is not the first four characters");
  fuzz::require(!state.install_path.starts_with(' ') && !state.install_path.ends_with(' '),
                "blanks around the installation folder");
  svc::files::device_name(state.printer_port);
  try {
    const fuzz::fs::path resolved = svc::resolve_dos_path(drive + state.install_path + "COMMON.TMP");
    const std::string inside = fuzz::scratch_folder().string();
    fuzz::require(resolved.string().compare(0, inside.size(), inside) == 0, "a name left its drive");
  } catch (const svc::FatalError&) {
  }
  return 0;
}
