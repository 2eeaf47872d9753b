// Image files: an image array's bytes behind the 7-byte header (marker 0xFD,
// segment, offset, length L).
#include <cstdio>
#include <memory>
#include <vector>

#include "formats/image_array.h"
#include "services/base/owned_file.h"
#include "services/system.h"
#include "services/system/files_internal.h"
#include "services/system/host_paths.h"

namespace svc {
namespace {

// The segment and offset words record a memory address that means nothing
// outside the running program and no reader uses; every saved file carries
// segment 0x1000, offset 0x0000.
constexpr std::uint16_t saved_segment = 0x1000;
constexpr std::uint16_t saved_offset = 0x0000;

}  // namespace

// The array is changed only when the whole file is good: a wrong marker, a
// short file or an L larger than the array fail with "Dateizugriffsmodus
// falsch" and leave it as it was. Bytes after the first L keep their contents.
void load_image_file(std::string_view path, std::span<std::int16_t> array) {
  OwnedFile file(files::open_for_reading(path));

  std::array<std::uint8_t, formats::image_file_header_bytes> header_bytes{};
  const std::size_t got = std::fread(header_bytes.data(), 1, header_bytes.size(), file.get());
  const std::optional<formats::ImageFileHeader> header =
      formats::decode_image_file_header(std::span<const std::uint8_t>(header_bytes.data(), got));
  if (!header) fail(message::bad_file_mode);
  if (header->length > array.size() * 2) fail(message::bad_file_mode);  // would not fit: nothing written

  std::vector<std::uint8_t> data(header->length);
  if (std::fread(data.data(), 1, data.size(), file.get()) != data.size()) fail(message::bad_file_mode);
  file.reset();
  formats::write_array_bytes(array, 0, data);  // an odd L sets only the low byte of the last element
}

void save_image_file(std::string_view path, std::span<const std::int16_t> array, long length) {
  if (length < 0 || length > 0xFFFF || static_cast<std::size_t>(length) > array.size() * 2)
    fail(message::illegal_call);
  if (files::device_name(path)) fail(message::device_unavailable);

  std::unique_ptr<files::OutputSink> file = files::open_replacing_file(resolve_dos_path(path));
  const auto header = formats::encode_image_file_header(
      {.segment = saved_segment, .offset = saved_offset, .length = static_cast<std::uint16_t>(length)});
  std::vector<std::uint8_t> data(static_cast<std::size_t>(length));
  formats::read_array_bytes(array, 0, data);
  file->write(std::string_view(reinterpret_cast<const char*>(header.data()), header.size()));
  file->write(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
  file->close();
}

}  // namespace svc
