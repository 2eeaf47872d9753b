// Where F12 puts its screenshots: the user's pictures folder
// ($XDG_PICTURES_DIR, else what `xdg-user-dir PICTURES` says), else
// ~/Pictures if it exists, else the current folder.
#pragma once

#include <filesystem>

namespace svc::host {

std::filesystem::path pictures_folder();

}  // namespace svc::host
