// A run of the real menu program on the headless host: a fresh installation
// folder with the built data, a key script, and what the run left behind
// (exit code, output, files, snapshots and text grids).
#pragma once

#include "services/base/cp437.h"
#include "services/system/clock.h"
#include "tests/support/program_run.h"

namespace menu_test {

namespace fs = std::filesystem;
using namespace orvelant_test::program_test;

using orvelant_test::differing_right_of_flags;

// A chapter of one record, for runs that go through the viewer: the Enter
// line follows as line 2.
inline constexpr const char* one_record_chapter = "1,10,\"Label\",\"Zeile\"\r\n";

// One step of an introductory text window: every 55 clock ticks (about 3.02 s).
inline constexpr double intro_step_seconds = 55 * svc::clock_tick_seconds;

// Whether a grid shows the main screen: the first label of the fact sheet.
inline bool shows_main_screen(const std::vector<std::string>& grid) {
  return from_column(grid_row(grid, 4), 15).starts_with("Fl\u00e4che     :");
}

// Whether a grid shows the title screen of a first start.
inline bool shows_title(const std::vector<std::string>& grid) {
  return grid_row(grid, 7) == std::string(33, ' ') + "Das ORVELANT";
}

// Whether a grid shows the title of the first introductory text of the
// installation folder, as the demonstration does when it begins.
inline bool shows_first_intro_text(const std::vector<std::string>& grid, const fs::path& folder) {
  std::string title = read_bytes(folder / "SINN.TXT");
  title = title.substr(0, title.find_first_of("\r\n"));
  if (!title.empty() && title.front() == '"') title = title.substr(1, title.find('"', 1) - 1);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  title = svc::cp437_to_utf8(title);
  return !title.empty() && any_line_contains(grid, title);
}

// The keys that select each country on the main screen, Estonia being
// selected when it opens.
struct CountryChoice {
  std::vector<std::string> keys;
  std::string code;
};
inline const std::vector<CountryChoice> country_choices = {{{}, "EST"}, {{"Down"}, "LET"}, {{"Up"}, "LIT"}};

// A script in time order: keys half a second apart from a start time, and
// other events at a time of their own or some seconds after the last key.
class KeyScript {
 public:
  explicit KeyScript(double start = 0.5) : time_(start) {}

  // Each key half a second after the one before; only keys move the time on.
  KeyScript& keys(const std::vector<std::string>& names) {
    for (const auto& name : names) at(time_ += 0.5, "key " + name);
    return *this;
  }
  KeyScript& after(double seconds, const std::string& event) { return at(time_ + seconds, event); }
  KeyScript& at(double time, const std::string& event) {
    lines_.push_back(std::to_string(time) + " " + event);
    return *this;
  }

  double time() const { return time_; }  // of the last key, or the start
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  double time_;
  std::vector<std::string> lines_;
};

// Runs of lumaro in one working folder (work) with its own copy of the
// installation (folder).
class MenuRun : public orvelant_test::ProgramRun {
 protected:
  // Runs lumaro with the arguments (by default printer and folder) and the
  // script lines ("@" stands for the working folder), with extra environment
  // entries NAME=VALUE; the clock starts at 10:00:00 unless one says otherwise.
  Result run(const std::vector<std::string>& script, std::vector<std::string> arguments = {"<default>"},
             const std::vector<std::string>& extra_environment = {}) {
    return run_named("lumaro", script, std::move(arguments), extra_environment);
  }

  // The same for another program of the installation.
  Result run_named(const std::string& program, const std::vector<std::string>& script,
                   std::vector<std::string> arguments, const std::vector<std::string>& extra_environment = {}) {
    if (arguments.size() == 1 && arguments[0] == "<default>") arguments = headless().install_tail();
    std::vector<std::string> environment = {"ORVELANT_CLOCK=10:00:00"};
    environment.insert(environment.end(), extra_environment.begin(), extra_environment.end());
    // The menu's runs may go on for hours of virtual time (the demonstration).
    return run_program(program, script, arguments, environment, std::chrono::seconds(300));
  }
};

}  // namespace menu_test
