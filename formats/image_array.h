// Image arrays and image files: the byte layout only, no screen.
//
// An image array is a rectangle of the four-plane 16-colour mode held in
// 16-bit elements. As bytes (element k holds byte 2k low, byte 2k+1 high):
// bytes 0-1 the width w, bytes 2-3 the height h, then h rows, top first, each
// four plane slices (plane 0 first) of ceil(w/8) bytes, bit 7 of a slice's
// first byte the leftmost pixel. A pixel's colour is plane0 + 2*plane1 +
// 4*plane2 + 8*plane3. An image file is such an array's bytes behind a
// 7-byte header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace formats {

// Bytes of one plane slice of a row w pixels wide.
constexpr std::size_t slice_bytes(std::size_t width) { return (width + 7) / 8; }
// Bytes of a whole image array of w x h pixels, header words included.
constexpr std::size_t image_array_bytes(std::size_t width, std::size_t height) {
  return 4 + height * 4 * slice_bytes(width);
}
// Elements needed to hold that many bytes.
constexpr std::size_t elements_for_bytes(std::size_t bytes) { return (bytes + 1) / 2; }

// Byte k of an array (k must lie inside it).
std::uint8_t array_byte(std::span<const std::int16_t> array, std::size_t k);
void set_array_byte(std::span<std::int16_t> array, std::size_t k, std::uint8_t value);
// Bytes from byte offset on, as many as fit into `bytes` (the caller checks the size).
void read_array_bytes(std::span<const std::int16_t> array, std::size_t offset, std::span<std::uint8_t> bytes);
void write_array_bytes(std::span<std::int16_t> array, std::size_t offset, std::span<const std::uint8_t> bytes);

struct ImageSize {
  std::size_t width = 0;
  std::size_t height = 0;
};
// Width and height from elements 0 and 1 (unsigned); nullopt if the array has
// fewer than two elements.
std::optional<ImageSize> image_size(std::span<const std::int16_t> array);
// Writes the width and height words.
void set_image_size(std::span<std::int16_t> array, ImageSize size);

// Row r of an image of the given width, from colour indices (0..15, one per
// pixel) into its four plane slices; padding bits become 0. The array must
// hold image_array_bytes(width, r + 1) bytes.
void pack_row(std::span<const std::uint8_t> colours, std::size_t row, std::span<std::int16_t> array);
// The same in the other direction: colours.size() is the width.
void unpack_row(std::span<const std::int16_t> array, std::size_t row, std::span<std::uint8_t> colours);

// ---- Image file header ------------------------------------------------------

inline constexpr std::uint8_t image_file_marker = 0xFD;
inline constexpr std::size_t image_file_header_bytes = 7;

struct ImageFileHeader {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  std::uint16_t length = 0;  // data bytes after the header
};

std::array<std::uint8_t, image_file_header_bytes> encode_image_file_header(const ImageFileHeader& header);
// nullopt for fewer than 7 bytes or a first byte other than the marker.
std::optional<ImageFileHeader> decode_image_file_header(std::span<const std::uint8_t> bytes);

}  // namespace formats
