// Opening, writing and closing numbered files, and the misuses that fail.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <functional>
#include <vector>

#include "services/system/files_internal.h"
#include "tests/unit/files_fixture.h"

namespace {

using namespace files_test;  // fs, message, failure_of, read_bytes, write_bytes

using NumberedFiles = files_test::TempFolder;

// Numbers that are not negative get a blank in the sign's place, and both numbers are followed by
// one, so 1.0 becomes " 1 " and -2.5 becomes "-2.5 ". An empty text still writes its line end, and
// bytes above 0x7F go out unconverted.
TEST_F(NumberedFiles, WriteLineWritesTextsAndNumbersWithCrLf) {
  svc::open_file("OUT.TXT", svc::FileMode::output, 5);
  svc::write_line(5, "LET");
  svc::write_line(5, 1.0);
  svc::write_line(5, -2.5);
  svc::write_line(5, "");
  svc::write_line(5, "\x84\x94\x81");
  svc::close_file(5);
  EXPECT_EQ(read_bytes(root() / "OUT.TXT"), "LET\r\n 1 \r\n-2.5 \r\n\r\n\x84\x94\x81\r\n");
}

TEST_F(NumberedFiles, OutputReplacesTheTargetOnlyWhenClosed) {
  write_bytes(root() / "COMMON.TMP", "alt\r\n");
  svc::open_file("common.tmp", svc::FileMode::output, 5);  // resolves to the existing file
  svc::write_line(5, "neu");
  // Read while file 5 is still open: the new line must not show in the target before close_file
  // has put the finished text in its place.
  EXPECT_EQ(read_bytes(root() / "COMMON.TMP"), "alt\r\n");
  svc::close_file(5);
  EXPECT_EQ(read_bytes(root() / "COMMON.TMP"), "neu\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"COMMON.TMP"});  // no temporary file left
}

// No line is written, so opening and closing alone decide the result. close_all_files has to
// complete each open output just as close_file does.
TEST_F(NumberedFiles, OutputCreatesOrEmpties) {
  write_bytes(root() / "VOLL.TXT", "Inhalt\r\n");
  svc::open_file("VOLL.TXT", svc::FileMode::output, 1);
  svc::open_file("NEU.TXT", svc::FileMode::output, 2);
  svc::close_all_files();
  EXPECT_EQ(read_bytes(root() / "VOLL.TXT"), "");
  // Asserted on its own, so that the comparison with an empty text below runs only on a file that
  // exists.
  ASSERT_TRUE(fs::exists(root() / "NEU.TXT"));
  EXPECT_EQ(read_bytes(root() / "NEU.TXT"), "");
}

TEST_F(NumberedFiles, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  // A file size limit stands in for a full disk; its signal would end the test.
  struct sigaction ignore {}, previous {};
  // With the signal ignored, a write past the limit fails with EFBIG instead of ending the
  // process; EFBIG counts as a full disk, as the table in RefusedWrites shows.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old_limit{};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);

  struct Case {
    const char* name;
    int lines;
    std::size_t length;
  };
  // The limit is 100 bytes. The first case exceeds it with a single line of 202 bytes, CR LF
  // included; the second writes up to 1000 lines of 52 bytes, so the failure can come up between
  // two lines.
  const Case cases[] = {{"noticed when closing", 1, 200}, {"noticed while writing", 1000, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_bytes(root() / "COMMON.TMP", "alt\r\n");
    rlimit small = old_limit;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    svc::open_file("COMMON.TMP", svc::FileMode::output, 5);
    // The loop depends on failure_of returning exactly this text when the call succeeds. With
    // another text it would stop after the first line and the file would not be closed here.
    const std::string none = "(no failure)";
    std::string failure = none;
    for (int line = 0; line < c.lines && failure == none; ++line)
      failure = failure_of([&] { svc::write_line(5, std::string(c.length, 'x')); });
    // Closing is tried only if no line failed, so the message checked is that of the first
    // failure, wherever it came up.
    if (failure == none) failure = failure_of([] { svc::close_file(5); });
    ::setrlimit(RLIMIT_FSIZE, &old_limit);

    // The old limit is back before the checks, so neither the reopening below nor a test report
    // written to a file runs into the 100 bytes.
    EXPECT_EQ(failure, message::disk_full);
    EXPECT_EQ(read_bytes(root() / "COMMON.TMP"), "alt\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"COMMON.TMP"});
    svc::open_file("COMMON.TMP", svc::FileMode::output, 5);  // the number was given up
    svc::close_file(5);
  }
  ::sigaction(SIGXFSZ, &previous, nullptr);
}

// What a refused write says: a full disk, a write the host does not allow
// (read-only folder, file or file system), a folder that is not there.
TEST(RefusedWrites, EachRefusalHasItsMessage) {
  struct Case {
    int error;
    std::string_view failure;
  };
  const Case cases[] = {{ENOSPC, message::disk_full},      {EDQUOT, message::disk_full},
                        {EFBIG, message::disk_full},       {EACCES, message::access_denied},
                        {EPERM, message::access_denied},   {EROFS, message::access_denied},
                        {ENOENT, message::path_not_found}, {ENOTDIR, message::path_not_found}};
  // Several error numbers share a message, so the number is printed to tell which row failed.
  for (const Case& c : cases) EXPECT_EQ(svc::files::refused_write_message(c.error), c.failure) << c.error;
}

// The administrator may write anywhere; for everyone else the host refuses.
TEST_F(NumberedFiles, AReadOnlyFolderOrFileRefusesTheWriteAndKeepsTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes where everyone else is refused";
  write_bytes(root() / "COMMON.TMP", "alt\r\n");
  // Renaming a finished temporary file over the target needs write permission on the folder only.
  // The file's own read-only mode would not stop that, so open_file itself has to refuse.
  fs::permissions(root() / "COMMON.TMP", fs::perms::owner_read);
  EXPECT_EQ(failure_of([] { svc::open_file("COMMON.TMP", svc::FileMode::output, 5); }), message::access_denied);
  fs::permissions(root() / "COMMON.TMP", fs::perms::owner_read | fs::perms::owner_write);
  // Now the file is writable and the folder is not: names can still be listed and looked up, but
  // no entry can be added or removed, which output and deletion both need.
  fs::permissions(root(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(failure_of([] { svc::open_file("COMMON.TMP", svc::FileMode::output, 5); }), message::access_denied);
  EXPECT_EQ(failure_of([] { svc::delete_files("COMMON.TMP"); }), message::access_denied);
  // Write permission returns before the checks, since without it nothing in the folder could be
  // removed afterwards.
  fs::permissions(root(), fs::perms::owner_all);
  EXPECT_EQ(read_bytes(root() / "COMMON.TMP"), "alt\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"COMMON.TMP"});
}

TEST_F(NumberedFiles, ClosingIsForgiving) {
  svc::close_file(3);  // never opened
  svc::open_file("A.TXT", svc::FileMode::output, 3);
  svc::close_file(3);
  svc::close_file(3);  // already closed
  svc::close_all_files();
  svc::open_file("A.TXT", svc::FileMode::input, 3);  // the number is free again
  // The file was closed without a line, so the end is reached before anything has been read.
  EXPECT_TRUE(svc::at_end(3));
}

TEST_F(NumberedFiles, MisusesFailWithTheirMessages) {
  write_bytes(root() / "IN.TXT", "x\r\n");
  // Created in mixed case but opened as ORDNER below: the name is found whatever its case, and a
  // folder must still not pass for a file.
  fs::create_directory(root() / "Ordner");
  // Numbers 1 and 2 stay open through the whole table as the input and the output to misuse.
  // Number 4 is not opened at all.
  svc::open_file("IN.TXT", svc::FileMode::input, 1);
  svc::open_file("OUT.TXT", svc::FileMode::output, 2);
  std::string text;
  float number = 0;
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string_view failure;
  };
  // Number 3 is shared by the openings that must fail. One that kept it would leave the next case
  // with a number already in use, and so possibly with the wrong message.
  const Case cases[] = {
      {"missing input", [] { svc::open_file("FEHLT.TXT", svc::FileMode::input, 3); }, message::file_not_found},
      {"folder as input", [] { svc::open_file("ORDNER", svc::FileMode::input, 3); }, message::file_not_found},
      {"input in a missing folder", [] { svc::open_file("NIRGENDS\\IN.TXT", svc::FileMode::input, 3); },
       message::path_not_found},
      {"output in a missing folder", [] { svc::open_file("NIRGENDS\\OUT.TXT", svc::FileMode::output, 3); },
       message::path_not_found},
      {"output onto a folder", [] { svc::open_file("ORDNER", svc::FileMode::output, 3); }, message::path_not_found},
      {"number already open", [] { svc::open_file("IN.TXT", svc::FileMode::input, 1); }, message::bad_file_mode},
      {"number 0", [] { svc::open_file("IN.TXT", svc::FileMode::input, 0); }, message::illegal_call},
      {"number 16", [] { svc::open_file("IN.TXT", svc::FileMode::input, 16); }, message::illegal_call},
      {"read from output", [&] { svc::read_item(2, text); }, message::bad_file_mode},
      {"number from output", [&] { svc::read_item(2, number); }, message::bad_file_mode},
      {"at_end of output", [] { svc::at_end(2); }, message::bad_file_mode},
      {"write to input", [] { svc::write_line(1, "x"); }, message::bad_file_mode},
      {"number to input", [] { svc::write_line(1, 1.0); }, message::bad_file_mode},
      {"read a closed number", [&] { svc::read_item(4, text); }, message::bad_file_mode},
      {"write a closed number", [] { svc::write_line(4, "x"); }, message::bad_file_mode},
      {"device as input", [] { svc::open_file("LPT1", svc::FileMode::input, 3); }, message::device_unavailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failure_of(c.call), c.failure);
  }
  // The failures disturbed neither open file.
  svc::read_item(1, text);
  // This is the only item in IN.TXT, so it would be missing here if a refused call had moved the
  // reading position or closed the file.
  EXPECT_EQ(text, "x");
  svc::write_line(2, "ok");
  svc::close_all_files();
  EXPECT_EQ(read_bytes(root() / "OUT.TXT"), "ok\r\n");
}

}  // namespace
