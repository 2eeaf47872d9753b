/*
 * Builds the tables for one axis that say which screen pixels a window pixel shows, and the
 * reverse. map_axis sizes them, lets the chosen filter fill the window side, then derives each
 * screen pixel's window range from that. window_span joins the ranges of neighbouring screen
 * pixels into one.
 */
#include "hosts/common/picture_scaling.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace svc::host {
namespace {

// Window pixel j shows the enlarged picture (`multiple` times the screen) at
// its centre, and linear filtering blends the two enlarged pixels around it.
void map_sharp(AxisMap& map, int screen_length, int window_length) {
  // At least 1: a window smaller than the screen would give 0, and the divisions below would fail.
  const int multiple = std::max(1, window_length / screen_length);
  const int enlarged = multiple * screen_length;
  for (int j = 0; j < window_length; ++j) {
    // Screen 320 on window 800: multiple 2, enlarged 640. Window pixel 2 lies at 2.5 * 0.8 - 0.5 =
    // 1.5, between enlarged pixels 1 and 2, so it shows screen pixels 0 and 1 with share 128.
    // Window pixel 0 comes to -0.1, which the clamp lifts to 0.
    double at = (j + 0.5) * enlarged / window_length - 0.5;
    at = std::clamp(at, 0.0, static_cast<double>(enlarged - 1));
    const int left = static_cast<int>(at);
    const int right = std::min(left + 1, enlarged - 1);
    auto share = static_cast<std::uint32_t>(std::lround((at - left) * full_share));
    int first = left / multiple, second = right / multiple;
    // A share rounded up to the full 256 means the second pixel alone, which is stored as first
    // with share 0.
    if (share == full_share) first = second;
    if (first == second || share == full_share) share = 0;
    map.first[static_cast<std::size_t>(j)] = static_cast<std::uint16_t>(first);
    map.second[static_cast<std::size_t>(j)] = static_cast<std::uint16_t>(share ? second : first);
    map.share[static_cast<std::size_t>(j)] = static_cast<std::uint16_t>(share);
  }
}

void map_nearest(AxisMap& map, int screen_length, int window_length) {
  for (int j = 0; j < window_length; ++j) {
    // The middle of window pixel j, in whole numbers: 3 screen pixels on 5 window pixels give 0,
    // 0, 1, 2, 2.
    const auto i = static_cast<std::uint16_t>(
        std::min<long long>(screen_length - 1, (2LL * j + 1) * screen_length / (2LL * window_length)));
    map.first[static_cast<std::size_t>(j)] = map.second[static_cast<std::size_t>(j)] = i;
  }
}

}  // namespace

AxisMap map_axis(int screen_length, int window_length, Filter filter) {
  AxisMap map;
  if (screen_length <= 0 || window_length <= 0) return map;
  const auto w = static_cast<std::size_t>(window_length);
  map.first.assign(w, 0);
  map.second.assign(w, 0);
  map.share.assign(w, 0);
  if (filter == Filter::sharp)
    map_sharp(map, screen_length, window_length);
  else
    map_nearest(map, screen_length, window_length);

  map.from.assign(static_cast<std::size_t>(screen_length), INT_MAX);
  map.to.assign(static_cast<std::size_t>(screen_length), INT_MIN);
  auto reaches = [&](int i, int j) {
    auto& from = map.from[static_cast<std::size_t>(i)];
    auto& to = map.to[static_cast<std::size_t>(i)];
    from = std::min(from, j);
    to = std::max(to, j + 1);
  };
  for (int j = 0; j < window_length; ++j) {
    reaches(map.first[static_cast<std::size_t>(j)], j);
    if (map.share[static_cast<std::size_t>(j)]) reaches(map.second[static_cast<std::size_t>(j)], j);
  }
  // A screen pixel that a small window leaves out reaches nothing, where it would be.
  int next = 0;
  for (int i = 0; i < screen_length; ++i) {
    auto& from = map.from[static_cast<std::size_t>(i)];
    auto& to = map.to[static_cast<std::size_t>(i)];
    if (from == INT_MAX) from = to = next;
    next = to;
  }
  return map;
}

Span window_span(const AxisMap& map, int first, int last) {
  Span span{INT_MAX, INT_MIN};
  for (int i = first; i <= last; ++i) {
    span.from = std::min(span.from, map.from[static_cast<std::size_t>(i)]);
    span.to = std::max(span.to, map.to[static_cast<std::size_t>(i)]);
  }
  // Holds when first is past last or when a small window leaves out all the pixels asked for; both
  // give 0, 0.
  if (span.from >= span.to) span = {};
  return span;
}

}  // namespace svc::host
