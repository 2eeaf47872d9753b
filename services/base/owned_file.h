// A C stream that closes itself on every way out, for the files whose close
// has nothing left to report (files read, logs flushed line by line).
#pragma once

#include <cstdio>
#include <memory>

namespace svc {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace svc
