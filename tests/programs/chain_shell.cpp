// No shell ever sees the command tail. A chain whose folder and printer names
// hold ; | & $( ) ` * < > ' " \ and blanks runs under strace -f -e
// trace=execve: no program but the installation's own is started, every one
// of them gets the tail it was given, unchanged, and the chain works in
// that folder and prints to that printer.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "tests/support/game_rounds.h"

namespace menu_test {
namespace {

// What the characters of shell syntax would do if a shell saw them: make
// the files TROJANER* beside the folder.
const std::string shell_syntax = "; touch TROJANER1 | & $(touch TROJANER2) `touch TROJANER3` * < > ' \" ";

struct Started {
  std::string program;  // the file name of the executable
  std::vector<std::string> arguments;  // after argv[0]
};

// The strings of "\xHH\xHH..." as strace -xx writes them.
std::vector<std::string> hex_strings(const std::string& text) {
  std::vector<std::string> strings;
  for (std::size_t at = 0; (at = text.find('"', at)) != std::string::npos;) {
    const std::size_t end = text.find('"', at + 1);
    if (end == std::string::npos) break;
    std::string bytes;
    for (std::size_t i = at + 1; i + 4 <= end; i += 4)
      bytes += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
    strings.push_back(bytes);
    at = end + 1;
  }
  return strings;
}

// The programs a traced run started: the execve calls that succeeded.
std::vector<Started> started_programs(const std::string& log) {
  std::vector<Started> started;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t call = line.find("execve(");
    if (call == std::string::npos || !line.ends_with("= 0")) continue;
    const std::size_t environment = line.find("], ", call);  // argv ends before the environment
    const std::vector<std::string> strings = hex_strings(line.substr(call, environment - call));
    if (strings.size() < 2) continue;
    Started program{fs::path(strings[0]).filename().string(), {strings.begin() + 2, strings.end()}};
    started.push_back(program);
  }
  return started;
}

class ChainShell : public MenuRun {
 protected:
  void SetUp() override {
    MenuRun::SetUp();
    odd = work / ("kurs " + shell_syntax + "ende");
    copy_installation(odd, folder);
    write_bytes(odd / "EST1.TXT", one_record_chapter);
    write_bytes(odd / "COMMON.TMP", common_bytes("LET", 1, 1, 1));
  }

  Result run_traced(const std::string& program, const std::vector<std::string>& script,
                    const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    starter = {"strace", "-f", "-qq", "-xx", "-s", "65536", "-e", "trace=execve", "-o", log().string()};
    std::vector<std::string> with_leaks_off = environment;
    with_leaks_off.push_back("ASAN_OPTIONS=detect_leaks=0");  // LeakSanitizer fails under ptrace
    return run_named(program, script, arguments, with_leaks_off);
  }

  fs::path log() const { return work / "trace" / "execve.log"; }

  void expect_no_shell_and_the_tail_unchanged(const std::vector<std::string>& tail) {
    const std::vector<Started> started = started_programs(read_bytes(log()));
    ASSERT_FALSE(started.empty());
    const std::set<std::string> own = {"galpenix", "lumaro", "pelix", "tombel"};
    for (const Started& program : started) {
      SCOPED_TRACE(program.program);
      EXPECT_EQ(own.count(program.program), 1u) << "started something else";
      if (program.program != "galpenix") {
        EXPECT_EQ(program.arguments, tail);
      }
    }
    for (const fs::path& place : {work, odd, fs::current_path()})
      for (const char* trojan : {"TROJANER1", "TROJANER2", "TROJANER3"})
        EXPECT_FALSE(fs::exists(place / trojan)) << place / trojan;
  }

  fs::path odd;
};

// From the launcher on: the folder given to it, a printer file whose name
// holds the same characters and a backslash.
TEST_F(ChainShell, TheLaunchersChainStartsNoShell) {
  fs::create_directories(work / "trace");
  const fs::path printer = work / ("drucker " + shell_syntax + "\\ ende");
  const auto run_chain = [&](const std::vector<std::string>& lines) {
    return run_traced("galpenix", lines, {"--continue", odd.string()}, {"ORVELANT_LPT1=" + printer.string()});
  };
  // Menu: Enter; viewer: a printout, Down to the Enter line, Enter; game: a round won.
  KeyScript keys(1, 0.5);
  keys.key("Enter").wait(0.5).key("F3").key("Down").key("Enter").wait(1);
  orvelant_test::GameRounds(odd, work, run_chain).play(keys, "EST", orvelant_test::GameRounds::all(orvelant_test::Aim::right));
  const Result r = run_chain(keys.key("Enter").wait(1).quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The viewer printed, the game counted its event, all in that folder.
  EXPECT_FALSE(read_bytes(printer).empty());
  EXPECT_EQ(read_bytes(odd / "COMMON.TMP"), common_bytes("EST", 2, 1, 1));
  EXPECT_EQ(read_bytes(odd / "ZEIT.TMP").size(), 19657u);
  expect_no_shell_and_the_tail_unchanged({"LPT1", odd.string() + "/"});
}

// Started directly, with a port of four characters of shell syntax: the
// printout goes nowhere, and the chain still works.
TEST_F(ChainShell, ADirectStartWithAPortOfShellSyntaxStartsNoShell) {
  fs::create_directories(work / "trace");
  const std::vector<std::string> tail = {"$(;)", odd.string() + "/"};
  const Result r = run_traced("lumaro", {"1 key Enter", "2 key F3", "3 key Esc", "5 quit"}, tail);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_bytes(odd / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
  expect_no_shell_and_the_tail_unchanged(tail);
}

}  // namespace
}  // namespace menu_test
