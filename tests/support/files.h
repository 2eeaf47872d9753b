// Files of a test run: their bytes, their lines, the names in a folder, and
// the copy of the built installation a run works in.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvelant_test {

namespace fs = std::filesystem;

// The file's bytes; "" when it cannot be read.
std::string read_bytes(const fs::path& path);
void write_bytes(const fs::path& path, std::string_view bytes);
// The file's lines without their line ends ("\n"; a "\r" before it stays).
std::vector<std::string> read_lines(const fs::path& path);

// The names of everything in a folder, sorted; without the lock that a
// presentation run on the folder leaves there on purpose (.orvelant.lock).
std::vector<std::string> file_names(const fs::path& folder);
// The hidden names of a folder: the temporary files of writers
// (".NAME.part-..."); the presentation's lock is none of them.
std::vector<std::string> hidden_names(const fs::path& folder);

// Copies every file of an installation (by default the one the build made,
// ORVELANT_DATA_DIR) into the folder, which is created if need be; files of
// the same name are overwritten.
void copy_installation(const fs::path& folder, const fs::path& from = ORVELANT_DATA_DIR);

// Makes the user and group nobody (65534) the owner of a folder and
// everything in it, for a run as that user (start_with --unprivileged).
void give_to_nobody(const fs::path& folder);

}  // namespace orvelant_test
