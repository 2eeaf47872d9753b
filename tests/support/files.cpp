/*
 * Reads and writes whole files as raw bytes, lists a folder's names and prepares the folders a
 * test run works in. Lines are cut from the bytes read, and hidden names are picked from the
 * sorted listing, so both follow the rules of the function they build on. No state is kept between
 * calls.
 */
#include "files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "services/system/folder_lock.h"

namespace orvelant_test {

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> read_lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_bytes(path));
  // A final "\n" adds no empty line, while an empty line in between is kept: "a\n\nb\n" gives "a",
  // "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != svc::folder_lock_name) names.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> hidden_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : file_names(folder))
    if (name.starts_with(".")) names.push_back(name);
  return names;
}

void copy_installation(const fs::path& folder, const fs::path& from) {
  fs::create_directories(folder);
  // Subfolders are skipped, not entered.
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file())
      fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
}

void give_to_nobody(const fs::path& folder) {
  constexpr uid_t nobody = 65534;
  const auto give = [](const fs::path& path) {
    // lchown changes a symbolic link itself and leaves its target's owner alone. A refusal fails
    // the test, but the walk goes on.
    if (::lchown(path.c_str(), nobody, nobody) != 0) ADD_FAILURE() << "cannot give " << path << " to nobody";
  };
  give(folder);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) give(entry.path());
}

}  // namespace orvelant_test
