// F3 in the viewer (without a printer) and F12 save a file where people look
// for it: printouts in "Das ORVELANT" in the documents folder, screenshots in
// the pictures folder, else the next folder that takes them. The window's
// title says for a few seconds what was saved where, a desktop notification
// (notify-send, where it is on PATH) says the same with the whole path, and
// standard error keeps its line. Nothing is drawn into the emulated screen.
#include <X11/keysym.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "tests/window/window_fixture.h"

namespace window_test {
namespace {

using orvelant_test::read_bytes;
using orvelant_test::write_bytes;

class SavedFiles : public BareDesktop {
 protected:
  void SetUp() override {
    BareDesktop::SetUp();
    home = files.dir() / "home";
    fs::create_directories(home);
  }

  // PATH with the folder of fake helper programs first.
  std::string path_with_fakes() {
    const fs::path bin = files.dir() / "bin";
    fs::create_directories(bin);
    const char* path = std::getenv("PATH");
    return "PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin");
  }

  // A fake helper program of that name running the shell script.
  void fake(const std::string& name, const std::string& script) {
    const fs::path program = files.dir() / "bin" / name;
    fs::create_directories(program.parent_path());
    write_bytes(program, "#!/bin/sh\n" + script);
    fs::permissions(program, fs::perms::owner_all);
  }

  // A notify-send that writes its arguments, one a line, into a file of its own per call.
  std::string fake_notify_send() {
    const fs::path bin = files.dir() / "bin";
    fs::create_directories(bin);
    fake("notify-send",
         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.part.$$\"\nmv \"$0.part.$$\" \"$0.args.$$\"\n");
    return path_with_fakes();
  }

  // The argument vectors the fake was called with, once there are `expected`
  // of them (it runs beside the program) or the time is up.
  std::vector<std::vector<std::string>> notifications(std::size_t expected) const {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      auto calls = notifications_so_far();
      if (calls.size() >= expected || std::chrono::steady_clock::now() > deadline) return calls;
      std::this_thread::sleep_for(20ms);
    }
  }
  std::vector<std::vector<std::string>> notifications_so_far() const {
    std::vector<std::vector<std::string>> calls;
    const fs::path bin = files.dir() / "bin";
    if (!fs::is_directory(bin)) return calls;
    for (const auto& entry : fs::directory_iterator(bin)) {
      if (!entry.path().filename().string().starts_with("notify-send.args.")) continue;
      std::vector<std::string> arguments;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) arguments.push_back(line);
      calls.push_back(arguments);
    }
    return calls;
  }

  // The window's title once it starts with `prefix`; empty when it does not in time.
  std::string title_starting(const std::string& prefix) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      const std::string title = x->title(window);
      if (title.starts_with(prefix)) return title;
      if (std::chrono::steady_clock::now() > deadline) return "";
      std::this_thread::sleep_for(20ms);
    }
  }

  // The only file in the folder; empty when there is none or more than one.
  static fs::path only_file_in(const fs::path& folder) {
    std::vector<fs::path> found;
    if (fs::is_directory(folder))
      for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
    return found.size() == 1 ? found[0] : fs::path();
  }

  // A folder nothing can be saved in, for root too.
  fs::path unwritable_folder() {
    if (::geteuid() == 0) return "/proc";
    const fs::path folder = home / "Nur lesen";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return folder;
  }

  // The window's title comes back within a generous time once the word has had its four seconds.
  void expect_title_back(std::chrono::steady_clock::time_point said) {
    EXPECT_FALSE(title_starting("Das ORVELANT").empty());
    const auto after = std::chrono::steady_clock::now() - said;
    EXPECT_GE(after, 3000ms);
    EXPECT_EQ(x->title(window), "Das ORVELANT");
  }

  fs::path home;
};

TEST_F(SavedFiles, APrintoutGoesIntoTheDocumentsFolderOrTheNextOneAndTheTitleSaysWhere) {
  struct Case {
    const char* name;
    std::function<std::string(const fs::path& home)> documents;  // XDG_DOCUMENTS_DIR
    std::vector<const char*> made;                               // folders in home made beforehand
    std::string saved_in;                                        // relative to home
    bool falls_back;                                             // a line on standard error says so
    bool notify_send;
  };
  const fs::path unwritable = unwritable_folder();
  const Case cases[] = {
      {"the documents folder", [](const fs::path& h) { return (h / "Dokumente").string(); }, {"Dokumente"},
       "Dokumente/Das ORVELANT", false, true},
      {"no notify-send", [](const fs::path& h) { return (h / "Dokumente").string(); }, {"Dokumente"},
       "Dokumente/Das ORVELANT", false, false},
      {"a documents folder that is missing", [](const fs::path& h) { return (h / "Fehlt").string(); }, {"Documents"},
       "Documents/Das ORVELANT", false, true},
      {"a documents folder that takes nothing", [&](const fs::path&) { return unwritable.string(); }, {},
       "Das ORVELANT", true, true},
      {"a file where the folder would be", [](const fs::path& h) { return (h / "Dokumente").string(); },
       {"Dokumente", "Documents"}, "Documents/Das ORVELANT", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"Dokumente", "Documents", "Das ORVELANT"}) fs::remove_all(home / name);
    fs::remove_all(files.dir() / "bin");
    for (const char* name : c.made) fs::create_directories(home / name);
    if (std::string(c.name) == "a file where the folder would be") write_bytes(home / "Dokumente" / "Das ORVELANT", "");
    fake("lpstat", "exit 1\n");  // no default printer, whatever this machine has
    std::vector<std::string> environment = {"XDG_DOCUMENTS_DIR=" + c.documents(home), path_with_fakes()};
    if (c.notify_send) fake_notify_send();
    auto run = launch_main_screen(environment);
    ASSERT_NE(window, 0u);
    const auto viewer = press_until(*run, XK_Return, "pelix: presented", 0);
    ASSERT_TRUE(viewer);
    const auto said = press_until(*run, XK_F3, "Ausdruck gespeichert (printout saved): ", *viewer);
    ASSERT_TRUE(said);
    const auto said_at = std::chrono::steady_clock::now();

    const fs::path printout = only_file_in(home / c.saved_in);
    ASSERT_FALSE(printout.empty()) << run->err();
    EXPECT_TRUE(printout.filename().string().starts_with("Ausdruck-")) << printout;
    EXPECT_EQ(run->err_lines()[*said], "Ausdruck gespeichert (printout saved): " + printout.string());
    const std::string shown = c.saved_in + "/" + printout.filename().string();
    EXPECT_EQ(title_starting("Ausdruck gespeichert"), "Ausdruck gespeichert: " + shown);
    const bool fell_back = run->err().find("l\u00e4sst sich nichts speichern, stattdessen in") != std::string::npos;
    EXPECT_EQ(fell_back, c.falls_back) << run->err();

    const auto calls = notifications(c.notify_send ? 1 : 0);
    if (c.notify_send) {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0], (std::vector<std::string>{"--app-name=Das ORVELANT", "--icon=orvelant",
                                                    "Ausdruck gespeichert: " + shown, printout.string()}));
    }
    expect_title_back(said_at);
    run->signal(SIGTERM);
    EXPECT_EQ(run->wait(patience), 0) << run->err();
  }
}

