/*
 * Polls for keys until one arrives, and takes J and N in either case.
 */
#include "game/keys.h"

#include <string>

#include "services/system.h"

namespace tombel {

int next_key() {
  for (;;) {
    const std::string key = svc::poll_key();
    // Through unsigned char, so codes above 127 stay positive.
    if (!key.empty()) return static_cast<unsigned char>(key.back());
  }
}

bool is_yes(int key) { return key == 'J' || key == 'j'; }
bool is_no(int key) { return key == 'N' || key == 'n'; }

}  // namespace tombel
