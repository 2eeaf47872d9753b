// What every service fails with: the error that carries the German message
// of the fatal error report, the statement guard and the skip-on-error mode.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace svc {

// The German messages of the fatal error report (code page 437).
namespace message {
inline constexpr std::string_view illegal_call = "Funktionsaufruf unzul\x84ssig";
inline constexpr std::string_view index_out_of_range = "Index au\xe1\x65rhalb des definierten Bereichs";
inline constexpr std::string_view file_not_found = "Datei nicht gefunden";
inline constexpr std::string_view path_not_found = "Pfad nicht gefunden";
inline constexpr std::string_view bad_file_mode = "Dateizugriffsmodus falsch";
inline constexpr std::string_view input_past_end = "Eingabe \x81" "ber das Ende der Datei hinaus";
inline constexpr std::string_view disk_full = "Diskette/Festplatte voll";
// A write the host refuses: a read-only folder, file or file system.
inline constexpr std::string_view access_denied = "Zugriff verweigert";
// Memory ran out (the program's entry reports it like any other failure).
inline constexpr std::string_view out_of_memory = "Nicht gen\x81gend Speicher";
inline constexpr std::string_view device_timeout = "Zeit\x81" "berschreitung am Ger\x84t aufgetreten";
inline constexpr std::string_view device_fault = "Ger\x84" "tefehler";
inline constexpr std::string_view out_of_paper = "Papier zu Ende";
inline constexpr std::string_view device_io_error = "Ger\x84te-E/A-Fehler";
inline constexpr std::string_view device_unavailable = "Ger\x84t nicht verf\x81gbar";
}  // namespace message

// What a failing service raises; the program's entry turns it into the
// fatal error report, or a statement() guard drops it in skip-on-error mode.
class FatalError : public std::exception {
 public:
  explicit FatalError(std::string_view message) : message_(message) {}
  const std::string& message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

[[noreturn]] void fail(std::string_view message);

// Once on, a statement that fails is left out and the program goes on.
void set_skip_on_error(bool on);
bool skip_on_error();

// One statement of a program: in skip-on-error mode a failure inside it is
// dropped and nothing of the statement after the failing service call runs.
template <class Statement>
void statement(Statement&& body) {
  try {
    body();
  } catch (const FatalError&) {
    if (!skip_on_error()) throw;
  }
}

// Thrown when the user closes the window (or a headless script says quit):
// the program ends normally wherever it is.
struct ProgramEnd {};

}  // namespace svc
