// The game's questions against our own chapters: every question asks an
// event that chapter 1 of its country tells, in the year its label begins
// with and where the chapter's time bar puts it on the ruler; no question
// gives its year away, and each fits the game's frame.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/support/game_files.h"

namespace {

namespace fs = std::filesystem;
using namespace orvelant_test;

// The ruler: x 10 is 1200, 2.5 years a pixel.
double place_on_ruler(int year) { return 10 + (year - 1200) / 2.5; }

TEST(GameQuestions, EachAsksAnEventOfChapterOneAtItsPlaceOnTheRuler) {
  const std::regex number_of_three_digits(R"(\d{3})");
  for (const std::string code : {"EST", "LET", "LIT"}) {
    SCOPED_TRACE(code);
    const auto questions = read_game_questions(fs::path(ORVELANT_DATA_DIR) / (code + "SPIEL.TXT"));
    const auto chapter = read_chapter_records(fs::path(ORVELANT_DATA_DIR) / (code + "1.TXT"));
    ASSERT_FALSE(chapter.empty());
    // Enough for rounds that differ, spread over the chapter's centuries.
    EXPECT_GE(questions.size(), 10u);
    std::set<int> centuries, years;
    for (const GameQuestion& q : questions) {
      SCOPED_TRACE(q.text);
      centuries.insert(q.year / 100);
      EXPECT_TRUE(years.insert(q.year).second) << "two questions of " << q.year;
      const ChapterRecord* found = nullptr;
      for (const ChapterRecord& record : chapter)
        if (!found && label_year(record.label) == q.year) found = &record;
      ASSERT_NE(found, nullptr) << "no label of chapter 1 begins with " << q.year;
      EXPECT_LE(std::abs(found->time_position - place_on_ruler(q.year)), 2.0) << found->label;
      EXPECT_FALSE(std::regex_search(q.text, number_of_three_digits));
      EXPECT_LE(q.text.size(), 38u);  // code page 437: a byte a character
    }
    EXPECT_GE(centuries.size(), 6u);
  }
}

}  // namespace
