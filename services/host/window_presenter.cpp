#include "services/host/window_presenter.h"

#include <cstddef>
#include <cstdint>

namespace svc::host {

Presenter::~Presenter() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void Presenter::show(const IndexedImage& image, Scaling scaling) {
  // The text screen and graphics differ in size; the texture follows.
  if (!texture_ || image.width != texture_width_ || image.height != texture_height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, image.width,
                                 image.height);
    texture_width_ = image.width;
    texture_height_ = image.height;
  }
  if (!texture_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < image.height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
      const std::uint8_t* source = image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
      for (int x = 0; x < image.width; ++x) row[x] = 0xFF000000u | palette[source[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Area area = screen_area(width, height, image.width, image.height, scaling);
  const SDL_Rect target{area.x, area.y, area.width, area.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

}  // namespace svc::host
