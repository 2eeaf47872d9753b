// start_with: puts a program in its own place (exec, so the program keeps
// this process and its id) after setting up a condition a test needs.
//
//   start_with [--leftover FOLDER/NAME]... [--file-size-limit BYTES]
//              [--memory-limit BYTES] [--unprivileged] -- PROGRAM [ARGUMENT]...
//
// --leftover          FOLDER/.NAME.part-<this process id>-1 to -3, as a writer
//                     with the program's id would have left them when killed
// --file-size-limit   no file grows past BYTES (a full disk); SIGXFSZ ignored
// --memory-limit      at most BYTES of address space
// --unprivileged      when run by root: as the user and group nobody (65534),
//                     so that permissions refuse what they refuse any user
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "start_with: %s\n", why.c_str());
  std::exit(125);
}

void plant_leftovers(const std::filesystem::path& target) {
  for (int number = 1; number <= 3; ++number) {
    const std::filesystem::path leftover = target.parent_path() / ("." + target.filename().string() + ".part-" +
                                                                  std::to_string(::getpid()) + "-" +
                                                                  std::to_string(number));
    std::ofstream(leftover, std::ios::binary) << "halb";
    if (!std::filesystem::exists(leftover)) refuse("cannot write " + leftover.string());
  }
}

void limit(int resource, const char* bytes) {
  const rlimit value{std::strtoull(bytes, nullptr, 10), std::strtoull(bytes, nullptr, 10)};
  if (::setrlimit(resource, &value) != 0) refuse(std::string("setrlimit: ") + std::strerror(errno));
}

void drop_privileges() {
  if (::geteuid() != 0) return;
  constexpr uid_t nobody = 65534;
  if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
    refuse(std::string("cannot become nobody: ") + std::strerror(errno));
}

}  // namespace

int main(int argc, char** argv) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view option = argv[i];
    const bool has_value = i + 1 < argc;
    if (option == "--") {
      ++i;
      break;
    } else if (option == "--leftover" && has_value) {
      plant_leftovers(argv[++i]);
    } else if (option == "--file-size-limit" && has_value) {
      ::signal(SIGXFSZ, SIG_IGN);
      limit(RLIMIT_FSIZE, argv[++i]);
    } else if (option == "--memory-limit" && has_value) {
      limit(RLIMIT_AS, argv[++i]);
    } else if (option == "--unprivileged") {
      drop_privileges();
    } else {
      refuse("unknown option " + std::string(option));
    }
  }
  if (i >= argc) refuse("no program to start");
  ::execv(argv[i], argv + i);
  refuse(std::string("cannot start ") + argv[i] + ": " + std::strerror(errno));
}