// A printout that goes to a printer leaves no file; the title and the
// notification say where it went.
TEST_F(SavedFiles, APrintoutSentToAPrinterSaysWhere) {
  const fs::path device = files.dir() / "drucker.bin";
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> notification;  // after the app name and the icon
  };
  const Case cases[] = {
      {"the print spooler's default printer", {}, {"Ausdruck gesendet an den Drucker Klassendrucker"}},
      {"a device file", {"ORVELANT_LPT1=" + device.string()},
       {"Ausdruck gesendet an " + device.string(), device.string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(files.dir() / "bin");
    std::vector<std::string> environment = c.environment;
    environment.push_back(fake_notify_send());
    const fs::path bin = files.dir() / "bin";
    fake("lpstat", "echo 'system default destination: Klassendrucker'\n");
    fake("lp", "cat > \"$0.job\"\n");
    auto run = launch_main_screen(environment);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(press_until(*run, XK_Return, "pelix: presented", 0));
    x->press(XK_F3);
    EXPECT_EQ(title_starting("Ausdruck gesendet"), c.notification.front());
    const auto calls = notifications(1);
    ASSERT_EQ(calls.size(), 1u);
    std::vector<std::string> expected = {"--app-name=Das ORVELANT", "--icon=orvelant"};
    expected.insert(expected.end(), c.notification.begin(), c.notification.end());
    EXPECT_EQ(calls[0], expected);
    EXPECT_FALSE(fs::exists(home / "Das ORVELANT"));
    EXPECT_NE(read_bytes(c.environment.empty() ? bin / "lp.job" : device).find("ESTLAND"), std::string::npos);
    run->signal(SIGTERM);
    EXPECT_EQ(run->wait(patience), 0) << run->err();
  }
}

TEST_F(SavedFiles, AScreenshotGoesIntoThePicturesFolderElseTheHomeFolder) {
  struct Case {
    const char* name;
    std::function<std::string(const fs::path& home)> pictures;  // XDG_PICTURES_DIR
    std::string saved_in;                                       // relative to home, "" for home itself
    bool falls_back;
  };
  const fs::path unwritable = unwritable_folder();
  const Case cases[] = {
      {"the pictures folder", [](const fs::path& h) { return (h / "Bilder").string(); }, "Bilder", false},
      {"a pictures folder that is missing", [](const fs::path& h) { return (h / "Fehlt").string(); }, "", false},
      {"a pictures folder that takes nothing", [&](const fs::path&) { return unwritable.string(); }, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home / "Bilder");
    for (const auto& entry : fs::directory_iterator(home))
      if (entry.path().extension() == ".png") fs::remove(entry.path());
    fs::remove_all(files.dir() / "bin");
    if (c.saved_in == "Bilder") fs::create_directories(home / "Bilder");
    auto run = launch_main_screen({"XDG_PICTURES_DIR=" + c.pictures(home), fake_notify_send()});
    ASSERT_NE(window, 0u);
    const auto said = press_until(*run, XK_F12, ".png", 0);
    ASSERT_TRUE(said);
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(c.saved_in.empty() ? home : home / c.saved_in))
      if (entry.path().extension() == ".png") pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u) << run->err();
    EXPECT_EQ(run->err_lines()[*said], pictures[0].string());
    const std::string shown = (c.saved_in.empty() ? "" : c.saved_in + "/") + pictures[0].filename().string();
    EXPECT_EQ(title_starting("Bildschirmfoto gespeichert"), "Bildschirmfoto gespeichert: " + shown);
    const bool fell_back = run->err().find("l\u00e4sst sich nichts speichern, stattdessen in") != std::string::npos;
    EXPECT_EQ(fell_back, c.falls_back) << run->err();
    for (const auto& entry : fs::directory_iterator(files.dir()))  // never the current folder
      EXPECT_NE(entry.path().extension(), ".png") << entry.path();
    const auto calls = notifications(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"--app-name=Das ORVELANT", "--icon=orvelant",
                                                  "Bildschirmfoto gespeichert: " + shown, pictures[0].string()}));
    run->signal(SIGTERM);
    EXPECT_EQ(run->wait(patience), 0) << run->err();
  }
}

}  // namespace
}  // namespace window_test
