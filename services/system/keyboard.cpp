// The keyboard queue: keys the host has taken in, waiting for poll_key.
#include "services/system/keyboard.h"

#include <deque>

#include "hosts/interface/host.h"
#include "services/system.h"

namespace svc {
namespace keyboard {
namespace {

std::deque<std::string>& queue() {
  static std::deque<std::string> keys;
  return keys;
}

}  // namespace

void push(std::string key) {
  // A full buffer drops the new key, as the PC's does (it would beep).
  if (key.empty() || queue().size() >= capacity) return;
  queue().push_back(std::move(key));
}

bool empty() { return queue().empty(); }

std::string pop() {
  if (queue().empty()) return {};
  std::string key = std::move(queue().front());
  queue().pop_front();
  return key;
}

void clear() { queue().clear(); }

std::vector<std::string> pending() { return {queue().begin(), queue().end()}; }

}  // namespace keyboard

std::string poll_key() {
  host::current().poll();
  return keyboard::pop();
}

}  // namespace svc
