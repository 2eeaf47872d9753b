// One presentation per installation folder. A second start on a folder
// (the launcher, the desktop entry, or the programs started directly) runs
// no second chain, which would overwrite the first one's hand-over files:
// it brings the running window to the front and says so. Other folders run
// side by side.
#pragma once

#include <filesystem>
#include <string_view>

namespace launcher {

inline constexpr const char* already_running = "Die Pr\u00e4sentation l\u00e4uft schon.";

// Whether this start may go on: true when the folder is this process's now
// (or nothing can guard it). False when a presentation runs on it already:
// its window has then come to the front, and standard error (and a desktop
// notification, where there is one) says "Die Präsentation läuft schon.",
// `program` in front of the line.
bool hold_or_point_to_running(const std::filesystem::path& folder, std::string_view program);

}  // namespace launcher
