// The named keys: the one table of their script and page names, and the
// window's SDL keys, all meaning the same PC key for every key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hosts/browser/browser_keys.h"
#include "hosts/common/headless_script.h"
#include "hosts/common/key_table.h"
#include "hosts/window/window_keys.h"
#include "services/system.h"

namespace svc::host {
namespace {

// What the window host gives for a press of every key code SDL has (the
// characters and the keys named by their scan code), NumLock on and off.
std::set<std::string> window_pc_keys() {
  std::vector<SDL_Keycode> codes;
  for (SDL_Keycode code = 0; code < 128; ++code) codes.push_back(code);
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    codes.push_back(SDL_SCANCODE_TO_KEYCODE(static_cast<SDL_Scancode>(scancode)));
  std::set<std::string> keys;
  for (const Uint16 mod : {Uint16{KMOD_NONE}, Uint16{KMOD_NUM}})
    for (const SDL_Keycode code : codes) {
      SDL_KeyboardEvent event{};
      event.keysym.sym = code;
      event.keysym.mod = mod;
      if (const auto key = key_of_key_down(event)) keys.insert(*key);
    }
  return keys;
}

std::string lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

TEST(KeyNames, EveryNamedKeyMeansTheSamePcKeyInTheScriptThePageAndTheWindow) {
  const std::set<std::string> window_keys = window_pc_keys();
  for (const NamedKey& key : named_keys()) {
    SCOPED_TRACE(std::string(key.script_name));
    const std::string pc = key.pc_key();
    EXPECT_EQ(key_by_script_name(key.script_name), &key);
    EXPECT_EQ(key_by_pc_key(pc), &key);
    // The script: by name, in any case, and back to the name in a recording.
    EXPECT_EQ(parse_key_name(key.script_name), pc);
    EXPECT_EQ(parse_key_name(lower(key.script_name)), pc);
    EXPECT_EQ(key_name(pc), std::string(key.script_name));
    // The page: its keydown value, and its key buttons by script name.
    EXPECT_FALSE(key.dom_code.empty());
    if (key.dom_key.empty()) {
      EXPECT_EQ(page_key_of_script_name(key.script_name), std::nullopt);
      EXPECT_EQ(key_of_page_event({key.dom_code}), std::nullopt);
    } else {
      EXPECT_EQ(page_key_of_script_name(key.script_name), std::string(key.dom_key));
      EXPECT_EQ(key_of_page_event({key.dom_key}), pc);
    }
    // The window: a key press, or (a printable character) text input.
    if (pc.size() == 1 && static_cast<unsigned char>(pc[0]) >= 32) {
      EXPECT_EQ(keys_of_text_input(pc.c_str()), pc);
    } else {
      EXPECT_TRUE(window_keys.contains(pc));
    }
  }
}

TEST(KeyNames, NoKeyOfTheWindowOrThePageIsMissingFromTheTable) {
  for (const std::string& pc : window_pc_keys()) {
    SCOPED_TRACE(testing::PrintToString(pc));
    EXPECT_NE(key_by_pc_key(pc), nullptr);
  }
  std::set<std::string> script_names, dom_keys, dom_codes, pc_keys;
  for (const NamedKey& key : named_keys()) {
    SCOPED_TRACE(std::string(key.script_name));
    EXPECT_TRUE(script_names.insert(lower(key.script_name)).second);
    EXPECT_TRUE(dom_codes.insert(std::string(key.dom_code)).second);
    EXPECT_TRUE(pc_keys.insert(key.pc_key()).second);
    if (!key.dom_key.empty()) {
      EXPECT_TRUE(dom_keys.insert(std::string(key.dom_key)).second);
    }
  }
  // Every extended key the programs know has its row.
  for (const char scan_code : {key::f1, key::f2, key::f3, key::f4, key::f5, key::f6, key::f7, key::f8, key::f9,
                               key::f10, key::home, key::up, key::page_up, key::left, key::right, key::end,
                               key::down, key::page_down, key::insert, key::del}) {
    SCOPED_TRACE(static_cast<int>(scan_code));
    EXPECT_NE(key_by_pc_key(std::string{'\0', scan_code}), nullptr);
  }
}

}  // namespace
}  // namespace svc::host
