/*
 * Parses the game's comma-separated text files into records and looks years and labels up in them.
 * A file passes from lines to items to records, and the number of items decides which lines count.
 * Records keep their code page 437 bytes; the lookups convert to UTF-8 when they compare with or
 * return screen text. Each lookup reads its file anew and takes the first match.
 */
#include "game_files.h"

#include <string_view>

#include "files.h"
#include "services/base/cp437.h"

namespace orvelant_test {
namespace {

// A line's items: separated by commas, a quoted one up to its closing quote.
std::vector<std::string> line_items(std::string_view line) {
  std::vector<std::string> items;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::string item;
    if (at < line.size() && line[at] == '"') {
      // Without a closing quote the item runs to the end of the line.
      const std::size_t close = std::min(line.find('"', at + 1), line.size());
      item = std::string(line.substr(at + 1, close - at - 1));
      // The comma is sought from the closing quote on, so one inside the quotes does not split:
      // 1208,"a, b" gives "1208" and "a, b".
      at = std::min(line.find(',', close), line.size());
    } else {
      const std::size_t comma = std::min(line.find(',', at), line.size());
      item = std::string(line.substr(at, comma - at));
      item.erase(item.find_last_not_of(' ') + 1);
      at = comma;
    }
    items.push_back(std::move(item));
    // A comma at the very end still yields an empty last item, since the end is tested before
    // stepping over the comma.
    if (at >= line.size()) return items;
    ++at;
  }
}

std::vector<std::vector<std::string>> file_items(const fs::path& file) {
  std::vector<std::vector<std::string>> lines;
  for (std::string line : read_lines(file)) {
    // read_lines leaves the "\r" of a CR LF ending, which would otherwise stick to the last item.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line_items(line));
  }
  return lines;
}

}  // namespace

std::vector<GameQuestion> read_game_questions(const fs::path& file) {
  std::vector<GameQuestion> questions;
  for (const auto& items : file_items(file))
    if (items.size() == 2) questions.push_back({std::stoi(items[0]), items[1]});
  return questions;
}

std::vector<ChapterRecord> read_chapter_records(const fs::path& file) {
  std::vector<ChapterRecord> records;
  for (const auto& items : file_items(file))
    if (items.size() == 4) records.push_back({std::stoi(items[0]), std::stoi(items[1]), items[2], items[3]});
  return records;
}

std::optional<int> question_year(const fs::path& file, const std::string& shown_text) {
  for (const GameQuestion& q : read_game_questions(file))
    if (svc::cp437_to_utf8(q.text) == shown_text) return q.year;
  return std::nullopt;
}

std::string label_of_year(const fs::path& chapter, int year) {
  // A label without a number gives nullopt, which equals no year, and is passed over.
  for (const ChapterRecord& record : read_chapter_records(chapter))
    if (label_year(record.label) == year) return svc::cp437_to_utf8(record.label);
  return {};
}

std::optional<int> label_year(const std::string& label) {
  const auto from = label.find_first_of("0123456789");
  if (from == std::string::npos) return std::nullopt;
  return std::stoi(label.substr(from, label.find_first_not_of("0123456789", from) - from));
}

}  // namespace orvelant_test
