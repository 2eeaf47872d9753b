// The words of the game's screens that are made from what happened, for
// the screen and for what a reader is told.
#pragma once

#include <string>

#include "game/game.h"

namespace tombel {

// "Richtig!" or "Daneben!", both as long.
std::string verdict_word(bool right);
// "Genau getroffen.", "1 Jahr zu fr\x81h.", "75 Jahre zu sp\x84t."
std::string distance_text(int shown_year, int year);
// The chapter's label of the event, or its year alone where chapter 1 has
// no label that begins with that year.
std::string event_label(const Question& q);
// "4 von 6 richtig"
std::string score_text(const Game& g);
// What a round won opened: "Kapitel 2 ist jetzt offen."
std::string chapter_news(const Game& g);
inline constexpr const char* again_question = "Noch einmal? (J/N)";
inline constexpr const char* cannot_begin = "Das Spiel kann nicht beginnen.";
inline constexpr const char* progress_kept = "Der Spielstand bleibt, wie er war.";
// The file and the line a fault names: "ESTSPIEL.TXT, Zeile 4:".
std::string bad_file_place(const BadFile& bad);

}  // namespace tombel
