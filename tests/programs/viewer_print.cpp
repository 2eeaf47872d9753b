// Printing the shown document: printout lines, Enter lines left out, the page
// filled up, and a printer that is not there.
#include <string>
#include <vector>

#include "tests/support/spooler.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

class ViewerPrint : public ViewerRun {};

TEST_F(ViewerPrint, PrintoutsLeaveOutEnterLinesAndFillThePage) {
  struct Case {
    const char* name;
    int progress;
    int first_chapter, second_chapter;  // line counts; 0 for none
    std::vector<int> enter_lines;       // colour-13 lines of the files
    std::string expected;
  };
  const Case cases[] = {
      // 19 lines and the viewer's own Enter line: 19 printout lines and 43 fillers.
      {"the appended Enter line", 1, 19, 0, {}, chapter_printout(19, {}, 43)},
      {"an Enter line of a chapter file", 2, 12, 8, {10}, chapter_printout(20, {10}, 43)},
      {"70 lines", 2, 40, 30, {}, chapter_printout(70, {}, 56)},
      {"62 lines fill the page", 2, 31, 31, {}, chapter_printout(62, {}, 0)},
      {"63 lines are past the filler's end", 2, 31, 32, {}, chapter_printout(63, {}, 0)},
      {"64 lines begin a new page", 2, 32, 32, {}, chapter_printout(64, {}, 62)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"EST1.TXT", "EST2.TXT"}) fs::remove(folder / name);
    write_common("EST", c.progress, 1, 1);
    write_chapter("EST1.TXT", c.first_chapter, c.enter_lines);
    if (c.second_chapter > 0) write_chapter("EST2.TXT", c.second_chapter, c.enter_lines, c.first_chapter + 1);
    const Result r = run(KeyScript().key("Down", 3).snap("before.png").key("F3").snap("after.png").quit());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_bytes(out("lpt1.txt")), c.expected);
    // Printing changes nothing on the screen.
    EXPECT_EQ(read_png(out("before.png")), read_png(out("after.png")));
  }
}

TEST_F(ViewerPrint, PrintingTwiceGivesTwoIdenticalPrintouts) {
  write_common("EST", 1, 1, 1);
  write_chapter("EST1.TXT", 19);
  const Result r = run(KeyScript().key("F3").key("Down").key("F3").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string one = chapter_printout(19, {}, 43);
  EXPECT_EQ(read_bytes(out("lpt1.txt")), one + one);
}

TEST_F(ViewerPrint, TheHelpIsPrintedWithTheChaptersLabels) {
  write_common("EST", 1, 1, 1);
  write_chapter("EST1.TXT", 3);  // and the Enter line as line 4
  std::vector<std::string> help;
  std::string help_file;
  for (int n = 1; n <= 6; ++n) {
    help.push_back(padded("Hilfezeile " + std::to_string(n)));
    help_file += "\"" + help.back() + "\"\r\n";
  }
  write_bytes(folder / "Hilfe.hlf", help_file);
  const Result r = run(KeyScript().key("F1").key("F3").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // Help line 4 stands at the Enter line's number and is left out; past the
  // chapter's lines the labels are empty.
  std::string expected;
  for (int n = 1; n <= 3; ++n) expected += printout_line("Label " + std::to_string(n), help[static_cast<std::size_t>(n - 1)]);
  expected += printout_line("", help[4]) + printout_line("", help[5]);
  EXPECT_EQ(read_bytes(out("lpt1.txt")), expected + fillers(64 - 5 - 2));
}

TEST_F(ViewerPrint, LongLabelsAreCutAndOverlongOnesLeftOutButCounted) {
  write_common("LIT", 2, 2, 2);
  const std::string thirty(30, 'a'), forty(40, 'b'), forty_one(41, 'c');
  write_bytes(folder / "LIT1.TXT", record(7, 1, thirty, padded("eins")) + record(7, 2, forty, padded("zwei")));
  write_bytes(folder / "LIT2.TXT", record(7, 3, forty_one, padded("drei")) + record(7, 4, "kurz", padded("vier")));
  const Result r = run(KeyScript().key("F3").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_bytes(out("lpt1.txt")), printout_line(thirty, padded("eins")) + printout_line(forty, padded("zwei")) +
                                             printout_line("kurz", padded("vier")) + fillers(64 - 4 - 2));
}

TEST_F(ViewerPrint, AnEmptyDocumentPrintsOnlyFillers) {
  write_common("XYZ", 1, 1, 1);
  const Result r = run(KeyScript().key("F3").quit());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_bytes(out("lpt1.txt")), fillers(62));
}

// A printer that cannot be opened prints nothing and says nothing; the
// viewer goes on and still leaves to the menu.
TEST_F(ViewerPrint, APrinterThatIsNotThereIsSkippedSilently) {
  write_common("EST", 1, 1, 1);
  const Result r = run(KeyScript().key("Down").snap("before.png").key("F3").snap("after.png").key("Esc").quit(), "pelix",
                       "Q:\\X");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_png(out("before.png")), read_png(out("after.png")));
  EXPECT_FALSE(fs::exists(out("lpt1.txt")));
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
}

// Without a file or spooler for the port, the printout lands as a UTF-8 text
// file in the folder "Das ORVELANT" of the user's documents folder, and
// standard error says where.
TEST_F(ViewerPrint, WithoutAPrinterThePrintoutIsAFileInTheDocumentsFolder) {
  if (orvelant_test::spooler_installed()) GTEST_SKIP() << "a spooler is installed; the printout would go to a printer";
  write_common("EST", 1, 1, 1);
  write_chapter("EST1.TXT", 2);
  const fs::path documents = work / "home" / "Dokumente";
  fs::create_directories(documents);
  const Result r = run_program("pelix", KeyScript().key("F3").quit(), headless().install_tail("LPT2"),
                               {"XDG_DOCUMENTS_DIR=" + documents.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<fs::path> printouts;
  for (const auto& entry : fs::directory_iterator(documents / "Das ORVELANT")) printouts.push_back(entry.path());
  ASSERT_EQ(printouts.size(), 1u);
  EXPECT_EQ(r.err, "Ausdruck gespeichert (printout saved): " + printouts[0].string() + "\n");
  const std::string text = read_bytes(printouts[0]);
  EXPECT_TRUE(text.starts_with(std::string(9, ' ') + "Label 1" + std::string(18, ' ') + "  \u2502  Zeile 1"))
      << text.substr(0, 80);
}

}  // namespace
}  // namespace viewer_test
