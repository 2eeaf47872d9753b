// The window's icon: the program's icon at 64 pixels, as make_icon draws it
// for the desktop.
#pragma once

#include "services/screen/display.h"

struct SDL_Window;

namespace svc::host {

IndexedImage window_icon_image();

void show_window_icon(SDL_Window* window);

}  // namespace svc::host
