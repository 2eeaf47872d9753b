// The launcher of the web page. Loading the page starts the launcher: the
// installation folder kept in the browser's storage is prepared as galpenix
// prepares its folder, then the menu, the viewer and the game stand-in run
// in this page, handing over to each other through the folder's files. When
// the chain ends the page offers to start it again.
//
// A stored game is never dropped unasked: with one in the folder the page
// asks whether to go on with it or to begin anew, unless the address said
// so already (?continue and ?new, which the page passes on as --continue and
// --new). Without one every start is a new game.
//
// web/page/start.js has filled /orvelant with the stored folder and put the
// shipped data into /data before this runs.
#include <filesystem>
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

enum class Start { ask, continue_game, new_game };

// Whether this start goes on with the stored game.
bool continues(Start start) {
  if (start != Start::ask) return start == Start::continue_game;
  const auto summary = launcher::stored_progress_summary(std::string(installation_folder) + "/");
  if (!summary) return false;
  const bool go_on = svc::host::page::ask_to_continue(*summary);
  // Keys typed while the page asked are not for the programs.
  svc::keyboard::clear();
  return go_on;
}

bool prepare_folder(bool continue_game) {
  try {
    if (!launcher::prepare_installation_folder(installation_folder, shipped_data, continue_game)) {
      svc::host::page::show_failure("Die Daten der Pr\u00e4sentation fehlen.");
      return false;
    }
    // What the launcher copied or removed is stored before the menu starts.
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
  Start start = Start::ask;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--continue") start = Start::continue_game;
    if (std::string_view(argv[i]) == "--new") start = Start::new_game;
  }

  for (;;) {
    if (!prepare_folder(continues(start))) return 1;
    // The tail galpenix gives the menu: the printer port and the folder.
    char program[] = "lumaro", printer[] = "LPT1", folder[] = "/orvelant/";
    char* arguments[] = {program, printer, folder, nullptr};
    svc::run_programs(launcher::own_programs(), 3, arguments);
    svc::host::page::wait_for_restart();
    // Keys pressed while the page said the program had ended are not for the new start.
    svc::keyboard::clear();
    start = Start::ask;
  }
}
