#include "hosts/window/window_announcements.h"

#include <string>

namespace svc::host {
namespace {

constexpr auto notification_time_limit = std::chrono::seconds(5);

}  // namespace

void Announcements::show(SDL_Window* window, std::string_view message, std::string_view detail) {
  if (window) {
    SDL_SetWindowTitle(window, std::string(message).c_str());
    title_until_ = std::chrono::steady_clock::now() + announcement_time;
  }
  tick(window);
  for (auto& slot : notifications_) {
    if (slot) continue;
    std::vector<std::string> arguments = {"notify-send", "--app-name=Das ORVELANT", "--icon=orvelant",
                                          std::string(message)};
    if (!detail.empty()) arguments.emplace_back(detail);
    slot = std::make_unique<BackgroundHelper>("notify-send", std::move(arguments), current_environment(),
                                              notification_time_limit);
    break;
  }
}

void Announcements::tick(SDL_Window* window) {
  if (title_until_ && std::chrono::steady_clock::now() >= *title_until_) {
    title_until_.reset();
    if (window) SDL_SetWindowTitle(window, window_title);
  }
  for (auto& slot : notifications_)
    if (slot && slot->done()) slot.reset();
}

}  // namespace svc::host
