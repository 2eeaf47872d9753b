// The music macro language: T tempo, O octave, L length, notes A-G with
// sharps and flats, lengths and dots, N note numbers, P pauses, < and >,
// MN/ML/MS articulation and MF/MB foreground or background.
#include <cctype>
#include <cmath>
#include <optional>

#include "services/system.h"
#include "services/system/music.h"

namespace svc::music {
namespace {

// Semitones above C, indexed by letter minus 'A'. An octave begins at C, so A and B stand at 9 and
// 11, above G at 7.
constexpr int semitone_of_letter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

// A cursor over the macro text that it does not own. Each look at the text first skips blanks, so
// blanks may stand anywhere, even between a letter and its number.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // The next character that is not a blank, upper-cased; 0 at the end.
  char peek() {
    skip_blanks();
    return at_end() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
  }
  char next() {
    const char c = peek();
    if (!at_end()) ++pos_;
    return c;
  }
  bool at_end() {
    skip_blanks();
    return pos_ >= text_.size();
  }

  // Gives nothing, and consumes no more than blanks, when no digit follows; that is how an
  // optional note length is told from a missing one. Since peek passes over blanks, "1 2" reads as
  // 12.
  std::optional<int> number() {
    if (!std::isdigit(static_cast<unsigned char>(peek()))) return std::nullopt;
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      value = value * 10 + (next() - '0');
      // Checked after each digit, so a long run of digits is refused before value can overflow.
      if (value > 99999) fail(message::illegal_call);
    }
    return static_cast<int>(value);
  }

  int required_number(int low, int high) {
    const auto value = number();
    if (!value || *value < low || *value > high) fail(message::illegal_call);
    return *value;
  }

  // 1 + 1/2 + 1/4 ...: each dot adds half of what the previous one added.
  double dots() {
    double factor = 1, addition = 0.5;
    while (peek() == '.') {
      next();
      factor += addition;
      addition /= 2;
    }
    return factor;
  }

 private:
  void skip_blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Four quarter notes of 60 / tempo seconds each: tempo 120 gives 2 seconds.
double whole_note_seconds(const Settings& s) { return 4.0 * 60.0 / s.tempo; }

// Splits a note's time by the articulation. A quarter note at tempo 120 lasts 0.5 s; under MN it
// sounds for 0.4375 s and is followed by 0.0625 s of silence.
void add_note(std::vector<host::Tone>& out, double frequency, double seconds, const Settings& s) {
  const double sounding = seconds * s.articulation;
  out.push_back({frequency, sounding});
  if (seconds - sounding > 0) out.push_back({0, seconds - sounding});
}

}  // namespace

double note_frequency(int octave, int semitone) {
  // Semitone 9 of octave 2 makes the exponent 0, hence 440 Hz. A semitone of -1 (C flat) or 12 (B
  // sharp) needs no special case, as the exponent simply carries on into the neighbouring octave.
  return 440.0 * std::exp2((octave - 2) + (semitone - 9) / 12.0);
}

std::vector<host::Tone> parse_macro(std::string_view macro, Settings& settings) {
  Settings s = settings;  // left unchanged when the macro is malformed
  std::vector<host::Tone> out;
  Reader in(macro);
  while (!in.at_end()) {
    const char command = in.next();
    if (command >= 'A' && command <= 'G') {
      int semitone = semitone_of_letter[command - 'A'];
      const char accidental = in.peek();
      if (accidental == '+' || accidental == '#') {
        in.next();
        ++semitone;
      } else if (accidental == '-') {
        in.next();
        --semitone;
      }
      // A length written after the note holds for this note alone; the default in s.length stays.
      // "C8." at tempo 120 lasts 2 / 8 * 1.5 = 0.375 s.
      int length = s.length;
      if (const auto n = in.number()) {
        if (*n < 1 || *n > 64) fail(message::illegal_call);
        length = *n;
      }
      const double seconds = whole_note_seconds(s) / length * in.dots();
      add_note(out, note_frequency(s.octave, semitone), seconds, s);
      continue;
    }
    switch (command) {
      case 'T':
        s.tempo = in.required_number(32, 255);
        break;
      case 'O':
        s.octave = in.required_number(0, 6);
        break;
      case 'L':
        s.length = in.required_number(1, 64);
        break;
      case 'N': {
        const int n = in.required_number(0, 84);
        const double seconds = whole_note_seconds(s) / s.length * in.dots();
        if (n == 0) {
          // N0 is a rest of the default length, one silence that articulation does not split.
          out.push_back({0, seconds});
        } else {
          // Note 1 is the C of octave 0.
          add_note(out, note_frequency((n - 1) / 12, (n - 1) % 12), seconds, s);
        }
        break;
      }
      case 'P': {
        const int n = in.required_number(1, 64);
        out.push_back({0, whole_note_seconds(s) / n * in.dots()});
        break;
      }
      case '<':
        // At either end of the range the octave stays put instead of failing.
        if (s.octave > 0) --s.octave;
        break;
      case '>':
        if (s.octave < 6) ++s.octave;
        break;
      case 'M':
        switch (in.next()) {
          case 'N':
            s.articulation = 7.0 / 8.0;
            break;
          case 'L':
            s.articulation = 1.0;
            break;
          case 'S':
            s.articulation = 3.0 / 4.0;
            break;
          case 'F':
            s.background = false;
            break;
          case 'B':
            s.background = true;
            break;
          default:
            fail(message::illegal_call);
        }
        break;
      default:
        fail(message::illegal_call);
    }
  }
  // Reached only when the whole macro was good. play_music reads background after this, so the
  // last MF or MB decides for the entire macro.
  settings = s;
  return out;
}

double return_wait(std::span<const double> entry_ends, bool background) {
  if (entry_ends.empty()) return 0;
  double wait = entry_ends.back();
  if (background) {
    // Entry j enters only when entry j - 38 has ended.
    if (entry_ends.size() <= background_capacity) return 0;
    // With 40 entries the last has index 39 and enters when entry 1 has ended: 40 - 38 - 1 = 1.
    // The size check above keeps this unsigned subtraction from wrapping.
    wait = entry_ends[entry_ends.size() - background_capacity - 1];
  }
  return wait > 0 ? wait : 0;
}

}  // namespace svc::music
