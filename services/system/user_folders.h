// Where things the user saves go on the desktop: printouts into the
// documents folder, screenshots into the pictures folder, as the desktop
// names them; a folder that cannot take a file gives way to the next one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace svc {

enum class UserFolder { documents, pictures };

// The folders to try, in this order: the one $XDG_DOCUMENTS_DIR (or
// $XDG_PICTURES_DIR) names, the one `xdg-user-dir DOCUMENTS` (PICTURES)
// answers (not the home folder, its answer when the desktop names none),
// ~/Documents (~/Pictures), each only where it exists, and last the home
// folder itself ($HOME, else the user's in the password database). Never
// the current folder.
std::vector<std::filesystem::path> user_folder_choices(UserFolder kind);

// A file's path as the user knows it: relative to the home folder when it
// lies inside it ("Dokumente/Das ORVELANT/Ausdruck-1.txt"), else whole.
std::string shown_path(const std::filesystem::path& file);

// Saves into the first of the folders that takes the file: `save` writes it
// into the folder it is given and returns the file's path, or nothing when
// that folder cannot take it. Each folder that could not is named on
// standard error with the one tried next, and so is the lack of any folder.
// Nothing when none took it.
using SaveInto = std::function<std::optional<std::filesystem::path>(const std::filesystem::path& folder)>;
std::optional<std::filesystem::path> save_in_first_folder(const std::vector<std::filesystem::path>& folders,
                                                          const SaveInto& save);

}  // namespace svc
