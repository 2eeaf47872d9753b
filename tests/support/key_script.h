// A key script for the headless host (ORVELANT_SCRIPT) built in time order;
// "@" in an event stands for the run's working folder.
//
//   KeyScript script;                      // events from 1 s on, 0.2 s apart
//   script.key("Down", 3).snap("a.png");   // at 1, 1.2, 1.4 and 1.6 s
//   script.wait(2).text("b.txt");          // at 3.8 s
//   script.after(0.5, "key Esc");          // 0.5 s after the last event in step (4.3 s)
//   run(script.quit());                    // and a quit in step (4 s)
//
// Events in step follow each other `step` seconds apart; at() and after()
// put an event at a time of its own and leave the steps where they are.
#pragma once

#include <string>
#include <vector>

namespace orvelant_test {

class KeyScript {
 public:
  explicit KeyScript(double first = 1, double step = 0.2) : next_(first), last_(first - step), step_(step) {}

  KeyScript& event(const std::string& action);
  KeyScript& key(const std::string& name, int times = 1);
  KeyScript& keys(const std::vector<std::string>& names);
  KeyScript& snap(const std::string& file) { return event("snap @" + file); }
  KeyScript& text(const std::string& file) { return event("text @" + file); }
  // Moves the next event in step on by the seconds.
  KeyScript& wait(double seconds);

  KeyScript& at(double time, const std::string& action);
  KeyScript& after(double seconds, const std::string& action) { return at(last_ + seconds, action); }

  // The time of the last event in step; one step before the first while there is none.
  double last() const { return last_; }
  // The time of the next event in step.
  double next() const { return next_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // The lines with a quit as the next event in step.
  std::vector<std::string> quit();

 private:
  double next_, last_, step_;
  std::vector<std::string> lines_;
};

}  // namespace orvelant_test
