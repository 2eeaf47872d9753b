// System services: fatal errors and the skip-on-error mode, keyboard, clock,
// random numbers, command tail, numbered files and devices, image files,
// processes and the speaker's music. Texts are code page 437 bytes.
#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

namespace svc {

// ---- Failures ---------------------------------------------------------------

// The German messages of the fatal error report (code page 437).
namespace message {
inline constexpr std::string_view illegal_call = "Funktionsaufruf unzul\x84ssig";
inline constexpr std::string_view index_out_of_range = "Index au\xe1\x65rhalb des definierten Bereichs";
inline constexpr std::string_view file_not_found = "Datei nicht gefunden";
inline constexpr std::string_view path_not_found = "Pfad nicht gefunden";
inline constexpr std::string_view bad_file_mode = "Dateizugriffsmodus falsch";
inline constexpr std::string_view input_past_end = "Eingabe \x81" "ber das Ende der Datei hinaus";
inline constexpr std::string_view disk_full = "Diskette/Festplatte voll";
// A write the host refuses: a read-only folder, file or file system.
inline constexpr std::string_view access_denied = "Zugriff verweigert";
// Memory ran out (the program's entry reports it like any other failure).
inline constexpr std::string_view out_of_memory = "Nicht gen\x81gend Speicher";
inline constexpr std::string_view device_timeout = "Zeit\x81" "berschreitung am Ger\x84t aufgetreten";
inline constexpr std::string_view device_fault = "Ger\x84" "tefehler";
inline constexpr std::string_view out_of_paper = "Papier zu Ende";
inline constexpr std::string_view device_io_error = "Ger\x84te-E/A-Fehler";
inline constexpr std::string_view device_unavailable = "Ger\x84t nicht verf\x81gbar";
}  // namespace message

// What a failing service raises; the program's entry turns it into the
// fatal error report, or a statement() guard drops it in skip-on-error mode.
class FatalError : public std::exception {
 public:
  explicit FatalError(std::string_view message) : message_(message) {}
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

[[noreturn]] void fail(std::string_view message);

// Once on, a statement that fails is left out and the program goes on.
void set_skip_on_error(bool on);
bool skip_on_error();

// One statement of a program: in skip-on-error mode a failure inside it is
// dropped and nothing of the statement after the failing service call runs.
template <class Statement>
void statement(Statement&& body) {
  try {
    body();
  } catch (const FatalError&) {
    if (!skip_on_error()) throw;
  }
}

// Thrown when the user closes the window (or a headless script says quit):
// the program ends normally wherever it is.
struct ProgramEnd {};

// ---- Keyboard, clock, random, command tail -----------------------------------

// "" when no key waits; one character; or NUL and the scan code of an extended key.
std::string poll_key();

// The codes keys are known by: the last character of what poll_key returns,
// which for an extended key is its scan code (so "P" acts like Down and ";"
// like F1).
namespace key {
inline constexpr char enter = 13, esc = 27;
inline constexpr char f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68;
inline constexpr char home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80, page_down = 81,
                      insert = 82, del = 83;
}  // namespace key

// Seconds since midnight in clock ticks of 65536/1193182 s.
float seconds_since_midnight();
// Seconds since an earlier reading of seconds_since_midnight(); unlike a
// plain difference it does not jump back at midnight.
float seconds_since(float earlier_reading);
// A pacing wait on the clock (the window host sleeps, the headless host
// advances its virtual clock by exactly this much).
void pace(double seconds);

float random_unit();
void seed_random(double seed);

// The text after the program's name: no leading blanks, letters a-z in
// capitals, trailing blanks kept, ending before a NUL or carriage return.
std::string command_tail();

// ---- Files --------------------------------------------------------------------

enum class FileMode { input, output };

// Paths are DOS names; device names LPT1-4, COM1-4 and PRN open output to that port.
void open_file(std::string_view path, FileMode mode, int number);
// Output to a printer or serial port only (the device names open_file
// knows); any other name fails with "Gerät nicht verfügbar" and no file is
// made or replaced.
void open_device_output(std::string_view name, int number);
void close_file(int number);
void close_all_files();
// One item by the item rules; reading past the end is a fatal error.
void read_item(int number, std::string& text);
void read_item(int number, float& value);
void read_item(int number, std::int16_t& value);
bool at_end(int number);
void write_line(int number, std::string_view text);
// A number as " 1 ": blank or minus sign, a whole number in full or a
// fraction in its shortest form of up to 7 digits, blank.
void write_line(int number, double value);
// The number form of write_line without the line end.
std::string number_text(double value);
// Deletes every file matching the name (wildcards * and ? in the last part);
// none matching is a fatal error.
void delete_files(std::string_view spec);

void load_image_file(std::string_view path, std::span<std::int16_t> array);
void save_image_file(std::string_view path, std::span<const std::int16_t> array, long length);

// Where printouts of a device go when no ORVELANT_<DEVICE> variable names a
// file for it: the folder (a DOS name) for text files of printouts.
void set_printout_folder(std::string_view dos_folder);

// ---- Processes ------------------------------------------------------------------

// Runs a command line through the command interpreter and waits. Never give it
// text that came from the command tail.
void run_shell(std::string_view command);
// Closes all files, ends this program and starts the executable in its place
// with the same command tail. A missing executable is a fatal error.
[[noreturn]] void run_program(std::string_view path);

// ---- Sound ------------------------------------------------------------------------

// The music macro language of the PC speaker; "MB" plays in the background
// through a queue of 38 entries.
void play_music(std::string_view macro);

// ---- Program entry -----------------------------------------------------------------

struct ProgramInfo {
  std::string_view module;  // "LUMARO", "PELIX"
};

// Sets up the services and the host chosen by the environment, runs the
// program and turns its end into an exit code: 0 after a normal end, 255 after
// the fatal error report. For one program alone (the tests use it): its
// run_program always starts another executable. The installation's programs
// start through run_programs below.
int run_main(const ProgramInfo& info, int argc, char** argv, void (*program)());

// A program of the installation: the name of its file (lower case, without
// ".exe"), its module name for the fatal report, and its entry.
struct Program {
  std::string_view file_name;  // "pelix"
  std::string_view module;     // "PELIX"
  void (*entry)();
};

// Runs the program of `programs` whose file name the process was started
// under (argv[0]; the first of them for any other name), like run_main. When
// it hands over by run_program to one of `programs` in this executable, that
// program runs next in this process, with the same arguments, host and
// window, and the services reset as for a new process; only a foreign
// executable replaces the process.
int run_programs(std::span<const Program> programs, int argc, char** argv);

}  // namespace svc
