/*
 * Works out in whole numbers where the picture lies in the window and how large a first window is.
 * Nothing is kept between calls; the presenter takes its area from here.
 */
#include "hosts/window/window_layout.h"

#include <algorithm>
#include <string_view>

namespace svc::host {
namespace {

constexpr int smallest_window_step = 80;  // 320x240

}  // namespace

Scaling scaling_named(const char* name) {
  // A string_view must not be built from null, so null counts as empty text and ends at aspect.
  const std::string_view value = name ? name : "";
  if (value == "integer") return Scaling::integer;
  if (value == "nearest") return Scaling::nearest;
  return Scaling::aspect;
}

Area screen_area(int output_width, int output_height, int image_width, int image_height, Scaling scaling) {
  Area area;
  // The empty area also keeps zero out of the divisions below.
  if (output_width <= 0 || output_height <= 0 || image_width <= 0 || image_height <= 0) return area;
  if (scaling != Scaling::integer) {
    // Cross-multiplied to stay in integers: 1920x1080 gives 5760 > 4320, so height limits and the
    // area is 1440x1080 at x 240.
    if (output_width * 3 > output_height * 4) {
      area.height = output_height;
      area.width = output_height * 4 / 3;
    } else {
      area.width = output_width;
      area.height = output_width * 3 / 4;
    }
  } else {
    // 640x200 has pixels twice as tall as wide; count it as 640x400.
    const int base_width = image_width;
    const int base_height = image_width > 2 * image_height ? 2 * image_height : image_height;
    // At least 1, so in a smaller window the area overhangs and x or y turns negative; the
    // presenter clips it.
    const int factor = std::max(1, std::min(output_width / base_width, output_height / base_height));
    area.width = base_width * factor;
    area.height = base_height * factor;
  }
  area.x = (output_width - area.width) / 2;
  area.y = (output_height - area.height) / 2;
  return area;
}

Area default_window_size(int work_width, int work_height, int frame_width, int frame_height) {
  const int inside_width = work_width - std::max(0, frame_width);
  const int inside_height = work_height - std::max(0, frame_height);
  // In steps of 4x3, so the picture fills it without a line of black.
  const int step = std::max(smallest_window_step, std::min(inside_width / 4, inside_height / 3));
  return {0, 0, 4 * step, 3 * step};
}

}  // namespace svc::host
