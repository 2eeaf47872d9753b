// Internal pieces of the file service: what the numbered files, the devices,
// the printouts, the image files and delete_files share. Not for programs.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/base/owned_file.h"
#include "services/system/replacing_file.h"

namespace svc::files {

// ---- DOS names ----------------------------------------------------------------

// Code page 437 names compared as DOS does: letters in either case alike
// (the umlauts too).
bool same_dos_name(std::string_view a, std::string_view b);
// The name in capitals as same_dos_name compares it: two names are the same
// DOS name exactly when their capitals are equal.
std::string dos_capitals(std::string_view name);
// DOS wildcards: "*" any run of characters, "?" exactly one; "*.*" matches
// every name and "NAME.*" also a name without an extension.
bool matches_dos_pattern(std::string_view pattern, std::string_view name);
// The last component of a DOS name (after the last "\", "/" or drive colon).
std::string_view last_component(std::string_view dos_name);
// The name without an ending ".EXE" in any case (the name itself when it is no more than that).
std::string_view without_exe(std::string_view name);
// A host file name (UTF-8) as the code page 437 name a program sees.
std::string dos_name_of(const std::filesystem::path& host_name);

// "LPT1", "COM2", "PRN" for a device name (either case, optional trailing
// ':'); nullopt for any other name.
std::optional<std::string> device_name(std::string_view path);

// ---- Output ---------------------------------------------------------------------

// The message for a write the host refused with errno `error`: a full disk
// or a file grown past its limit, a read-only folder, file or file system,
// else a path that is not there.
std::string_view refused_write_message(int error);

// The temporary file ".NAME.part-<pid>-<number>" beside target.
std::filesystem::path temporary_name(const std::filesystem::path& target, unsigned number);
// Removes the temporary files of writers that are gone (no process of the
// id in the name; this process's own id, an earlier program in it or one in
// another PID namespace; or a file older than this program) from the folder,
// the first time in this program's run that it is asked for that folder.
void remove_leftovers_once(const std::filesystem::path& folder);

// Tells the host (when there is one) that a file has been written or
// deleted, so that the page can keep its stored folder up to date.
void file_changed(const std::filesystem::path& file);

// Writes all of bytes to the descriptor, going on after interrupted calls;
// false when the descriptor takes no more.
bool write_all(int descriptor, std::string_view bytes);

// How long a printer may go without taking a byte, and the print spooler's
// programs may take for one call, before they count as not ready.
inline constexpr std::chrono::seconds printer_time_limit{5};

// Milliseconds left until the deadline, as poll takes them: -1 (no limit)
// for the farthest time point, 0 once it has passed.
int milliseconds_until(std::chrono::steady_clock::time_point deadline);

// Waits on the host's system (a printer, a helper program) never outlast a
// stop: poll_until waits in slices of stop_check_interval and asks the host
// between them (Host::check_stop), which ends the program with ProgramEnd
// after a stop signal or the window closed, and ends it at once when the
// display has gone. A wake-up descriptor of the host could join the polled
// ones here; the slices keep it to one flag that the host already has.
inline constexpr std::chrono::milliseconds stop_check_interval{20};
// The host's check, where there is a host (the build's tools have none).
void check_stop();
// poll() on the descriptors until one is ready or the deadline passes; its
// result (0 at the deadline, -1 with errno on a failure other than EINTR).
int poll_until(pollfd* descriptors, unsigned count, std::chrono::steady_clock::time_point deadline);

enum class Written { all, timed_out, refused };
// Writes all of bytes to a descriptor that does not block (O_NONBLOCK),
// waiting for room until the deadline. With a patience, every write the
// reader takes moves the deadline to that long from then.
Written write_before(int descriptor, std::string_view bytes, std::chrono::steady_clock::time_point& deadline,
                     std::chrono::steady_clock::duration patience = {});

// A printer or serial device: its bytes go to the file named by
// ORVELANT_<DEVICE> at once, else one open..close is one printout. Neither
// the open nor a write waits for a device that takes nothing: a FIFO
// without a reader is not there, and a printout that the device stops
// taking for printer_time_limit times out.
std::unique_ptr<OutputSink> open_device(const std::string& device);

// Hands one printout (code page 437 bytes) to the default printer, or writes
// it as a text file into the printout folder. Fails with "Gerät nicht verfügbar".
void deliver_printout(const std::string& bytes);

// ---- Input -----------------------------------------------------------------------

// An existing file opened for reading in binary. Fails with "Datei nicht
// gefunden" (or "Pfad nicht gefunden" for a missing folder); a device
// cannot be read: "Gerät nicht verfügbar".
std::FILE* open_for_reading(std::string_view dos_path);

// A file read through a fixed buffer, by the item rules.
class ItemReader {
 public:
  explicit ItemReader(std::FILE* file);

  // Nothing left to read (a Ctrl-Z counts as the end; lone line feeds are ignored).
  bool at_end();
  // The next item; reading past the end fails with "Eingabe über das Ende der Datei hinaus".
  std::string read_item();
  // The line (from 1, counted by line feeds, as an editor counts them) on
  // which the last item read began; 0 before the first.
  int item_line() const { return item_line_; }

 private:
  int peek();  // the next byte, or -1 at the end (or at Ctrl-Z)
  void advance();
  void skip_line_feeds();
  // For a byte just read: whether it is the comma or line end that ends an item.
  bool ends_item(int c);

  OwnedFile file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
  bool ended_ = false;
  int line_feeds_ = 0;  // passed so far
  int item_line_ = 0;
};

// ---- Numbers ----------------------------------------------------------------------

// A number item as text (blanks around it allowed; empty is 0). nullopt
// when it is not a number in the form write_line writes (or a plain one).
std::optional<double> parse_number(std::string_view item);

// The single-precision value of a number read, or nullopt beyond its range.
// The largest value is written with nine digits ("3.4028235E+38"), a little
// above it: what falls short of halfway to the next power of two rounds to it.
std::optional<float> single_precision(double value);

}  // namespace svc::files
