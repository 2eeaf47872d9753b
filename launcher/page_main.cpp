// The launcher of the web page. Loading the page starts the launcher: the
// installation folder kept in the browser's storage is prepared as galpenix
// prepares its folder, then the menu, the viewer and the game run
// in this page, handing over to each other through the folder's files. When
// the chain ends the page offers to start it again.
//
// A stored game is never dropped unasked: with one in the folder the page
// asks whether to go on with it or to begin anew (with the title and the
// introduction, or at once on the main screen), unless the address said so
// already (?continue, ?new and ?new&skip-intro, which the page passes on as
// --continue, --new and --new --skip-intro). Without one every start is a
// new game.
//
// web/page/start.js has filled /orvelant with the stored folder and put the
// shipped data into /data before this runs.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "hosts/browser/browser_host.h"
#include "hosts/browser/browser_page.h"
#include "launcher/installation_folder.h"
#include "launcher/own_programs.h"
#include "launcher/stored_progress.h"
#include "services/base/cp437.h"
#include "services/runtime/run_main.h"
#include "services/system.h"
#include "services/system/keyboard.h"

namespace {

constexpr const char* installation_folder = "/orvelant";
constexpr const char* shipped_data = "/data";

// How this start begins, where the address left it to the page's question.
launcher::Begin asked_begin() {
  const auto summary = launcher::stored_progress_summary(std::string(installation_folder) + "/");
  if (!summary) return launcher::Begin::new_game;
  const auto choice = svc::host::page::ask_how_to_start(*summary);
  // Keys typed while the page asked are not for the programs.
  svc::keyboard::clear();
  switch (choice) {
    case svc::host::page::StartChoice::continue_game: return launcher::Begin::stored_game;
    case svc::host::page::StartChoice::new_game: return launcher::Begin::new_game;
    case svc::host::page::StartChoice::new_game_at_main_screen: return launcher::Begin::new_game_at_main_screen;
  }
  return launcher::Begin::stored_game;
}

bool prepare_folder(launcher::Begin begin) {
  try {
    const launcher::PreparedFolder prepared =
        launcher::prepare_installation_folder(installation_folder, shipped_data, begin);
    if (!prepared.have_data) {
      svc::host::page::show_failure("Die Daten der Pr\u00e4sentation fehlen.");
      return false;
    }
    for (const launcher::FolderInTheWay& in_the_way : prepared.folders_in_the_way)
      svc::host::page::tell("Im Speicher des Browsers: " + launcher::folder_in_the_way_text(in_the_way));
    // What the launcher copied or removed is stored before anything the menu writes.
    svc::host::page::store_folder();
    return true;
  } catch (const std::filesystem::filesystem_error&) {
    svc::host::page::show_failure(
        "Der Ordner der Pr\u00e4sentation kann im Speicher des Browsers nicht angelegt werden.");
    return false;
  } catch (const svc::FatalError& failure) {  // a copy into the folder failed
    svc::host::page::show_failure("Die Daten der Pr\u00e4sentation lassen sich nicht in den Ordner kopieren: " +
                                  svc::cp437_to_utf8(failure.message()));
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // From the start: the files the launcher and the menu write go to the storage through it.
  svc::host::install(svc::host::make_browser_host());
  // Unless the address said how to begin, the page asks.
  std::optional<launcher::Begin> begin;
  bool skip_intro = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--continue") begin = launcher::Begin::stored_game;
    if (std::string_view(argv[i]) == "--new") begin = launcher::Begin::new_game;
    if (std::string_view(argv[i]) == "--skip-intro") skip_intro = true;
  }
  if (begin == launcher::Begin::new_game && skip_intro) begin = launcher::Begin::new_game_at_main_screen;

  for (;;) {
    if (!prepare_folder(begin ? *begin : asked_begin())) return 1;
    // The tail galpenix gives the menu: the printer port and the folder.
    char program[] = "lumaro", printer[] = "LPT1", folder[] = "/orvelant/";
    char* arguments[] = {program, printer, folder, nullptr};
    svc::run_programs(launcher::own_programs(), 3, arguments);
    svc::host::page::wait_for_restart();
    // Keys pressed while the page said the program had ended are not for the new start.
    svc::keyboard::clear();
    begin.reset();
  }
}
