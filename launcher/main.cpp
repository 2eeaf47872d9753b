// galpenix: starts the presentation. It prepares the installation folder and
// then puts the menu program in its place with the printer port and the
// folder as its two arguments (an argument list; no shell is involved).
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "launcher/installation_folder.h"
#include "launcher/one_presentation.h"
#include "services/base/cp437.h"
#include "services/system.h"
#include "services/system/folder_lock.h"

namespace fs = std::filesystem;

namespace {

// Parses the command line, settles on a folder, readies it and replaces this process with the menu
// program. The options decide whether the folder is a named one, which must exist, or the per-user
// default, which is created. Nothing in the folder is changed until the programs are known to find
// it again from their command tail and this start holds it. Only then is it decided whether a
// stored game goes on, because that reads the hand-over file which the preparation after it may
// remove. Error texts come in German with English in brackets.
constexpr const char* help_text =
    "Aufruf: galpenix [--continue | --new [--skip-intro]] [--printer LPTx|COMx] [VERZEICHNIS]\n"
    "\n"
    "Startet 'Das ORVELANT' im Installationsverzeichnis VERZEICHNIS. Ohne\n"
    "Angabe ist das das Verzeichnis des Benutzers ($XDG_DATA_HOME/orvelant oder\n"
    "~/.local/share/orvelant); es wird beim ersten Start angelegt und mit den\n"
    "installierten Daten gef\u00fcllt. Fehlende Dateien werden in jedem\n"
    "Verzeichnis aus den installierten Daten erg\u00e4nzt.\n"
    "Ein einfacher Start spielt mit dem gespeicherten Spielstand (COMMON.TMP)\n"
    "weiter und \u00f6ffnet gleich den Hauptbildschirm; ohne Spielstand ist er ein\n"
    "neues Spiel mit Titel und Einf\u00fchrung.\n"
    "\n"
    "  --continue        mit dem gespeicherten Spielstand weiterspielen, wie er ist\n"
    "  --new             ein neues Spiel: der Spielstand wird entfernt\n"
    "  --skip-intro      mit --new: ohne Titel und Einf\u00fchrung, gleich der\n"
    "                    Hauptbildschirm\n"
    "  --printer GER\u00c4T   Drucker LPT1 bis LPT4 oder COM1 bis COM4 (Vorgabe LPT1)\n"
    "  --help            diese Hilfe\n"
    "  --version         die Versionsnummer\n"
    "\n"
    "Usage: galpenix [--continue | --new [--skip-intro]] [--printer LPTx|COMx] [DIR]\n"
    "\n"
    "Starts the presentation in the installation folder DIR. By default that is\n"
    "the per-user folder ($XDG_DATA_HOME/orvelant or ~/.local/share/orvelant),\n"
    "which is created and filled from the installed data on first use. Files\n"
    "missing in any folder are added from the installed data.\n"
    "A plain start goes on with the saved progress (COMMON.TMP) and opens the\n"
    "main screen at once; without saved progress it is a new game with the\n"
    "title and the introduction.\n"
    "\n"
    "  --continue        go on with the saved progress as it is\n"
    "  --new             a new game: the saved progress is removed\n"
    "  --skip-intro      with --new: no title and introduction, the main screen\n"
    "                    at once\n"
    "  --printer DEVICE  printer LPT1 to LPT4 or COM1 to COM4 (default LPT1)\n"
    "  --help            this help\n"
    "  --version         the version number\n";

// Filled by parse_arguments, read by main and how_to_begin. With new_game and continue_given both
// false it is a plain start, and what the folder holds decides. The two are never both true in a
// result handed back, and skip_intro there implies new_game.
struct Options {
  bool help = false;
  bool version = false;
  bool new_game = false;  // else the stored progress goes on, where there is any
  bool continue_given = false;
  bool skip_intro = false;  // a new game at the main screen
  std::string printer = "LPT1";
  // Empty means the per-user default folder, which main creates; a folder given here has to exist
  // already.
  std::optional<fs::path> folder;
};

// LPT1-4 or COM1-4 in either case, in capitals; nothing else.
std::optional<std::string> printer_device(std::string name) {
  // Only the ASCII letters are changed, whatever the locale, so "lpt2" becomes "LPT2".
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // The length is tested first, which keeps name[3] within the string. "LPT10" and "LPT1:" fail on
  // their length, "COM5" on its digit.
  if (name.size() == 4 && (name.starts_with("LPT") || name.starts_with("COM")) && name[3] >= '1' && name[3] <= '4')
    return name;
  return std::nullopt;
}

// Returns the options, or an error text.
std::optional<Options> parse_arguments(int argc, char** argv, std::string& error) {
  Options options;
  // Set by "--". From then on every argument is taken as the folder, so one whose name begins with
  // a dash can be given.
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!options_end && argument == "--") {
      options_end = true;
    } else if (!options_end && (argument == "--help" || argument == "-h")) {
      options.help = true;
    } else if (!options_end && argument == "--version") {
      options.version = true;
    } else if (!options_end && argument == "--continue") {
      options.continue_given = true;
    } else if (!options_end && argument == "--new") {
      options.new_game = true;
    } else if (!options_end && argument == "--skip-intro") {
      options.skip_intro = true;
    } else if (!options_end && (argument == "--printer" || argument.starts_with("--printer="))) {
      std::string value;
      if (argument == "--printer") {
        if (i + 1 == argc) {
          error =
              "--printer braucht ein Ger\u00e4t, LPT1 bis LPT4 oder COM1 bis COM4 (--printer needs a device, LPT1-LPT4 "
              "or COM1-COM4)";
          return std::nullopt;
        }
        // Takes the next argument whatever it looks like and steps the loop past it: "--printer
        // --new" is reported as the unknown printer '--new' and does not start a new game.
        value = argv[++i];
      } else {
        // Nothing after the equals sign gives an empty value, which printer_device turns down like
        // any other wrong name.
        value = argument.substr(std::strlen("--printer="));
      }
      const auto device = printer_device(value);
      if (!device) {
        error = "unbekannter Drucker '" + value + "', LPT1 bis LPT4 oder COM1 bis COM4 (unknown printer device '" +
                value + "', LPT1-LPT4 or COM1-COM4)";
        return std::nullopt;
      }
      // Given more than once, the last printer counts.
      options.printer = *device;
    } else if (!options_end && argument.starts_with("-") && argument.size() > 1) {
      // A lone "-" does not come here: the size test lets it through to be taken as a folder name.
      error = "unbekannte Option '" + argument + "' (unknown option '" + argument + "')";
      return std::nullopt;
    } else if (!options.folder) {
      options.folder = argument;
    } else {
      error = "nur ein Verzeichnis ist m\u00f6glich (only one folder may be given)";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the options does not matter: "--skip-intro --new"
  // is as good as the other way round. It also means that --help and --version only answer when
  // the whole line is valid.
  if (options.new_game && options.continue_given) {
    error = "--continue und --new schlie\u00dfen einander aus (--continue and --new exclude each other)";
    return std::nullopt;
  }
  if (options.skip_intro && !options.new_game) {
    error = "--skip-intro nur zusammen mit --new (--skip-intro only together with --new)";
    return std::nullopt;
  }
  return options;
}

// Where an installation keeps the data relative to the launcher: as in the
// build folder, ../share/orvelant (the build makes sure of it).
fs::path installed_data_folder(const fs::path& launcher_folder) {
  // The ".." is resolved in the text alone, without looking at the disk: a launcher in /usr/bin
  // gives /usr/share/orvelant.
  return (launcher_folder / ".." / "share" / "orvelant").lexically_normal();
}

// The folder of the menu, the viewer and the game: where the
// installation keeps them relative to the launcher, else beside it (as in the
// build folder).
fs::path installed_programs_folder(const fs::path& launcher_folder) {
  const fs::path installed = (launcher_folder / ORVELANT_PROGRAMS_FROM_LAUNCHER).lexically_normal();
  std::error_code error;
  // The menu program's presence decides for the whole set. The error argument turns a failed look
  // into "not there" instead of an exception; if the menu is in neither place, execv in main fails
  // and says so.
  return fs::exists(installed / "lumaro", error) ? installed : launcher_folder;
}

// A plain start goes on where there is progress the menu can read, and is a
// new game otherwise; --continue keeps whatever is there (the menu reports a
// damaged file), --new removes it.
launcher::Begin how_to_begin(const Options& options, const fs::path& folder) {
  if (options.continue_given) return launcher::Begin::stored_game;
  if (options.new_game)
    return options.skip_intro ? launcher::Begin::new_game_at_main_screen : launcher::Begin::new_game;
  // Asks through the same command tail the programs get, so main must have made sure before that
  // the tail leads to this folder.
  const launcher::StoredGame stored = launcher::stored_game_in(folder);
  if (stored == launcher::StoredGame::unreadable)
    std::cerr << "galpenix: der Spielstand COMMON.TMP in " << folder.string()
              << " ist unlesbar, ein neues Spiel beginnt (the saved progress is unreadable, a new game begins)\n";
  // No stored game and an unreadable one both begin anew; only the second is reported above. For a
  // new game the preparation then clears COMMON.TMP out of the folder.
  return stored == launcher::StoredGame::readable ? launcher::Begin::stored_game : launcher::Begin::new_game;
}

// The link names the running file itself, also when the launcher was found through PATH or a
// symbolic link. Without it argv[0] has to do, and a bare name there is taken relative to the
// current folder.
fs::path own_folder(const char* argv0) {
  std::error_code code;
  const fs::path self = fs::read_symlink("/proc/self/exe", code);
  if (!code) return self.parent_path();
  return fs::absolute(argv0).parent_path();
}

}  // namespace

