// Output files that replace their target only when finished: the numbered
// files and image files of the programs, and the launcher's copies into the
// installation folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace svc::files {

// Where the bytes of an output file go. close() finishes the output (and
// fails with the service's message when it cannot); after a failure or
// without close() the destructor leaves nothing half-done behind.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void close() = 0;
  // Whether a write that failed leaves the sink open for the next one (a
  // device skips the line) rather than giving the output up (a file).
  virtual bool skips_failed_writes() const { return false; }
};

// A file that replaces `target` when closed: written to a temporary file
// beside it and renamed over it, so an interrupted write never leaves a
// broken file. A read-only target is not replaced. Fails with "Pfad nicht
// gefunden", "Zugriff verweigert" or "Diskette/Festplatte voll".
std::unique_ptr<OutputSink> open_replacing_file(const std::filesystem::path& target);

}  // namespace svc::files
