// The numbered files 1 to 15: input files read by the item rules, output
// files that replace their target when closed, and output devices.
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>

#include "hosts/interface/host.h"
#include "hosts/interface/program_state.h"
#include "services/system.h"
#include "services/system/files_internal.h"
#include "services/system/host_paths.h"

namespace svc {
namespace {

struct NumberedFile {
  FileMode mode = FileMode::input;
  std::unique_ptr<files::ItemReader> reader;  // input
  std::unique_ptr<files::OutputSink> sink;    // output: a file or a device
};

constexpr int highest_number = 15;

// Files left open when the program ends are dropped: an output file that was
// never closed leaves its target as it was.
std::array<std::unique_ptr<NumberedFile>, highest_number + 1> open_files;

std::unique_ptr<NumberedFile>& slot(int number) {
  if (number < 1 || number > highest_number) fail(message::illegal_call);
  return open_files[static_cast<std::size_t>(number)];
}

NumberedFile& opened(int number, FileMode mode) {
  std::unique_ptr<NumberedFile>& file = slot(number);
  if (!file || file->mode != mode) fail(message::bad_file_mode);
  return *file;
}

std::unique_ptr<files::ItemReader> open_input(std::string_view path) {
  return std::make_unique<files::ItemReader>(files::open_for_reading(path));
}

std::unique_ptr<files::OutputSink> open_output(std::string_view path) {
  if (const std::optional<std::string> device = files::device_name(path)) return files::open_device(*device);
  return files::open_replacing_file(resolve_dos_path(path));
}

// A number item; text that is not a number stops the program.
double read_number(int number) {
  const std::optional<double> value = files::parse_number(opened(number, FileMode::input).reader->read_item());
  if (!value) fail(message::illegal_call);
  return *value;
}

}  // namespace

std::FILE* files::open_for_reading(std::string_view dos_path) {
  if (device_name(dos_path)) fail(message::device_unavailable);
  const std::filesystem::path host = resolve_dos_path(dos_path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(host, error)) fail(message::file_not_found);
  std::FILE* file = std::fopen(host.c_str(), "rb");
  if (file == nullptr) fail(message::file_not_found);
  return file;
}

// Only a host that exists: the build's tools write files without one.
void files::file_changed(const std::filesystem::path& file) {
  if (host::created()) host::current().file_changed(file);
}

void open_file(std::string_view path, FileMode mode, int number) {
  std::unique_ptr<NumberedFile>& file = slot(number);
  if (file) fail(message::bad_file_mode);
  auto opening = std::make_unique<NumberedFile>();
  opening->mode = mode;
  if (mode == FileMode::input) {
    opening->reader = open_input(path);
  } else {
    opening->sink = open_output(path);
  }
  file = std::move(opening);
}

void open_device_output(std::string_view name, int number) {
  const std::optional<std::string> device = files::device_name(name);
  if (!device) fail(message::device_unavailable);
  open_file(*device, FileMode::output, number);
}

void close_file(int number) {
  std::unique_ptr<NumberedFile> file = std::move(slot(number));  // closed even if finishing it fails
  if (file && file->sink) file->sink->close();
}

void close_all_files() {
  std::optional<FatalError> first_failure;
  for (int number = 1; number <= highest_number; ++number) {
    try {
      close_file(number);
    } catch (const FatalError& failure) {
      if (!first_failure) first_failure = failure;
    }
  }
  if (first_failure) throw *first_failure;
}

// A file the last program left open is dropped, not finished: an output
// file's target stays as it was.
void drop_open_files() {
  for (auto& file : open_files) file.reset();
}

void read_item(int number, std::string& text) { text = opened(number, FileMode::input).reader->read_item(); }

void read_item(int number, float& value) {
  const std::optional<float> single = files::single_precision(read_number(number));
  if (!single) fail(message::illegal_call);
  value = *single;
}

void read_item(int number, std::int16_t& value) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double rounded = std::nearbyint(read_number(number));
  if (!(rounded >= -32768 && rounded <= 32767)) fail(message::illegal_call);
  value = static_cast<std::int16_t>(rounded);
}

bool at_end(int number) { return opened(number, FileMode::input).reader->at_end(); }

int item_line(int number) { return opened(number, FileMode::input).reader->item_line(); }

void write_line(int number, std::string_view text) {
  NumberedFile& file = opened(number, FileMode::output);
  std::string line(text);
  line += "\r\n";
  try {
    file.sink->write(line);
  } catch (const FatalError&) {
    // A file is given up, so nothing half-written replaces its target; a
    // device skips the line it could not take and takes the next.
    if (!file.sink->skips_failed_writes()) slot(number).reset();
    throw;
  }
}

void write_line(int number, double value) {
  opened(number, FileMode::output);  // the mode is checked before the number is formed
  write_line(number, number_text(value));
}

}  // namespace svc
