// The speaker's music macro language, parsed apart from playing it so that
// the tones of a macro can be checked without a speaker.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "hosts/interface/host.h"

namespace svc::music {

// What a macro leaves set for the next one, as the speaker's statement does.
struct Settings {
  int tempo = 120;             // quarter notes per minute, 32..255
  int octave = 2;              // 0..6
  int length = 4;              // default note length 1..64 (1/n of a whole note)
  double articulation = 7.0 / 8.0;  // MN 7/8, ML 1, MS 3/4
  bool background = false;     // MB; MF (the default) waits until all has sounded
};

// The speaker's buffer in the background: this many tones and silences.
inline constexpr std::size_t background_capacity = 38;

// The tones and silences of a macro in order: a note gives its tone and the
// silence after it (none under ML), a pause or rest one silence. Updates the
// settings. A malformed macro is the fatal "Funktionsaufruf unzulässig".
std::vector<host::Tone> parse_macro(std::string_view macro, Settings& settings);

// Seconds from now until play_music returns, given when each entry in the
// speaker's buffer ends, in order, counted from now: the entries of earlier
// macros that are still there, then the macro's own. In the foreground when
// the last has ended; in the background when the last has found room, which
// is when the entry background_capacity places before it has ended; 0 at once.
double return_wait(std::span<const double> entry_ends, bool background);

// Frequency of a semitone (0 = C .. 11 = B, may run over into the next or
// previous octave) of an octave; octave 2's A is 440 Hz.
double note_frequency(int octave, int semitone);

}  // namespace svc::music
