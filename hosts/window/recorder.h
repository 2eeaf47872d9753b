// ORVELANT_RECORD=FILE: every key the person types becomes a headless script
// line with its time since the chain started, preceded by a snap line whose
// picture a replay writes to FILE-0001.png, FILE-0002.png (FILE without its extension) and so on.
#pragma once

#include <string>
#include <string_view>

#include "services/base/owned_file.h"

namespace svc::host {

class Recorder {
 public:
  // continuing: the chain's earlier program already wrote to the file, and
  // `snaps` snap lines are in it.
  Recorder(std::string path, bool continuing, int snaps, std::string_view clock_of_day);
  void key(double seconds_since_start, std::string_view pc_key);
  int snaps() const { return snaps_; }

 private:
  std::string path_;
  std::string picture_base_;  // the path without its extension
  int snaps_;
  OwnedFile file_;
};

}  // namespace svc::host
