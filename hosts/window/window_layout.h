// Where the emulated screen goes inside the window.
#pragma once

namespace svc::host {

enum class Scaling {
  aspect,   // as large as fits, in the 4:3 shape of the PC's monitor, letterboxed, sharp
  nearest,  // the same area, plain nearest-neighbour (uneven pixels)
  integer,  // whole multiples with square pixels (the text screen's cells twice as tall)
};

// ORVELANT_SCALE's value ("aspect", "nearest", "integer"); aspect for anything else.
Scaling scaling_named(const char* name);

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Area&) const = default;
};

// The area of a window of output_width x output_height pixels that shows an
// image of image_width x image_height (320x200 graphics or the 640x200 text screen).
Area screen_area(int output_width, int output_height, int image_width, int image_height, Scaling scaling);

// The default window size: the largest whole multiple of 320x240 that fits
// into 80% of the desktop (at least 320x240).
Area default_window_size(int desktop_width, int desktop_height);

}  // namespace svc::host
