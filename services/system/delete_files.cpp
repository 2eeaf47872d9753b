// delete_files: every file of a folder whose name matches the last component
// of the DOS name, wildcards "*" and "?" allowed, letters in either case alike.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "services/system.h"
#include "services/system/files_internal.h"
#include "services/system/host_paths.h"

namespace svc {

void delete_files(std::string_view spec) {
  namespace fs = std::filesystem;
  std::size_t split = spec.find_last_of("\\/");
  if (split == std::string_view::npos && spec.size() >= 2 && spec[1] == ':') split = 1;  // "C:*.TMP"
  const std::string_view folder_name = split == std::string_view::npos ? std::string_view() : spec.substr(0, split + 1);
  const std::string_view pattern = split == std::string_view::npos ? spec : spec.substr(split + 1);

  const fs::path folder = resolve_dos_path(folder_name);
  std::error_code error;
  if (!fs::is_directory(folder, error)) fail(message::path_not_found);
  if (pattern.empty()) fail(message::file_not_found);

  std::vector<fs::path> matching;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = files::dos_name_of(it->path().filename());
    // Hidden host names (such as the temporary files of open output files) are no DOS names.
    if (name.empty() || name.front() == '.') continue;
    if (it->is_directory(error)) continue;
    if (files::matches_dos_pattern(pattern, name)) matching.push_back(it->path());
  }
  if (matching.empty()) fail(message::file_not_found);
  std::sort(matching.begin(), matching.end());
  for (const fs::path& file : matching) {
    if (::unlink(file.c_str()) != 0) fail(errno == ENOENT ? message::file_not_found : files::refused_write_message(errno));
    files::file_changed(file);
  }
}

}  // namespace svc
