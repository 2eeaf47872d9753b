// The coloured-text printer: the input is a line with in-line colour codes,
// printed from the top left corner of the graphics page as the fact sheets
// are. A code out of range is a fatal error; nothing else may happen. Only
// the first 1000 bytes are printed: a page and its scrolling, at a pace the
// fuzzer can go on with (every character is drawn on its own).
#include <algorithm>

#include "formats/marked_line.h"
#include "fuzz/targets/fuzz_support.h"
#include "services/screen.h"
#include "services/system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::use_graphics_screen();
  svc::locate(1, 1);
  try {
    formats::print_marked_line(fuzz::bytes_of(data, std::min<std::size_t>(size, 1000)));
  } catch (const svc::FatalError&) {
  }
  return 0;
}
