// The item rules every text file of the programs relies on: items separated
// by commas and line ends (CR LF; a lone LF is ignored everywhere), leading
// blanks skipped, quoted items keep commas and blanks, unquoted items lose
// their trailing blanks, Ctrl-Z is the end of the file.
#include <cstdio>

#include "services/system.h"
#include "services/system/files_internal.h"

namespace svc::files {
namespace {

constexpr std::size_t buffer_bytes = 16 * 1024;
constexpr int end_of_file_mark = 26;  // Ctrl-Z

}  // namespace

ItemReader::ItemReader(std::FILE* file) : file_(file), buffer_(new char[buffer_bytes]) {}

int ItemReader::peek() {
  if (ended_) return -1;
  if (position_ == size_) {
    size_ = std::fread(buffer_.get(), 1, buffer_bytes, file_.get());
    position_ = 0;
    if (size_ == 0) {
      ended_ = true;
      return -1;
    }
  }
  const int byte = static_cast<unsigned char>(buffer_[position_]);
  if (byte == end_of_file_mark) {
    ended_ = true;  // nothing after a Ctrl-Z is ever read
    return -1;
  }
  return byte;
}

void ItemReader::advance() {
  if (buffer_[position_] == '\n') ++line_feeds_;
  ++position_;
}

void ItemReader::skip_line_feeds() {
  while (peek() == '\n') advance();
}

bool ItemReader::ends_item(int c) {
  if (c == ',') return true;
  if (c != '\r') return false;
  skip_line_feeds();  // the LF of CR LF
  return true;
}

bool ItemReader::at_end() {
  skip_line_feeds();
  return peek() < 0;
}

std::string ItemReader::read_item() {
  if (at_end()) fail(message::input_past_end);
  for (int c = peek(); c == ' ' || c == '\n'; c = peek()) advance();
  item_line_ = line_feeds_ + 1;

  std::string item;
  if (peek() == '"') {
    advance();
    for (int c = peek(); c >= 0; c = peek()) {
      advance();
      if (c == '"') break;
      if (c != '\n') item += static_cast<char>(c);
    }
    // Whatever follows the closing quote, up to the next comma or line end, is passed over.
    for (int c = peek(); c >= 0; c = peek()) {
      advance();
      if (ends_item(c)) break;
    }
    return item;
  }

  for (int c = peek(); c >= 0; c = peek()) {
    advance();
    if (ends_item(c)) break;
    if (c != '\n') item += static_cast<char>(c);
  }
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return item;
}

}  // namespace svc::files
