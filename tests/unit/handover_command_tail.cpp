// Taking the command tail apart into printer port and installation folder.
#include <gtest/gtest.h>

#include <string>

#include "handover/handover.h"
#include "hosts/interface/program_state.h"
#include "services/system.h"

namespace {

struct Case {
  const char* tail;  // as typed after the program's name
  const char* printer_port;
  const char* install_path;
};

TEST(CommandTail, SplitsIntoPrinterPortAndInstallationFolder) {
  const Case cases[] = {
      {"LPT1 D:\\KURS\\", "LPT1", "D:\\KURS\\"},
      {"lpt1 d:\\kurs\\", "LPT1", "D:\\KURS\\"},
      {"COM2 E:\\LERNEN\\", "COM2", "E:\\LERNEN\\"},
      {"LPT1", "LPT1", ""},
      {"LPT1 ", "LPT1", ""},
      {"LPT1 X", "LPT1", "X"},
      {"LPT1   D:\\KURS\\  ", "LPT1", "D:\\KURS\\"},
      {"   LPT1 C:\\", "LPT1", "C:\\"},  // the tail comes without leading blanks
      {"LPT1XD:\\", "LPT1", "D:\\"},     // character 5 is skipped unseen
      {"LP", "LP", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    std::string program = "lumaro";
    std::string argument = c.tail;
    char* argv[] = {program.data(), argument.data(), nullptr};
    svc::set_program("LUMARO", argument.empty() ? 1 : 2, argv);
    handover::State state;
    state.printer_port = "alt";
    state.install_path = "alt";
    handover::parse_command_tail(state);
    EXPECT_EQ(state.printer_port, c.printer_port);
    EXPECT_EQ(state.install_path, c.install_path);
  }
}

}  // namespace
