// The music macro parser: the title song note by note, and every command.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "services/system.h"
#include "services/system/music.h"
#include "tests/unit/system_fake_host.h"

namespace {

using svc::host::Tone;
using svc::music::Settings;
using system_test::failure_of;

constexpr const char* folk_song =
    "MB t120 o2 e4 a4 o3 c+4 o2 b8 g+8 a4 e4 e4 a3 o3 c+8 e8 c+8 o2 b2 o2 e4 a4 o3 c+4 o2 b8 g+8 a4 e4 e4 a3 o3 "
    "c+8 d8 o2 b8 a2 o3 e4 e4 f+4 e8 d8 c+4 o2 a4 b4 a4 e4 a4 a8 b8 o3 c+4 d8 o2 b8 a2 o3 d2 o2 a4 o3 d2 o2 a4 "
    "b4o3 d4 c+8 o2 b8 a2";

// Equal-tempered pitches, named in the speaker's octaves (octave 2 starts at
// middle C, its A is 440 Hz).
const std::map<std::string, double> pitch = {
    {"E2", 329.628}, {"G#2", 415.305}, {"A2", 440.000}, {"B2", 493.883},
    {"C#3", 554.365}, {"D3", 587.330}, {"E3", 659.255}, {"F#3", 739.989},
};

// The song written out by hand: pitch and length of each of its 52 notes.
constexpr const char* song_notes =
    "E2:4 A2:4 C#3:4 B2:8 G#2:8 A2:4 E2:4 E2:4 A2:3 C#3:8 E3:8 C#3:8 B2:2 "
    "E2:4 A2:4 C#3:4 B2:8 G#2:8 A2:4 E2:4 E2:4 A2:3 C#3:8 D3:8 B2:8 A2:2 "
    "E3:4 E3:4 F#3:4 E3:8 D3:8 C#3:4 A2:4 B2:4 A2:4 E2:4 A2:4 A2:8 B2:8 C#3:4 D3:8 B2:8 A2:2 "
    "D3:2 A2:4 D3:2 A2:4 B2:4 D3:4 C#3:8 B2:8 A2:2";

TEST(MusicParser, FolkSongHasItsFiftyTwoNotesAtSevenEighths) {
  Settings settings;
  const std::vector<Tone> entries = svc::music::parse_macro(folk_song, settings);
  ASSERT_EQ(entries.size(), 104u);
  EXPECT_TRUE(settings.background);

  std::istringstream notes(song_notes);
  std::string note;
  double total = 0;
  for (std::size_t i = 0; notes >> note; ++i) {
    SCOPED_TRACE("note " + std::to_string(i + 1) + " " + note);
    const auto colon = note.find(':');
    const double length = 2.0 / std::stod(note.substr(colon + 1));  // a whole note is 2 s at tempo 120
    EXPECT_NEAR(entries[2 * i].frequency, pitch.at(note.substr(0, colon)), 0.01);
    EXPECT_NEAR(entries[2 * i].duration, length * 7 / 8, 1e-9);
    EXPECT_EQ(entries[2 * i + 1].frequency, 0);
    EXPECT_NEAR(entries[2 * i + 1].duration, length / 8, 1e-9);
    total += entries[2 * i].duration + entries[2 * i + 1].duration;
  }
  EXPECT_NEAR(total, 24.8333, 1e-3);
}

struct MacroCase {
  const char* macro;
  std::vector<Tone> expected;
};

void PrintTo(const MacroCase& c, std::ostream* out) { *out << '"' << c.macro << '"'; }

class MusicCommands : public ::testing::TestWithParam<MacroCase> {};

TEST_P(MusicCommands, GiveTheseTonesFromTheDefaults) {
  Settings settings;  // tempo 120, octave 2, length 4, 7/8
  const auto entries = svc::music::parse_macro(GetParam().macro, settings);
  ASSERT_EQ(entries.size(), GetParam().expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_NEAR(entries[i].frequency, GetParam().expected[i].frequency, 0.01);
    EXPECT_NEAR(entries[i].duration, GetParam().expected[i].duration, 1e-9);
  }
}

// Default quarter notes (tempo 120): 7/8 of 0.5 s sounding, then 1/8 silent.
std::vector<Tone> quarters(std::initializer_list<double> frequencies) {
  std::vector<Tone> tones;
  for (const double frequency : frequencies) {
    tones.push_back({frequency, 0.4375});
    tones.push_back({0, 0.0625});
  }
  return tones;
}

const MacroCase macro_cases[] = {
    // Letters in either case, blanks anywhere between.
    {"C", quarters({261.626})},
    {"c", quarters({261.626})},
    {" o 3 a 8 ", {{880.000, 0.21875}, {0, 0.03125}}},
    // Sharps and flats, also across the octave's ends.
    {"A+", quarters({466.164})},
    {"A#", quarters({466.164})},
    {"B-", quarters({466.164})},
    {"C-", quarters({246.942})},
    {"B+", quarters({523.251})},
    // Dots: each adds half of the previous addition.
    {"C4.", {{261.626, 0.65625}, {0, 0.09375}}},
    {"C4..", {{261.626, 0.765625}, {0, 0.109375}}},
    {"C2.", {{261.626, 1.3125}, {0, 0.1875}}},
    // Tempo and default length.
    {"T60C", {{261.626, 0.875}, {0, 0.125}}},
    {"T255C1", {{261.626, 240.0 / 255 * 7 / 8}, {0, 240.0 / 255 / 8}}},
    {"L8CL1D", {{261.626, 0.21875}, {0, 0.03125}, {293.665, 1.75}, {0, 0.25}}},
    {"L16C4", quarters({261.626})},
    // Octave steps, held at 0 and 6.
    {"O3<A>A", quarters({440.0, 880.0})},
    {"O6>A", quarters({7040.0})},
    {"O0<A", quarters({110.0})},
    // Note numbers: 1 is the C of octave 0, 34 the 440 Hz A; 0 a rest.
    {"N34", quarters({440.0})},
    {"N1", quarters({65.406})},
    {"N84", quarters({7902.133})},
    {"L8N0", {{0, 0.25}}},
    // Pauses are one silence.
    {"P4", {{0, 0.5}}},
    {"P2.", {{0, 1.5}}},
    {"P64", {{0, 0.03125}}},
    // Articulation: legato sounds the whole length, staccato 3/4.
    {"MLC", {{261.626, 0.5}}},
    {"MSC", {{261.626, 0.375}, {0, 0.125}}},
    {"MSMNC", quarters({261.626})},
    {"", {}},
    {"   ", {}},
    {"MB", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, MusicCommands, ::testing::ValuesIn(macro_cases));

TEST(MusicParser, SettingsCarryOverToTheNextMacro) {
  Settings settings;
  svc::music::parse_macro("MB T60 O4 L8 MS", settings);
  EXPECT_TRUE(settings.background);
  EXPECT_EQ(settings.tempo, 60);
  EXPECT_EQ(settings.octave, 4);
  EXPECT_EQ(settings.length, 8);
  EXPECT_DOUBLE_EQ(settings.articulation, 0.75);
  const auto entries = svc::music::parse_macro("A", settings);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NEAR(entries[0].frequency, 1760.0, 0.01);
  EXPECT_NEAR(entries[0].duration, 0.375, 1e-9);
  svc::music::parse_macro("mf", settings);
  EXPECT_FALSE(settings.background);
}

TEST(MusicParser, MalformedMacrosAreIllegalCallsAndChangeNothing) {
  const std::string illegal(svc::message::illegal_call);
  for (const char* macro : {"X", "H", "T31", "T256", "T", "O7", "O", "L0", "L65", "C0", "C65", "N85", "N", "P0",
                            "P65", "P", "MX", "M", "=", ";", "C+-", "T120 O2 C Z", "O99999999999"}) {
    SCOPED_TRACE(macro);
    Settings settings;
    settings.tempo = 100;
    EXPECT_EQ(failure_of([&] { svc::music::parse_macro(std::string("T200 O5 MB ") + macro, settings); }), illegal);
    EXPECT_EQ(settings.tempo, 100);
    EXPECT_EQ(settings.octave, 2);
    EXPECT_FALSE(settings.background);
  }
}

}  // namespace