// Returns 2 for a wrong command line, 1 when the folder cannot be used or prepared, 127 when the
// menu does not start, and 0 for help, version or a folder already in use. On success it does not
// return, and the exit code is the menu's.
int main(int argc, char** argv) {
  std::string error;
  const auto options = parse_arguments(argc, argv, error);
  if (!options) {
    std::cerr << "galpenix: " << error << "\n(galpenix --help)\n";
    return 2;
  }
  if (options->help) {
    std::cout << help_text;
    return 0;
  }
  if (options->version) {
    std::cout << "galpenix (Das ORVELANT) " ORVELANT_VERSION "\n";
    return 0;
  }

  const fs::path launcher_folder = own_folder(argv[0]);
  try {
    fs::path folder;
    if (options->folder) {
      folder = fs::absolute(*options->folder).lexically_normal();
      // A named folder is never created, so a mistyped name is reported instead of being filled
      // with data.
      if (!fs::exists(folder)) {
        std::cerr << "galpenix: " << folder.string() << " gibt es nicht (does not exist)\n";
        return 1;
      }
      if (!fs::is_directory(folder)) {
        std::cerr << "galpenix: " << folder.string() << " ist kein Verzeichnis (is not a folder)\n";
        return 1;
      }
    } else {
      folder = launcher::default_installation_folder();
      fs::create_directories(folder);
    }
    // The slash is added only where there is none: the root folder, or a name typed with a slash
    // at its end, already has it.
    std::string folder_argument = folder.string();
    if (!folder_argument.ends_with('/')) folder_argument += '/';
    // Otherwise the programs would quietly run in another folder, or stop.
    const fs::path found = launcher::folder_the_programs_find(options->printer, folder_argument);
    std::error_code same_error;
    // Compares the folders on disk and not their spelling, since the path found may be written
    // differently. A comparison that fails counts as a different folder.
    if (found.empty() || !fs::equivalent(found, folder, same_error)) {
      std::cerr << "galpenix: die Programme f\u00e4nden " << folder.string()
                << " nicht wieder (the programs would not find it): sie bekommen den Namen in Gro\u00dfbuchstaben"
                   " und Codepage 437, und ein Teil davon passt auch auf einen Namen daneben oder enth\u00e4lt einen"
                   " Backslash (in capitals and code page 437, a part of it matches another name beside it or holds"
                   " a backslash); bitte einen unverwechselbaren Ordner nehmen (use an unmistakable folder)\n";
      return 1;
    }
    // Before anything in the folder changes: a second start leaves the
    // running presentation's files alone.
    if (!launcher::hold_or_point_to_running(folder, "galpenix")) return 0;
    const fs::path data = installed_data_folder(launcher_folder);
    // how_to_begin runs before the preparation it is an argument of, and so sees the hand-over
    // file as the last run left it.
    const launcher::PreparedFolder prepared =
        launcher::prepare_installation_folder(folder, data, how_to_begin(*options, folder));
    // Only a notice: a folder that already has its files can run without installed data.
    if (!prepared.have_data)
      std::cerr << "galpenix: keine installierten Daten in " << data.string() << " (no installed data there)\n";
    for (const launcher::FolderInTheWay& in_the_way : prepared.folders_in_the_way)
      std::cerr << "galpenix: " << launcher::folder_in_the_way_text(in_the_way) << " (" << in_the_way.folder.string()
                << (in_the_way.moved_to.empty() ? " is a folder, not saved progress, and stays where it is)\n"
                                                 : " is a folder, not saved progress: moved aside whole)\n");

    const std::string menu_program = (installed_programs_folder(launcher_folder) / "lumaro").string();
    // execv needs the program's name first and a null pointer last. The entries point into options
    // and folder_argument, which must stay unchanged until the call.
    std::vector<char*> arguments = {const_cast<char*>("lumaro"), const_cast<char*>(options->printer.c_str()),
                                    folder_argument.data(), nullptr};
    // The menu goes on holding the folder.
    if (const auto lock = svc::pass_folder_lock_on()) setenv(lock->first.c_str(), lock->second.c_str(), 1);
    // Comes back only when it fails. Otherwise the menu runs on in this same process, with the
    // environment set just above.
    execv(menu_program.c_str(), arguments.data());
    svc::keep_folder_lock();
    std::cerr << "galpenix: " << menu_program << " startet nicht (cannot start): " << std::strerror(errno) << "\n";
    return 127;
  } catch (const fs::filesystem_error& failure) {
    std::cerr << "galpenix: " << failure.what() << "\n";
    return 1;
  } catch (const std::bad_alloc&) {
    std::cerr << "galpenix: nicht gen\u00fcgend Speicher (out of memory)\n";
    return 1;
  } catch (const svc::FatalError& failure) {  // a copy into the folder failed
    // The file service's message is in code page 437 and is converted for the terminal.
    std::cerr << "galpenix: die Daten lassen sich nicht in den Ordner kopieren (cannot copy the data into the"
                 " folder): "
              << svc::cp437_to_utf8(failure.message()) << "\n";
    return 1;
  }
}
