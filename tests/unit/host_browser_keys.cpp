// The page's keyboard events as PC keys: the same codes the window host
// gives, the browser's own combinations left to the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/browser/browser_keys.h"
#include "hosts/common/headless_script.h"
#include "services/system/keyboard.h"

namespace svc::host {
namespace {

using keyboard::extended;

TEST(BrowserKeys, KeydownEventsAsPcKeys) {
  struct Case {
    PageKeyEvent event;
    std::optional<std::string> key;
  };
  const Case cases[] = {
      {{"Enter"}, "\r"},
      {{"Escape"}, "\x1b"},
      {{"Backspace"}, "\b"},
      {{"ArrowUp"}, extended(key::up)},
      {{"ArrowDown"}, extended(key::down)},
      {{"ArrowLeft"}, extended(key::left)},
      {{"ArrowRight"}, extended(key::right)},
      {{"F1"}, extended(key::f1)},
      {{"F3"}, extended(key::f3)},
      {{"F5"}, extended(key::f5)},
      {{"F10"}, extended(key::f10)},
      {{"PageDown"}, extended(key::page_down)},
      {{"Delete"}, extended(key::del)},
      {{"d"}, "d"},
      {{"J"}, "J"},
      {{"7"}, "7"},
      {{" "}, " "},
      {{"\u00e4"}, "\x84"},  // ä ö ü ß in code page 437
      {{"\u00f6"}, "\x94"},
      {{"\u00dc"}, "\x9a"},
      {{"\u00df"}, "\xe1"},
      {{"@", true, true}, "@"},  // AltGr gives its character
      {{"r", true}, std::nullopt},  // Ctrl+R, Alt+F4, Meta+L stay the browser's
      {{"F4", false, true}, std::nullopt},
      {{"l", false, false, true}, std::nullopt},
      {{"Enter", false, true}, std::nullopt},
      {{"Tab"}, std::nullopt},  // moves the focus
      {{"F11"}, std::nullopt},
      {{"F12"}, std::nullopt},
      {{"Shift"}, std::nullopt},
      {{"Dead"}, std::nullopt},
      {{"Unidentified"}, std::nullopt},
      {{""}, std::nullopt},
      {{"\u20ac"}, "?"},  // no place in code page 437, as with the window's text input
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event.key));
    EXPECT_EQ(key_of_page_event(c.event), c.key);
  }
}

// A key the page hands in by its script name (a key button of the page)
// reaches the programs as the same PC key the headless script gives for it.
TEST(BrowserKeys, ScriptNamesTakeThePathOfTheRealKey) {
  const char* const names[] = {"Enter", "Esc", "Space", "Backspace", "Up", "Down", "Left", "Right", "F1", "F2",
                               "F3", "F5", "F10", "Home", "End", "PgUp", "PgDn", "Ins", "Del", "J", "n", "D",
                               "7", "\u00e4"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto page_key = page_key_of_script_name(name);
    ASSERT_TRUE(page_key);
    EXPECT_EQ(key_of_page_event({*page_key}), parse_key_name(name));
  }
  // Tab is the browser's (it moves the focus); what no key is named stays nothing.
  for (const char* name : {"Tab", "Shift", "", "Up Down", "F11", "Enterr"}) {
    SCOPED_TRACE(name);
    const auto page_key = page_key_of_script_name(name);
    EXPECT_FALSE(page_key && key_of_page_event({*page_key}));
  }
}

// The names the page is told for its key line and touch keys are each one it
// can hand in, reaching the programs as the script's key of that name.
TEST(BrowserKeys, ListedScriptNamesAreKeysOfTheScript) {
  std::istringstream listed(page_key_script_names());
  std::vector<std::string> names;
  for (std::string name; std::getline(listed, name);) names.push_back(name);
  for (const char* needed : {"Up", "Down", "Enter", "Esc", "F1", "F2", "F3", "Space"})
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto page_key = page_key_of_script_name(name);
    ASSERT_TRUE(page_key);
    EXPECT_EQ(key_of_page_event({*page_key}), parse_key_name(name));
  }
}

}  // namespace
}  // namespace svc::host
