// The hand-over in a folder that works against it: leftovers of a killed
// writer with the program's own process id, a folder that two entries name
// alike, a read-only folder or file, a full disk. Nothing blocks and nothing
// is guessed; every refusal says in German what went wrong.
#include <unistd.h>

#include <string>
#include <vector>

#include "menu_fixture.h"

namespace menu_test {
namespace {

using HandoverFaults = MenuRun;

// As in a fresh PID namespace, where every start gets the same process id:
// a killed writer with this id left its temporary files behind.
TEST_F(HandoverFaults, LeftoversWithTheProgramsOwnIdDoNotStopTheHandOver) {
  write_common("LET", 1, 1, 1);
  starter = {orvelant_test::built_program("start_with").string(), "--leftover", (folder / "COMMON.TMP").string(),
             "--leftover", (folder / "CHECK.TMP").string(), "--"};
  const Result r = run({"1 key Enter", "3 text @viewer.txt", "4 quit"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));  // Enter on Estonia
  EXPECT_TRUE(any_line_contains(read_lines(out("viewer.txt")), "F1"));     // the viewer's key row
  EXPECT_EQ(hidden_names(folder), std::vector<std::string>{});
}

// The tail arrives in capitals and code page 437: of two folders it names
// alike, neither may be taken for the other.
TEST_F(HandoverFaults, AFolderTwoEntriesNameAlikeIsNotGuessed) {
  const std::vector<std::pair<std::string, std::string>> pairs = {{"Kurs", "KURS"},
                                                                  {"kurs\u20ac", "kurs\u0416"}};  // both "?"
  for (const auto& [named, sibling] : pairs) {
    SCOPED_TRACE(named);
    const fs::path parent = work / "x";
    fs::remove_all(parent);
    for (const std::string& name : {named, sibling}) {
      copy_installation(parent / name, folder);
      write_bytes(parent / name / "COMMON.TMP", common_bytes("LET", 1, 1, 1));
    }
    const Result r = run({"1 key Space", "2 quit"}, {"LPT1", (parent / named).string() + "/"});
    EXPECT_EQ(r.exit_code, 255) << r.err;
    EXPECT_TRUE(r.err.starts_with("Pfad nicht gefunden in Modul LUMARO")) << r.err;
    for (const std::string& name : {named, sibling}) EXPECT_FALSE(fs::exists(parent / name / "CHECK.TMP")) << name;
  }
}

// Case twins of the hand-over file and no COMMON.TMP: neither program takes
// one of them (which would be the one the folder happens to list first and
// write its result back into it); both stop at once and leave them as they
// are. Made in both orders, since some file systems list in the order of making.
TEST_F(HandoverFaults, CaseTwinsOfTheHandOverFileAreNotGuessed) {
  const std::vector<std::vector<std::string>> orders = {{"Common.tmp", "common.TMP"}, {"common.TMP", "Common.tmp"}};
  write_bytes(folder / "EST1.TXT", one_record_chapter);
  for (const auto& order : orders) {
    for (const std::string program : {"lumaro", "pelix"}) {
      SCOPED_TRACE(program + " with " + order[0] + " made first");
      for (const char* name : {"CHECK.TMP", "COMMON.TMP", "Common.tmp", "common.TMP"}) fs::remove(folder / name);
      write_bytes(folder / order[0], common_bytes("LET", 1, 1, 1));
      write_bytes(folder / order[1], common_bytes("LIT", 2, 2, 2));
      const Result r = run_named(program, {"1 key Enter", "2 key Enter", "3 quit"}, {"<default>"});
      EXPECT_EQ(r.exit_code, 255) << r.err;
      EXPECT_TRUE(r.err.starts_with(program == "lumaro" ? "Pfad nicht gefunden in Modul LUMARO"
                                                        : "Pfad nicht gefunden in Modul PELIX"))
          << r.err;
      EXPECT_EQ(read_bytes(folder / order[0]), common_bytes("LET", 1, 1, 1));
      EXPECT_EQ(read_bytes(folder / order[1]), common_bytes("LIT", 2, 2, 2));
      EXPECT_FALSE(fs::exists(folder / "COMMON.TMP"));
      EXPECT_FALSE(fs::exists(folder / "ZEIT.TMP"));
    }
  }
}

// The built programs copied into a folder of the test's own, which the user
// nobody may enter: the build may lie in a folder that only its owner can
// (a clone in /root, a mktemp -d folder).
fs::path programs_nobody_can_run(const fs::path& work) {
  const fs::path programs = work / "programs";
  fs::create_directories(programs);
  fs::copy_file(orvelant_test::built_program("lumaro"), programs / "lumaro", fs::copy_options::overwrite_existing);
  for (const char* link : {"pelix", "tombel"})
    if (!fs::is_symlink(programs / link)) fs::create_symlink("lumaro", programs / link);
  return programs;
}

// Run as a user without privileges (nobody, when the tests run as root, who
// may write anywhere): a read-only folder or file refuses the write, a file
// size limit stands in for a full disk. After a printout the refusal is a
// failing step like any other and is skipped.
TEST_F(HandoverFaults, ARefusedWriteSaysWhy) {
  const fs::path programs = programs_nobody_can_run(work);
  struct Case {
    const char* name;
    std::string program;
    std::vector<std::string> keys;
    bool read_only_folder, read_only_file;
    std::string file_size_limit;
    int exit_code;
    std::string report;
  };
  const Case cases[] = {
      {"read-only folder", "lumaro", {}, true, false, "", 255, "Zugriff verweigert in Modul LUMARO"},
      {"read-only COMMON.TMP", "pelix", {"Esc"}, false, true, "", 255, "Zugriff verweigert in Modul PELIX"},
      {"full disk", "pelix", {"Down", "Enter"}, false, false, "4096", 255, "Diskette/Festplatte voll in Modul PELIX"},
      {"after a printout", "pelix", {"F3", "Esc"}, false, true, "", 0, ""},
  };
  write_bytes(folder / "EST1.TXT", one_record_chapter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    for (const char* name : {"CHECK.TMP", "ZEIT.TMP", "COMMON.TMP"}) fs::remove(folder / name);
    write_common("EST", 1, 1, 1);
    if (c.read_only_file) fs::permissions(folder / "COMMON.TMP", fs::perms::owner_read);
    if (c.read_only_folder) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string start_with = orvelant_test::built_program("start_with").string();
    starter = {start_with, "--unprivileged"};
    if (!c.file_size_limit.empty()) starter.insert(starter.end(), {"--file-size-limit", c.file_size_limit});
    starter.push_back("--");
    if (::geteuid() == 0) orvelant_test::give_to_nobody(work);

    std::vector<std::string> script;
    double time = 1;
    for (const std::string& key : c.keys) script.push_back(std::to_string(time++) + " key " + key);
    script.push_back(std::to_string(time + 1) + " key Space");  // the report's key
    script.push_back(std::to_string(time + 2) + " quit");
    const Result r = run_named((programs / c.program).string(), script, headless().install_tail());
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    EXPECT_TRUE(r.err.starts_with(c.report)) << r.err;
    EXPECT_EQ(read_bytes(folder / "COMMON.TMP"), common_bytes("EST", 1, 1, 1));
    EXPECT_FALSE(fs::exists(folder / "ZEIT.TMP"));
    EXPECT_EQ(hidden_names(folder), std::vector<std::string>{});
  }
  fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace menu_test
