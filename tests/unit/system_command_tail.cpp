// The command tail as a DOS program saw it, from the host's arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/interface/program_state.h"
#include "services/system.h"
#include "services/system/command_tail.h"

namespace {

struct TailCase {
  std::vector<std::string> arguments;  // UTF-8, as the host gives them
  std::string expected;                // code page 437
};

void PrintTo(const TailCase& c, std::ostream* out) {
  for (const auto& a : c.arguments) *out << '[' << a << ']';
}

class CommandTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandTail, IsMadeTheDosWay) { EXPECT_EQ(svc::make_command_tail(GetParam().arguments), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Table, CommandTail,
    ::testing::Values(TailCase{{}, ""}, TailCase{{"   "}, ""}, TailCase{{"", ""}, ""},
                      TailCase{{"LPT1", "D:\\KURS\\"}, "LPT1 D:\\KURS\\"},
                      TailCase{{"lpt1", "d:\\kurs\\"}, "LPT1 D:\\KURS\\"},
                      TailCase{{"  lpt1", "d:\\kurs\\"}, "LPT1 D:\\KURS\\"},
                      // Blanks inside one argument and trailing blanks stay.
                      TailCase{{"LPT1   D:\\KURS\\  "}, "LPT1   D:\\KURS\\  "},
                      TailCase{{"LPT1", "D:\\KURS\\", ""}, "LPT1 D:\\KURS\\ "},
                      TailCase{{"lpt1"}, "LPT1"},
                      // Cut before a carriage return or a NUL.
                      TailCase{{"lpt1", "d:\\a\rb"}, "LPT1 D:\\A"}, TailCase{{std::string("ab\0cd", 5)}, "AB"},
                      TailCase{{"\r", "x"}, ""},
                      // Only a-z change: umlauts (code page 437) and signs stay as they are.
                      TailCase{{"lpt1", "c:\\\xC3\xBC" "bung\\"}, "LPT1 C:\\\x81" "BUNG\\"},
                      TailCase{{"\xC3\xA4\xC3\xB6\xC3\x9F"}, "\x84\x94\xE1"},
                      TailCase{{"a&b|c;d>e"}, "A&B|C;D>E"}));

TEST(CommandTailOfProgram, ComesFromTheArgumentsGivenAtStart) {
  char program[] = "lumaro";
  char printer[] = "lpt2";
  char folder[] = "e:\\kurs\\";
  char* argv[] = {program, printer, folder, nullptr};
  svc::set_program("LUMARO", 3, argv);
  EXPECT_EQ(svc::command_tail(), "LPT2 E:\\KURS\\");
  EXPECT_EQ(svc::module_name(), "LUMARO");
  // The raw arguments stay as given, for the next program of the chain.
  EXPECT_EQ(svc::program_arguments(), (std::vector<std::string>{"lpt2", "e:\\kurs\\"}));
  svc::set_program("", 0, nullptr);
  EXPECT_EQ(svc::command_tail(), "");
}

}  // namespace
