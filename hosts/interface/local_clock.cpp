#include "hosts/interface/local_clock.h"

#include <chrono>
#include <ctime>

namespace svc::host {

double local_seconds_of_day() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  // The local time of a second is looked up once: programs read the clock
  // many times a second, and a change of the offset from UTC falls on a
  // whole second.
  static thread_local std::time_t looked_up = -1;
  static thread_local double second_of_day = 0;
  if (whole != looked_up) {
    std::tm local{};
    localtime_r(&whole, &local);
    looked_up = whole;
    second_of_day = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  }
  const auto fraction = now - std::chrono::system_clock::from_time_t(whole);
  return second_of_day + std::chrono::duration<double>(fraction).count();
}

std::string local_time_text(const char* format) {
  const std::time_t whole = std::time(nullptr);
  std::tm local{};
  localtime_r(&whole, &local);
  char text[64];
  // strftime returns 0 when the text does not fit, which gives an empty string.
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

}  // namespace svc::host
