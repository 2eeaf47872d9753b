/*
 * Translates between 16-bit image arrays, their bytes and rows of colour indices, and codes the
 * header of image files. Rows go through array_byte and set_array_byte, which pick bytes by
 * shifting, so the layout does not depend on the machine's byte order. Packing and unpacking take
 * the width from the colour span, so it must be the same for every row of an image. Array bounds
 * are mostly the caller's duty.
 */
#include "formats/image_array.h"

namespace formats {

// Byte 5 is the high half of element 2: if that holds 0x1234, the result is 0x12, and byte 4 is
// 0x34.
std::uint8_t array_byte(std::span<const std::int16_t> array, std::size_t k) {
  auto word = static_cast<std::uint16_t>(array[k / 2]);
  return static_cast<std::uint8_t>(k % 2 == 0 ? word & 0xFF : word >> 8);
}

// The other half of the element is kept: 0xAB written to the odd byte of 0x1234 leaves 0xAB34.
void set_array_byte(std::span<std::int16_t> array, std::size_t k, std::uint8_t value) {
  auto word = static_cast<std::uint16_t>(array[k / 2]);
  if (k % 2 == 0)
    word = static_cast<std::uint16_t>((word & 0xFF00) | value);
  else
    word = static_cast<std::uint16_t>((word & 0x00FF) | (value << 8));
  array[k / 2] = static_cast<std::int16_t>(word);
}

void read_array_bytes(std::span<const std::int16_t> array, std::size_t offset, std::span<std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = array_byte(array, offset + i);
}

void write_array_bytes(std::span<std::int16_t> array, std::size_t offset, std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) set_array_byte(array, offset + i, bytes[i]);
}

std::optional<ImageSize> image_size(std::span<const std::int16_t> array) {
  if (array.size() < 2) return std::nullopt;
  // Going through unsigned makes an element of -1 a width of 65535. The size is not compared with
  // the array's length.
  return ImageSize{static_cast<std::uint16_t>(array[0]), static_cast<std::uint16_t>(array[1])};
}

void set_image_size(std::span<std::int16_t> array, ImageSize size) {
  // Only the low 16 bits of each dimension are stored.
  array[0] = static_cast<std::int16_t>(static_cast<std::uint16_t>(size.width));
  array[1] = static_cast<std::int16_t>(static_cast<std::uint16_t>(size.height));
}

void pack_row(std::span<const std::uint8_t> colours, std::size_t row, std::span<std::int16_t> array) {
  const std::size_t slice = slice_bytes(colours.size());
  // At width 10 a slice has 2 bytes, so row 2 starts at 4 + 2*4*2 = 20 and its plane 1 at 22.
  const std::size_t start = image_array_bytes(colours.size(), row);  // the header and the rows above
  for (std::size_t plane = 0; plane < 4; ++plane) {
    std::size_t base = start + plane * slice;
    for (std::size_t b = 0; b < slice; ++b) {
      std::uint8_t byte = 0;
      for (std::size_t bit = 0; bit < 8; ++bit) {
        std::size_t x = b * 8 + bit;
        // Pixel 9 is bit 1 of byte 1, mask 0x40; colour 5 sets it in planes 0 and 2. The width
        // test comes first, so padding never reads past the colours.
        if (x < colours.size() && (colours[x] >> plane) & 1) byte = static_cast<std::uint8_t>(byte | (0x80 >> bit));
      }
      set_array_byte(array, base + b, byte);
    }
  }
}

void unpack_row(std::span<const std::int16_t> array, std::size_t row, std::span<std::uint8_t> colours) {
  const std::size_t slice = slice_bytes(colours.size());
  const std::size_t start = image_array_bytes(colours.size(), row);  // the header and the rows above
  // The planes are ORed in one by one, so old colours would otherwise show through.
  for (auto& c : colours) c = 0;
  for (std::size_t plane = 0; plane < 4; ++plane) {
    std::size_t base = start + plane * slice;
    for (std::size_t x = 0; x < colours.size(); ++x) {
      std::uint8_t byte = array_byte(array, base + x / 8);
      if (byte & (0x80 >> (x % 8))) colours[x] = static_cast<std::uint8_t>(colours[x] | (1u << plane));
    }
  }
}

std::array<std::uint8_t, image_file_header_bytes> encode_image_file_header(const ImageFileHeader& header) {
  // Words go low byte first: a length of 0x0102 is written as 02 01.
  return {image_file_marker,
          static_cast<std::uint8_t>(header.segment & 0xFF),
          static_cast<std::uint8_t>(header.segment >> 8),
          static_cast<std::uint8_t>(header.offset & 0xFF),
          static_cast<std::uint8_t>(header.offset >> 8),
          static_cast<std::uint8_t>(header.length & 0xFF),
          static_cast<std::uint8_t>(header.length >> 8)};
}

std::optional<ImageFileHeader> decode_image_file_header(std::span<const std::uint8_t> bytes) {
  // The size test comes first, so an empty span is never indexed. Bytes after the seventh are
  // ignored, and the length is not checked against them.
  if (bytes.size() < image_file_header_bytes || bytes[0] != image_file_marker) return std::nullopt;
  auto word = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
  return ImageFileHeader{word(1), word(3), word(5)};
}

}  // namespace formats
