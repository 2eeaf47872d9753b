/*
 * Builds German strings from the arguments passed in, keeping no state; the umlauts are single
 * code page 437 bytes, not UTF-8.
 */
#include "game/texts.h"

#include <cstdlib>

namespace tombel {

std::string verdict_word(bool right) { return right ? "Richtig!" : "Daneben!"; }

std::string distance_text(int shown_year, int year) {
  // Negative means the shown year is too early: 1918 for 1920 gives -2, so the text begins "2
  // Jahre".
  const int off = shown_year - year;
  if (off == 0) return "Genau getroffen.";
  const int years = std::abs(off);
  return std::to_string(years) + (years == 1 ? " Jahr" : " Jahre") + (off < 0 ? " zu fr\x81h." : " zu sp\x84t.");
}

std::string event_label(const Question& q) { return q.label.empty() ? std::to_string(q.year) : q.label; }

std::string score_text(const Game& g) {
  return std::to_string(g.right) + " von " + std::to_string(questions_per_round) + " richtig";
}

std::string chapter_news(const Game& g) {
  if (g.opened_chapter == 0) return "Alle Kapitel sind schon offen.";
  return "Kapitel " + std::to_string(g.opened_chapter) + " ist jetzt offen.";
}

std::string bad_file_place(const BadFile& bad) {
  // A line of 0 or less is left out, so only the file name and colon remain.
  return bad.file + (bad.line > 0 ? ", Zeile " + std::to_string(bad.line) : std::string()) + ":";
}

}  // namespace tombel
