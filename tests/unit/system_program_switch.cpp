// Two programs run one after another in one process, as a host that cannot
// exec runs them: the second starts with the services as a new process has
// them, whatever the first left set, except for keys typed ahead.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hosts/interface/program_state.h"
#include "services/runtime/run_main.h"
#include "services/screen.h"
#include "services/screen/display.h"
#include "services/system.h"
#include "services/system/keyboard.h"
#include "services/system/music.h"
#include "tests/unit/system_fake_host.h"
#include "tests/unit/unit_fixture.h"

namespace {

namespace fs = std::filesystem;

// What the second program saw; its programs are plain functions, so they
// leave it here.
struct Seen {
  std::vector<float> numbers;
  std::string key;
  bool graphics = true;
  int cursor_row = 0, cursor_column = 0, text_colour = 0;
  bool text_screen_blank = false;
};
Seen seen;
// What the programs of one process told, in order, and how many times the
// program that starts itself again has run.
std::vector<std::string> journal;
int own_runs = 0;

class ProgramSwitch : public system_test::WithFakeHost {
 protected:
  void SetUp() override {
    WithFakeHost::SetUp();
    seen = {};
    journal.clear();
    own_runs = 0;
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
  }
  void TearDown() override {
    fs::current_path(previous_);
    svc::set_printout_folder("");
    svc::set_skip_on_error(false);
    WithFakeHost::TearDown();
  }

  static int run(void (*program)()) {
    char name[] = "pelix";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStderr();
    const int code = svc::run_main({"PELIX"}, 1, argv, program);
    testing::internal::GetCapturedStderr();
    return code;
  }

  const fs::path& root() const { return folder_.path(); }

