/*
 * key(), keys() and quit() all go through event(), which puts a line at next_ and then moves next_
 * on by one step. Lines keep the order of the calls and are never sorted by time.
 */
#include "key_script.h"

namespace orvelant_test {

KeyScript& KeyScript::event(const std::string& action) {
  at(next_, action);
  last_ = next_;
  next_ += step_;
  return *this;
}

KeyScript& KeyScript::key(const std::string& name, int times) {
  for (int i = 0; i < times; ++i) event("key " + name);
  return *this;
}

KeyScript& KeyScript::keys(const std::vector<std::string>& names) {
  for (const auto& name : names) event("key " + name);
  return *this;
}

KeyScript& KeyScript::wait(double seconds) {
  next_ += seconds;
  return *this;
}

KeyScript& KeyScript::at(double time, const std::string& action) {
  lines_.push_back(std::to_string(time) + " " + action);
  return *this;
}

// The quit stays in lines_, so a second call adds another.
std::vector<std::string> KeyScript::quit() {
  event("quit");
  return lines_;
}

}  // namespace orvelant_test
