// How the emulated screen's pixels map onto the window's, one axis at a time:
// for every window pixel the screen pixel it shows, or two neighbours and how
// much of the second. Sharp scaling enlarges by the largest whole multiple
// that fits, nearest-neighbour, and covers the remaining factor with linear
// filtering, so every screen pixel becomes an even block whose edge to the
// next one is soft over at most the width of that remaining factor.
#pragma once

#include <cstdint>
#include <vector>

namespace svc::host {

enum class Filter {
  sharp,    // whole multiple, then linear
  nearest,  // plain nearest-neighbour: blocks of uneven sizes
};

inline constexpr std::uint32_t full_share = 256;

struct AxisMap {
  // Per window pixel: the screen pixel shown, the neighbour blended into it
  // and the neighbour's share in 1/256 (0: `first` alone).
  std::vector<std::uint16_t> first, second, share;
  // Per screen pixel: the window pixels [from, to) that show any of it.
  std::vector<int> from, to;
};

AxisMap map_axis(int screen_length, int window_length, Filter filter);

// The window pixels [from, to) that show any of the screen pixels [first, last].
struct Span {
  int from = 0, to = 0;
};
Span window_span(const AxisMap& map, int first, int last);

// `b` blended into `a` by share/256, byte by byte: right for any 32-bit pixel
// format with 8-bit channels, whatever their order.
inline std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t share) {
  const std::uint32_t keep = full_share - share;
  const std::uint32_t even = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * share) >> 8) & 0x00FF00FFu;
  const std::uint32_t odd = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * share) & 0xFF00FF00u;
  return even | odd;
}

// The same for two pixels at once, side by side in 64 bits.
inline std::uint64_t blend_pair(std::uint64_t a, std::uint64_t b, std::uint64_t share) {
  constexpr std::uint64_t lanes = 0x00FF00FF00FF00FFull;
  const std::uint64_t keep = full_share - share;
  const std::uint64_t even = (((a & lanes) * keep + (b & lanes) * share) >> 8) & lanes;
  const std::uint64_t odd = (((a >> 8) & lanes) * keep + ((b >> 8) & lanes) * share) & ~lanes;
  return even | odd;
}

}  // namespace svc::host
