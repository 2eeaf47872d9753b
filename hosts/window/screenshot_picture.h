// The picture F12 saves: the emulated screen enlarged for worksheets and
// slides, in the 4:3 shape the window shows, every screen pixel an even
// block of pixels, still in the 16 colours.
#pragma once

#include "services/screen/display.h"

namespace svc::host {

// How many pixels of the saved picture show one pixel of the screen.
struct ScreenshotBlock {
  int width = 0, height = 0;
};

// 5x6 for the 320x200 graphics screen, which makes it 1600x1200; the text
// screen's pixels (640x200) are half as wide, so its blocks are 5x12 and
// the picture 3200x2400.
ScreenshotBlock screenshot_block(const IndexedImage& screen);

IndexedImage screenshot_picture(const IndexedImage& screen);

}  // namespace svc::host
