// System services: fatal errors and the skip-on-error mode (services/base),
// keyboard, clock, random numbers, command tail, numbered files and devices,
// image files, processes and the speaker's music. Texts are code page 437 bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "hosts/interface/step_view.h"
#include "services/base/errors.h"

namespace svc {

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
// The line of the file (from 1) on which the last item read from it began,
// for messages about a file's contents; 0 before the first item.
int item_line(int number);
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

// Where printouts of a device go as text files when no ORVELANT_<DEVICE>
// variable names a file for it and no printer is configured: this folder (a
// DOS name) instead of the user's documents folder; empty: the documents
// folder again.
void set_printout_folder(std::string_view dos_folder);

// ---- Processes ------------------------------------------------------------------

// Runs a command line through the command interpreter and waits. Never give it
// text that came from the command tail.
void run_shell(std::string_view command);
// Closes all files, ends this program and starts the executable in its place
// with the same command tail. A missing executable is a fatal error.
[[noreturn]] void run_program(std::string_view path);

// ---- What a step shows -------------------------------------------------------

// Tells the host which step runs and what it shows (its keys, regions and
// texts), when the step starts and whenever that changes.
void tell_step(const StepView& step);

// ---- Sound ------------------------------------------------------------------------

// The music macro language of the PC speaker; "MB" plays in the background
// through a queue of 38 entries.
void play_music(std::string_view macro);

}  // namespace svc
