// A run of the real menu program on the headless host: a fresh installation
// folder with the built data, a key script, and what the run left behind
// (exit code, output, files, snapshots and text grids).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "hosts/null/null_host.h"
#include "services/base/cp437.h"
#include "services/screen.h"
#include "services/system/clock.h"
#include "tests/support/program_run.h"

namespace menu_test {

namespace fs = std::filesystem;
using namespace orvelant_test;

// A chapter of one record, for runs that go through the viewer: the Enter
// line follows as line 2.
inline constexpr const char* one_record_chapter = "1,10,\"Label\",\"Zeile\"\r\n";

// The graphics screen the menu draws on.
inline constexpr int screen_width = 320, screen_height = 200;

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

// The lit pixels of a text printed at a row and column (from 1) of the
// graphics screen, as the menu prints its labels and credits: computed with
// the screen services in this process.
inline std::vector<std::pair<int, int>> printed_pixels(int row, int column, std::string_view text) {
  svc::host::use_null_host();
  svc::set_graphics_mode();
  svc::set_pages(1, 0);
  svc::clear_screen();
  svc::locate(row, column);
  svc::print_text(text, svc::newline);
  std::vector<std::pair<int, int>> lit;
  const int y0 = 8 * (row - 1), x0 = 8 * (column - 1);
  for (int y = y0; y < y0 + 8; ++y)
    for (int x = x0; x < x0 + 8 * static_cast<int>(text.size()); ++x)
      if (svc::get_pixel(x, y) != 0) lit.emplace_back(x, y);
  return lit;
}

// The keys that select each country on the main screen, Estonia being
// selected when it opens.
struct CountryChoice {
  std::vector<std::string> keys;
  std::string code;
};
inline const std::vector<CountryChoice> country_choices = {{{}, "EST"}, {{"Down"}, "LET"}, {{"Up"}, "LIT"}};

// A bad file of the installation: its bytes (or none, when missing) and the
// message the fatal error report gives for it.
struct BadFile {
  std::string what;
  bool missing;
  std::string bytes;
  std::string message;
};

// Runs of lumaro in one working folder (work) with its own copy of the
// installation (folder).
class MenuRun : public ProgramRun {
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

  // A bad installation file ends the menu in the fatal error report with
  // its message: the report stands at report_time and goes with three
  // Enters, exit code 255.
  void expect_fatal_report(const std::string& file, const BadFile& bad, int report_time) {
    SCOPED_TRACE(bad.what);
    if (bad.missing) {
      fs::remove(folder / file);
    } else {
      write_bytes(folder / file, bad.bytes);
    }
    const auto at = [&](int later) { return std::to_string(report_time + later); };
    const Result r = run({at(0) + " text @report.txt", at(1) + " key Enter", at(2) + " key Enter", at(3) + " key Enter"});
    EXPECT_EQ(r.exit_code, 255) << r.err;
    EXPECT_TRUE(any_line_contains(read_lines(out("report.txt")), bad.message)) << bad.message;
  }
};

}  // namespace menu_test
