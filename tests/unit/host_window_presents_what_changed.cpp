// What the window shows after each present: whatever was drawn before, in
// whatever order, each of its pixels is the screen's scaled as the axes' maps
// say, and a present that would change nothing sends nothing. The parts
// drawn again and again (the main screen's shimmering frame) are kept apart
// from the rest of the picture shown last, so this covers them being drawn
// again, overlapping each other, pushed out by others and brought back into
// the rest when all of the screen is compared. SDL's dummy video driver keeps
// the window surfaces in memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "hosts/common/picture_scaling.h"
#include "hosts/window/window_layout.h"
#include "hosts/window/window_presenter.h"
#include "tests/unit/screen_fixture.h"

namespace svc::host {
namespace {

using screen_test::GraphicsScreen;

class Presenting : public GraphicsScreen {
 protected:
  void SetUp() override {
    GraphicsScreen::SetUp();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();

  }
  void TearDown() override {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GraphicsScreen::TearDown();
  }

  // Whether the window shows the screen: each window pixel worked out on its
  // own from the axes' maps, black around the picture.
  bool shows(PictureView screen) const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const Area area = screen_area(surface->w, surface->h, screen.width, screen.height, Scaling::aspect);
    const AxisMap columns = map_axis(screen.width, area.width, Filter::sharp);
    const AxisMap rows = map_axis(screen.height, area.height, Filter::sharp);
    const auto colour = [&](int x, int y) {
      const std::uint32_t rgb = palette[screen.pixels[y * screen.width + x] & 15];
      return SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                        static_cast<Uint8>(rgb));
    };
    const auto across = [&](int y, std::size_t c) {
      const std::uint32_t a = colour(columns.first[c], y);
      return columns.share[c] ? blend(a, colour(columns.second[c], y), columns.share[c]) : a;
    };
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        std::uint32_t expected = SDL_MapRGB(surface->format, 0, 0, 0);
        const int c = x - area.x, r = y - area.y;
        if (c >= 0 && c < area.width && r >= 0 && r < area.height) {
          const auto cu = static_cast<std::size_t>(c), ru = static_cast<std::size_t>(r);
          const std::uint32_t a = across(rows.first[ru], cu);
          expected = rows.share[ru] ? blend(a, across(rows.second[ru], cu), rows.share[ru]) : a;
        }
        const std::uint32_t got = static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
        if (got != expected) {
          ADD_FAILURE() << "window pixel " << x << "," << y << " is " << std::hex << got << ", not " << expected;
          return false;
        }
      }
    return true;
  }

  void shows_the_screen_at_every_step();

  SDL_Window* window_ = nullptr;
};

// In a window three times as wide as the screen, whose columns show one
// screen pixel each, and in one where they blend as the rows do.
TEST_F(Presenting, TheWindowShowsTheScreenAsIfDrawnWhole) {
  for (const auto& [width, height] : {std::pair{960, 720}, std::pair{1001, 751}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    reset_display();
    set_graphics_mode();
    if (window_) SDL_DestroyWindow(window_);
    window_ = SDL_CreateWindow("presenting", 0, 0, width, height, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_GetWindowSurface(window_)->format->BytesPerPixel, 4);
    shows_the_screen_at_every_step();
  }
}

void Presenting::shows_the_screen_at_every_step() {
  Presenter presenter(window_, Scaling::aspect);
  IndexedImage text;
  const auto frame = [](int colour) { return [colour] { draw_line(18, 15, 102, 66, colour, Shape::box); }; };
  const struct {
    const char* name;
    std::function<void()> draw;
    bool sends;
  } steps[] = {
      {"the first picture", [] { draw_line(0, 0, 319, 199, 1, Shape::filled_box); }, true},
      {"a frame", frame(15), true},
      {"the frame in another colour", frame(8), true},
      {"and another", frame(7), true},
      {"the frame in the same colour", frame(7), false},
      {"a line on the frame's top in its colour", [] { draw_line(30, 15, 60, 15, 7); }, false},
      {"two frames elsewhere, as many sides as are kept apart",
       [] {
         draw_line(200, 100, 220, 120, 5, Shape::box);
         draw_line(230, 100, 250, 120, 6, Shape::box);
       },
       true},
      {"the first frame in the colour it shows", frame(7), false},
      {"a frame over its corner", [] { draw_line(102, 60, 150, 90, 14, Shape::box); }, true},
      {"the first frame again", frame(15), true},
      {"a pixel on both frames' corner", [] { set_pixel(102, 66, 4); }, true},
      {"more frames than are kept apart",
       [] {
         for (int i = 0; i < 5; ++i) draw_line(200 + 10 * i, 150, 205 + 10 * i, 160, 2 + i, Shape::box);
       },
       true},
      {"the first frame once more", frame(8), true},
      {"all of the screen compared, nothing changed", [] { set_pages(0, 0); }, false},
      {"the frame after that", frame(15), true},
      {"a page of its own shown", [] {
         copy_page(0, 1);
         set_pages(1, 1);
         draw_line(18, 15, 102, 66, 9, Shape::box);
       },
       true},
      {"back to the first page, the frame on it as it was", [] { set_pages(0, 0); }, true},
      {"all of it in one colour", [] { draw_line(0, 0, 319, 199, 3, Shape::filled_box); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.draw();
    const Presenter::Shown shown = presenter.show(visible_screen(text), take_changed_area());
    EXPECT_EQ(shown, step.sends ? Presenter::Shown::sent : Presenter::Shown::unchanged);
    EXPECT_TRUE(shows(visible_screen(text)));
  }
}

}  // namespace
}  // namespace svc::host
