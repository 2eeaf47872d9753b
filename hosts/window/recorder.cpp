/*
 * Appends a snap line and a key line to a script file for each key it can name. When the file
 * cannot be opened, the constructor says so once and key() does nothing from then on.
 */
#include "hosts/window/recorder.h"

#include <cstdio>
#include <filesystem>

#include "hosts/common/headless_script.h"

namespace svc::host {

// The extension is cut off for the pictures: demo.txt gives demo. A continued file is appended to
// and gets no second heading.
Recorder::Recorder(std::string path, bool continuing, int snaps, std::string_view clock_of_day)
    : path_(std::move(path)),
      picture_base_(std::filesystem::path(path_).replace_extension().string()),
      snaps_(snaps),
      file_(std::fopen(path_.c_str(), continuing ? "ab" : "wb")) {
  if (!file_) {
    std::fprintf(stderr, "cannot write the recording %s\n", path_.c_str());
    return;
  }
  if (!continuing)
    std::fprintf(file_.get(), "# recorded by hand; replay with ORVELANT_HOST=headless ORVELANT_CLOCK=%.*s\n",
                 static_cast<int>(clock_of_day.size()), clock_of_day.data());
}

void Recorder::key(double seconds_since_start, std::string_view pc_key) {
  if (!file_) return;
  const auto name = key_name(pc_key);
  if (!name) return;  // a key the script cannot name is not replayable
  char picture[24];
  // Counted up only for keys that are written: with 7 snaps so far, the next is -0008.png.
  std::snprintf(picture, sizeof picture, "-%04d.png", ++snaps_);
  std::fprintf(file_.get(), "%.3f snap %s%s\n%.3f key %s\n", seconds_since_start, picture_base_.c_str(), picture,
               seconds_since_start, name->c_str());
  // The program may be replaced by the next one at any moment.
  std::fflush(file_.get());
}

}  // namespace svc::host
