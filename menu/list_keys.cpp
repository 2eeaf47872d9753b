// The keys that walk a list of the menu's screens to an item a user taps.
#include <cstdlib>
#include <string>

#include "menu/menu.h"

namespace menu {

std::string keys_to_item(int selected, int item) {
  if (item == selected) return "Enter";
  const std::string key = item > selected ? "Down" : "Up";
  std::string keys;
  for (int i = 0; i < std::abs(item - selected); ++i) keys += (i > 0 ? " " : "") + key;
  return keys;
}

}  // namespace menu
