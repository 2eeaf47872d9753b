// The page's keyboard events as PC keys: the same codes the window host
// gives, the browser's own combinations left to the browser.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/host/browser_keys.h"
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

}  // namespace
}  // namespace svc::host
