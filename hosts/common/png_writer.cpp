/*
 * Writes an indexed screen image through libpng's simplified interface, with the 16 palette
 * colours as the file's colour map.
 */
#include "hosts/common/png_writer.h"

#include <png.h>

#include <array>

namespace svc::host {

bool write_png(const std::filesystem::path& path, const IndexedImage& image) {
  // libpng is given no buffer length, so with fewer pixels than width times height it would read
  // past the end.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return false;
  std::array<png_byte, 16 * 3> colour_map{};
  for (std::size_t c = 0; c < 16; ++c) {
    // Red, green, blue, one byte each: a colour 0xAA5500 gives AA, 55, 00.
    colour_map[3 * c] = static_cast<png_byte>(palette[c] >> 16);
    colour_map[3 * c + 1] = static_cast<png_byte>(palette[c] >> 8);
    colour_map[3 * c + 2] = static_cast<png_byte>(palette[c]);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = 16;
  // Indices above 15 never occur; they would make libpng refuse the image.
  const bool written = png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), image.width,
                                               colour_map.data()) != 0;
  png_image_free(&png);
  return written;
}

}  // namespace svc::host