 private:
  unit_test::ScratchFolder folder_{"orvelant-switch"};
  unit_test::ClearedVariables steering_{"ORVELANT_LPT1", "ORVELANT_DRIVE_D"};
  fs::path previous_;
};

TEST_F(ProgramSwitch, SkipModeOfTheFirstDoesNotHideAFailureInTheSecond) {
  log_->keys_to_type = {"a"};  // for the report's key
  EXPECT_EQ(run([] { svc::set_skip_on_error(true); }), 0);
  EXPECT_EQ(run([] { svc::statement([] { svc::fail(svc::message::file_not_found); }); }), 255);
}

TEST_F(ProgramSwitch, SpeakerSettingsOfTheFirstDoNotChangeTheSecondsTones) {
  constexpr auto play_c = [] { svc::play_music("C"); };
  ASSERT_EQ(run(play_c), 0);
  // A quarter note at tempo 120 in octave 2, seven eighths sounding.
  const double c = svc::music::note_frequency(2, 0);
  ASSERT_EQ(log_->tones.size(), 2u);
  EXPECT_DOUBLE_EQ(log_->tones[0].frequency, c);
  EXPECT_DOUBLE_EQ(log_->tones[0].duration, 0.4375);
  EXPECT_DOUBLE_EQ(log_->tones[1].frequency, 0);
  EXPECT_DOUBLE_EQ(log_->tones[1].duration, 0.0625);
  ASSERT_EQ(log_->waits.size(), 1u);
  const double fresh_wait = log_->waits[0];

  struct Case {
    const char* name;
    void (*first)();
  };
  const Case cases[] = {
      {"tempo", [] { svc::play_music("T255"); }},
      {"octave", [] { svc::play_music("O5"); }},
      {"length", [] { svc::play_music("L16"); }},
      {"staccato", [] { svc::play_music("MS"); }},
      {"legato", [] { svc::play_music("ML"); }},
      {"background", [] { svc::play_music("MB"); }},
      {"all at once, with a note", [] { svc::play_music("T200O4L8MLMBE"); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(run(k.first), 0);
    log_->tones.clear();
    log_->waits.clear();
    log_->speaker_busy_until = 0;
    ASSERT_EQ(run(play_c), 0);
    ASSERT_EQ(log_->tones.size(), 2u);
    EXPECT_DOUBLE_EQ(log_->tones[0].frequency, c);
    EXPECT_DOUBLE_EQ(log_->tones[0].duration, 0.4375);
    EXPECT_DOUBLE_EQ(log_->tones[1].duration, 0.0625);
    ASSERT_EQ(log_->waits.size(), 1u);  // in the foreground: the program waits for its note
    EXPECT_DOUBLE_EQ(log_->waits[0], fresh_wait);
  }
}

TEST_F(ProgramSwitch, RandomNumbersStartTheSameSequenceInEveryProgram) {
  constexpr auto draw_three = [] {
    seen.numbers.clear();
    for (int i = 0; i < 3; ++i) seen.numbers.push_back(svc::random_unit());
  };
  ASSERT_EQ(run(draw_three), 0);
  const std::vector<float> fresh = seen.numbers;

  struct Case {
    const char* name;
    void (*first)();
  };
  const Case cases[] = {
      {"drew numbers", [] { for (int i = 0; i < 5; ++i) svc::random_unit(); }},
      {"seeded", [] { svc::seed_random(36000.5); }},
      {"seeded and drew", [] {
         svc::seed_random(-7);
         svc::random_unit();
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ASSERT_EQ(run(k.first), 0);
    ASSERT_EQ(run(draw_three), 0);
    EXPECT_EQ(seen.numbers, fresh);
  }
}

// A host ending a program (the headless host's end of script) skips the
// program's normal end: its open file and its graphics screen are left for
// the reset.
TEST_F(ProgramSwitch, FilesAndScreenLeftByAProgramTheHostEndedAreGone) {
  unit_test::write_bytes(root() / "OFFEN.TXT", "alt\r\n");
  const int first = run([] {
    svc::set_graphics_mode();
    svc::set_text_colour(4);
    svc::print_text("Karte", svc::newline);
    svc::open_file("OFFEN.TXT", svc::FileMode::output, 3);
    svc::write_line(3, "neu");
    throw svc::host::HostExit{3};
  });
  ASSERT_EQ(first, 3);
  log_->keys_to_type = {"a"};  // ends the report's wait should the second fail

  const int second = run([] {
    const svc::Display& d = svc::display();
    seen.graphics = d.graphics;
    seen.cursor_row = d.cursor_row;
    seen.cursor_column = d.cursor_column;
    seen.text_colour = d.text_colour;
    seen.text_screen_blank = true;
    for (const svc::TextCell& cell : d.text_screen)
      if (cell.character != ' ' || cell.colour != 7) seen.text_screen_blank = false;
    // Number 3 is free again.
    svc::open_file("ANDERS.TXT", svc::FileMode::output, 3);
    svc::write_line(3, "zweites");
    svc::close_file(3);
  });
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(seen.graphics);
  EXPECT_EQ(seen.cursor_row, 1);
  EXPECT_EQ(seen.cursor_column, 1);
  EXPECT_EQ(seen.text_colour, 7);
  EXPECT_TRUE(seen.text_screen_blank);
  // The dropped file leaves its target as it was.
  EXPECT_EQ(unit_test::read_bytes(root() / "OFFEN.TXT"), "alt\r\n");
  EXPECT_EQ(unit_test::read_bytes(root() / "ANDERS.TXT"), "zweites\r\n");
}

TEST_F(ProgramSwitch, PrintoutFolderOfTheFirstIsNotTheSeconds) {
  const unit_test::ClearedVariables desktop{"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"};
  fs::create_directories(root() / "home");
  ::setenv("HOME", (root() / "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root() / "home" / ".config").c_str(), 1);
  ASSERT_EQ(run([] { svc::set_printout_folder("KURS"); }), 0);
  ASSERT_EQ(run([] {
              svc::open_file("LPT1", svc::FileMode::output, 1);
              svc::write_line(1, "Seite");
              svc::close_file(1);
            }),
            0);
  EXPECT_FALSE(fs::exists(root() / "KURS"));
  ASSERT_TRUE(fs::is_directory(root() / "home" / "Das ORVELANT"));  // the documents folder's, as at the start
  EXPECT_FALSE(fs::is_empty(root() / "home" / "Das ORVELANT"));
}

// The one thing a change of program keeps: keys typed ahead.
TEST_F(ProgramSwitch, KeysTypedAheadReachTheSecondProgram) {
  ASSERT_EQ(run([] { svc::keyboard::push("j"); }), 0);
  ASSERT_EQ(run([] { seen.key = svc::poll_key(); }), 0);
  EXPECT_EQ(seen.key, "j");
}

// run_program to a program of this very executable does not replace the
// process: the program ends as at an exec (its files closed and kept) and the
// next one runs here, with the same arguments and the services reset.
void first_own_program() {
  journal.push_back(std::string(svc::module_name()));
  svc::open_file("OFFEN.TXT", svc::FileMode::output, 3);
  svc::write_line(3, "neu");
  svc::set_skip_on_error(true);
  svc::keyboard::push("j");
  svc::run_program("UNIT_TESTS.EXE");
}

void next_own_program() {
  ++own_runs;
  journal.push_back(std::string(svc::module_name()) + " [" + svc::command_tail() + "] skip " +
                    (svc::skip_on_error() ? "on" : "off") + " key " + svc::poll_key());
  svc::open_file("OFFEN.TXT", svc::FileMode::input, 3);  // number 3 is free again
  std::string text;
  svc::read_item(3, text);
  journal.push_back(text);
  if (own_runs < 3) svc::run_program("unit_tests");
  throw svc::host::HostExit{7};  // the last one's end is the process's
}

TEST_F(ProgramSwitch, RunProgramToAnOwnProgramRunsItNextInThisProcess) {
  // Named like this executable, the second is what run_program finds beside it.
  const svc::Program programs[] = {{"erstes", "LUMARO", first_own_program},
                                   {"unit_tests", "PELIX", next_own_program}};
  char name[] = "/irgendwo/erstes";
  char printer[] = "lpt1";
  char folder[] = "d:\\kurs\\";
  char* argv[] = {name, printer, folder, nullptr};
  EXPECT_EQ(svc::run_programs(programs, 3, argv), 7);
  const std::vector<std::string> expected = {"LUMARO",
                                             "PELIX [LPT1 D:\\KURS\\] skip off key j", "neu",
                                             "PELIX [LPT1 D:\\KURS\\] skip off key ", "neu",
                                             "PELIX [LPT1 D:\\KURS\\] skip off key ", "neu"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(log_->program_switches, 3);
  EXPECT_EQ(log_->shutdowns, 1);
}

// What a program's step showed goes with it: the host is told an empty
// step when the program ends, before the next one starts; a program that
// told none adds nothing.
TEST_F(ProgramSwitch, AToldStepIsClearedWhenItsProgramEnds) {
  const svc::Program programs[] = {{"erstes", "LUMARO",
                                    [] {
                                      svc::tell_step({.name = "eins"});
                                      svc::tell_step({.name = "zwei"});
                                      svc::run_program("unit_tests");
                                    }},
                                   {"unit_tests", "PELIX", [] { journal.push_back("zweites"); }}};
  char name[] = "erstes";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(svc::run_programs(programs, 1, argv), 0);
  EXPECT_EQ(journal, std::vector<std::string>{"zweites"});
  EXPECT_EQ(log_->steps, (std::vector<std::string>{"eins", "zwei", "", "next program"}));
}

TEST_F(ProgramSwitch, AStartUnderAnotherNameRunsTheFirstProgram) {
  const svc::Program programs[] = {{"erstes", "LUMARO", [] { journal.push_back("erstes"); }},
                                   {"zweites", "PELIX", [] { journal.push_back("zweites"); }}};
  for (const char* started_as : {"/bin/ZWEITES", "zweites", "anders", ""}) {
    std::string name = started_as;
    char* argv[] = {name.data(), nullptr};
    EXPECT_EQ(svc::run_programs(programs, 1, argv), 0);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"zweites", "zweites", "erstes", "erstes"}));
}

void write_common() {
  svc::open_file("COMMON.TMP", svc::FileMode::output, 5);
  svc::write_line(5, "EST");
  svc::close_file(5);
}

// A program sweeps a folder for the leftovers of killed writers once, at its
// first output file there; the next program in this process sweeps it again,
// as a new process would, and removes what a writer killed in between left.
TEST_F(ProgramSwitch, TheNextProgramSweepsAFolderTheFirstSweptAgain) {
  static fs::path leftover;
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);  // an id no process has now
  leftover = root() / (".COMMON.TMP.part-" + std::to_string(dead) + "-1");
  ASSERT_EQ(run([] {
              write_common();  // the sweep
              unit_test::write_bytes(leftover, "halb");
              write_common();  // not again in this program
            }),
            0);
  EXPECT_TRUE(fs::exists(leftover));
  ASSERT_EQ(run(write_common), 0);
  EXPECT_FALSE(fs::exists(leftover));
}

}  // namespace
