#include "services/system.h"

namespace svc {

void open_file(std::string_view, FileMode, int) { fail(message::file_not_found); }
void close_file(int) {}
void close_all_files() {}
void read_item(int, std::string&) { fail(message::input_past_end); }
void read_item(int, float&) { fail(message::input_past_end); }
void read_item(int, std::int16_t&) { fail(message::input_past_end); }
bool at_end(int) { return true; }
void write_line(int, std::string_view) {}
void write_line(int, double) {}
std::string number_text(double) { return " 0 "; }
void delete_files(std::string_view) { fail(message::file_not_found); }
void load_image_file(std::string_view, std::span<std::int16_t>) { fail(message::file_not_found); }
void save_image_file(std::string_view, std::span<const std::int16_t>, long) { fail(message::disk_full); }
void set_printout_folder(std::string_view) {}

}  // namespace svc
