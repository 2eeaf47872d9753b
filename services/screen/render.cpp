// The visible screen as palette indices, for the hosts' windows and snapshots.
#include <algorithm>
#include <cstddef>

#include "services/screen/display.h"

namespace svc {

IndexedImage render_visible_screen() {
  const Display& d = display();
  IndexedImage image;
  if (d.graphics) {
    const Page& page = d.pages[static_cast<std::size_t>(d.visible_page)];
    image.width = screen_width;
    image.height = screen_height;
    image.pixels.assign(page.begin(), page.end());
    return image;
  }
  image.width = text_columns * 8;
  image.height = text_rows * 8;
  // Starts all 0, so the loops below write only the lit glyph pixels and the background stays
  // colour 0.
  image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 0);
  for (int row = 0; row < text_rows; ++row)
    for (int column = 0; column < text_columns; ++column) {
      const TextCell& cell = d.text_screen[static_cast<std::size_t>(row * text_columns + column)];
      // Eight bytes per character, one for each pixel row: character 65 starts at byte 520, and
      // 0x80 >> gx picks its pixels from the left.
      const std::uint8_t* glyph = &font8x8[cell.character * 8];
      for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx)
          if (glyph[gy] & (0x80 >> gx))
            image.pixels[static_cast<std::size_t>((row * 8 + gy) * image.width + column * 8 + gx)] = cell.colour;
    }
  return image;
}

// The area may come from drawing on another page; copying it from the visible page then just
// rewrites pixels that already match. An empty area copies nothing.
void update_visible_screen(IndexedImage& image, const ScreenArea& area) {
  const Display& d = display();
  const bool same_size = d.graphics && image.width == screen_width && image.height == screen_height &&
                         image.pixels.size() == static_cast<std::size_t>(screen_width * screen_height);
  if (!same_size || area.whole) {
    image = render_visible_screen();
    return;
  }
  const Page& page = d.pages[static_cast<std::size_t>(d.visible_page)];
  area.for_each_part([&](const ScreenArea::Part& part) {
    const auto width = static_cast<std::size_t>(part.x1 - part.x0 + 1);
    for (int y = part.y0; y <= part.y1; ++y) {
      // One offset serves both sides because page and image have the same row width: x0 = 10 in
      // row 2 gives 650.
      const std::size_t at = static_cast<std::size_t>(y * screen_width + part.x0);
      std::copy_n(page.begin() + static_cast<std::ptrdiff_t>(at), width,
                  image.pixels.begin() + static_cast<std::ptrdiff_t>(at));
    }
  });
}

// The view owns no pixels. In graphics mode it points into the page itself, so later drawing there
// shows through it, and `rendered` is left alone; in text mode it is valid only while the pixels
// of `rendered` stay in place.
PictureView visible_screen(IndexedImage& rendered) {
  const Display& d = display();
  if (!d.graphics) {
    rendered = render_visible_screen();
    return rendered;
  }
  return {screen_width, screen_height, d.pages[static_cast<std::size_t>(d.visible_page)].data()};
}

}  // namespace svc
