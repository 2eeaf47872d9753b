// One presentation per installation folder. The first program that starts
// on a folder holds a lock on a file in it, .orvelant.lock, for as long as
// its process lives: across the in-process hand-overs, and across an exec
// to the next program, which is given the lock's descriptor (named in
// ORVELANT_FOLDER_LOCK). The kernel lets go of the lock however the process
// ends, kill -9 and a crash included, so no lock is ever left behind. The
// file holds the number of the process that holds it, whose window a
// second start brings to the front.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace svc {

inline constexpr const char* folder_lock_name = ".orvelant.lock";
inline constexpr const char* folder_lock_variable = "ORVELANT_FOLDER_LOCK";

// The presentation that already runs on the folder: its process's number (0
// where it is not known yet).
struct RunningPresentation {
  long process_id = 0;
};

// Takes the folder's lock for this process, or keeps the one it was given
// across the exec that started it: nullopt, and the folder is this process's
// now. Where the folder takes no lock at all (a file system without locks,
// a folder nobody may write a new file into) nothing guards it and nullopt
// too: a start is never refused for want of a lock. The running
// presentation when another process holds the lock.
std::optional<RunningPresentation> hold_folder(const std::filesystem::path& folder);

// Lets go of the lock (tests; a process's end does it by itself).
void release_folder();

// Just before this process execs the next program: the lock's descriptor
// stays open across the exec, and the environment entry names it for the
// next program. nullopt without a lock.
std::optional<std::pair<std::string, std::string>> pass_folder_lock_on();
// After an exec that failed: the descriptor closes at an exec again.
void keep_folder_lock();

}  // namespace svc
