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

// The first window's size: the largest exact 4:3 size (a multiple of 4x3)
// that fits, with the window manager's frame around it (frame_width left and
// right together, frame_height top and bottom), into the desktop's work
// area, the part the panels leave free; 320x240 where not even that fits.
// The sharp scaling makes even blocks of any size, so no whole multiple of
// 320x240 is needed.
Area default_window_size(int work_width, int work_height, int frame_width = 0, int frame_height = 0);

}  // namespace svc::host
