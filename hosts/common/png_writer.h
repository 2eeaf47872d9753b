// Screen images as PNG files in the 16 colours of the PC palette.
#pragma once

#include <filesystem>

#include "services/screen/display.h"

namespace svc::host {

// A palette PNG, one image pixel per screen pixel; false when it cannot be written.
bool write_png(const std::filesystem::path& path, const IndexedImage& image);

}  // namespace svc::host
