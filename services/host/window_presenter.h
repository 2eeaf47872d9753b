// Draws the emulated screen into an SDL renderer: palette to 32-bit pixels in
// a streaming texture, scaled into its area of the window, black around it.
#pragma once

#include <SDL.h>

#include "services/host/window_layout.h"
#include "services/screen/display.h"

namespace svc::host {

class Presenter {
 public:
  explicit Presenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  void show(const IndexedImage& image, Scaling scaling);

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
};

}  // namespace svc::host
