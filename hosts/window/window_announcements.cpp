/*
 * Puts a message into the window title and a desktop notification, each with its own deadline.
 * show() starts both, tick() clears what is over, and next_tick() tells the caller when to call
 * tick() again. notify_before_ending() stands apart and takes no slot.
 */
#include "hosts/window/window_announcements.h"

#include <algorithm>
#include <string>

namespace svc::host {
namespace {

constexpr auto notification_time_limit = std::chrono::seconds(5);

std::vector<std::string> notification_arguments(std::string_view message, std::string_view detail) {
  std::vector<std::string> arguments = {"notify-send", "--app-name=Das ORVELANT", "--icon=orvelant",
                                        std::string(message)};
  if (!detail.empty()) arguments.emplace_back(detail);
  return arguments;
}

}  // namespace

void notify_before_ending(std::string_view message) {
  run_with_pipes("notify-send", notification_arguments(message, ""), current_environment(), "",
                 notification_time_limit);
}

void Announcements::show(SDL_Window* window, std::string_view message, std::string_view detail) {
  if (window) {
    SDL_SetWindowTitle(window, std::string(message).c_str());
    // A message shown while another stands replaces it and restarts the 4 seconds: shown at 0 and
    // 3, the title returns at 7.
    title_until_ = std::chrono::steady_clock::now() + announcement_time;
  }
  // Frees the slots of ended helpers first, so that the new notification can take one.
  tick(window);
  for (auto& slot : notifications_) {
    if (slot) continue;
    slot = std::make_unique<BackgroundHelper>("notify-send", notification_arguments(message, detail),
                                              current_environment(), notification_time_limit);
    notifications_until_[static_cast<std::size_t>(&slot - notifications_.data())] =
        std::chrono::steady_clock::now() + notification_time_limit;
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

std::chrono::steady_clock::time_point Announcements::next_tick() const {
  auto next = title_until_.value_or(std::chrono::steady_clock::time_point::max());
  // A freed slot keeps its old deadline, so only occupied ones count; a stale time would wake the
  // caller for nothing.
  for (std::size_t i = 0; i < notifications_.size(); ++i)
    if (notifications_[i]) next = std::min(next, notifications_until_[i]);
  return next;
}

}  // namespace svc::host
