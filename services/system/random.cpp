// Pseudo-random numbers: a 24-bit linear congruential generator, the kind the
// old BASIC interpreters used; the same seed always gives the same sequence.
#include <cstdint>
#include <cstring>

#include "services/system.h"
#include "services/system/reset_parts.h"

namespace svc {
namespace {

constexpr std::uint32_t mask24 = 0xFFFFFF;
// a = 1 (mod 4) and c odd: the full period of 2^24 values.
constexpr std::uint32_t multiplier = 214013;
constexpr std::uint32_t increment = 2531011;
constexpr std::uint32_t start_state = 0x50000;

std::uint32_t state = start_state;

}  // namespace

float random_unit() {
  state = (state * multiplier + increment) & mask24;
  // 24 bits fit a float's mantissa exactly, so the result stays below 1.
  return static_cast<float>(state) / static_cast<float>(mask24 + 1);
}

void reset_detail::reset_random() { state = start_state; }

void seed_random(double seed) {
  // The seed's single-precision bits, folded into 24 bits so that nearby
  // clock readings (the menu's seed) start different sequences.
  // (memcpy rather than std::bit_cast, which the web build's library lacks)
  const float single = static_cast<float>(seed);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &single, sizeof bits);
  state = (bits ^ (bits >> 24) ^ (bits << 7)) & mask24;
}

}  // namespace svc
