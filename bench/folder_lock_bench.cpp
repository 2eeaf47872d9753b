// What the one-presentation guard costs a start: taking the folder's lock
// (open, flock, the holder's number written) and letting go of it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "services/system/folder_lock.h"

namespace {

void BM_FolderLockTakenAndReleased(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orvelant-lock-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    benchmark::DoNotOptimize(svc::hold_folder(folder));
    svc::release_folder();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FolderLockTakenAndReleased)->Unit(benchmark::kMicrosecond);

}  // namespace
