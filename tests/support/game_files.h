// The game's data as the tests read it: the question files (ESTSPIEL.TXT,
// ...) and the chapter records their events come from, one record a line as
// the installation holds them; texts stay code page 437.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvelant_test {

namespace fs = std::filesystem;

struct GameQuestion {
  int year = 0;
  std::string text;
};

struct ChapterRecord {
  int colour = 0, time_position = 0;
  std::string label, text;
};

std::vector<GameQuestion> read_game_questions(const fs::path& file);
std::vector<ChapterRecord> read_chapter_records(const fs::path& file);
// The year of a question of the file, found by its text as the screen shows it (UTF-8).
std::optional<int> question_year(const fs::path& file, const std::string& shown_text);
// The first label of a chapter that begins with the year, as the screen shows it (UTF-8); "" when none does.
std::string label_of_year(const fs::path& chapter, int year);
// The first number of a label, the year its event begins ("1208-1227 Eroberung": 1208).
std::optional<int> label_year(const std::string& label);

}  // namespace orvelant_test
