// Image-file loading into the menu program's 32,401-element image buffer,
// then drawing the loaded image at (0,0) as the background is drawn. A file
// that is refused leaves the buffer as it was; an image that does not fit
// the screen is refused by put_image.
#include <algorithm>
#include <array>
#include <cstdint>

#include "fuzz/targets/fuzz_support.h"
#include "services/screen.h"
#include "services/system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::use_graphics_screen();
  constexpr std::int16_t untouched = 0x5A5A;
  static std::array<std::int16_t, 32401> image_buffer;
  image_buffer.fill(untouched);

  const std::string path = fuzz::scratch_dos_folder() + "START.BGR";
  fuzz::write_file(fuzz::scratch_folder() / "START.BGR", fuzz::bytes_of(data, size));
  try {
    svc::load_image_file(path, image_buffer);
  } catch (const svc::FatalError&) {
    fuzz::require(std::all_of(image_buffer.begin(), image_buffer.end(), [](std::int16_t e) { return e == untouched; }),
                  "a refused file changed the buffer");
    return 0;
  }
  try {
    svc::put_image(0, 0, image_buffer, svc::image_replace);
  } catch (const svc::FatalError&) {
  }
  return 0;
}
