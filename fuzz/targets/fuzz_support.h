// What the fuzz targets share: a scratch folder of this process for the files
// a target reads and writes (in /dev/shm when there is one, so a run costs no
// disk), a check that stops the run as a finding, and the graphics page.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "hosts/interface/host.h"
#include "hosts/null/null_host.h"
#include "services/screen.h"

namespace fuzz {

namespace fs = std::filesystem;

// A property that must hold: when it does not, the run is a finding.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

inline bool writer_alive(const std::string& name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return true;  // not a scratch folder
  const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// A folder of its own per process, named by its id, so that parallel
// fuzzers never meet; removed when the process ends normally, and those of
// processes that ended otherwise (libFuzzer's forked jobs) when the next
// one starts.
inline const fs::path& scratch_folder() {
  static const fs::path folder = [] {
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    constexpr std::string_view prefix = "orvelant-fuzz-";
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
      std::error_code ignored;
      if (!writer_alive(it->path().filename().string(), prefix)) fs::remove_all(it->path(), ignored);
    }
    fs::path made = base / (std::string(prefix) + std::to_string(::getpid()));
    fs::remove_all(made, error);
    fs::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratch_folder(), ignored);
    });
    return made;
  }();
  return folder;
}

// The scratch folder as the programs name it: the drive F:, mapped to it,
// so that a file name costs no lookup of the folders above it.
inline std::string scratch_dos_folder() {
  static const bool mapped = ::setenv("ORVELANT_DRIVE_F", scratch_folder().c_str(), 1) == 0;
  require(mapped, "cannot map the drive F:");
  return "F:\\";
}

inline void write_file(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The graphics page on the null host, set up by the first run.
inline void use_graphics_screen() {
  static const bool ready = [] {
    svc::host::use_null_host();
    svc::set_graphics_mode();
    return true;
  }();
  (void)ready;
}

}  // namespace fuzz
