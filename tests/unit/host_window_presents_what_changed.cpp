// What the window shows after each present: whatever was drawn before, in
// whatever order, its pixels are those of a window drawn whole from the same
// screen, and a present that would change nothing sends nothing. The parts
// drawn again and again (the main screen's shimmering frame) are kept apart
// from the rest of the picture shown last, so this covers them being drawn
// again, overlapping each other, pushed out by others and brought back into
// the rest when all of the screen is compared. SDL's dummy video driver keeps
// the window surfaces in memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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
    for (SDL_Window*& window : windows_) {
      window = SDL_CreateWindow("presenting", 0, 0, 960, 720, 0);
      ASSERT_NE(window, nullptr) << SDL_GetError();
    }
  }
  void TearDown() override {
    for (SDL_Window* window : windows_) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GraphicsScreen::TearDown();
  }

  // Whether the two windows' pixels are the same.
  bool alike() const {
    const SDL_Surface* a = SDL_GetWindowSurface(windows_[0]);
    const SDL_Surface* b = SDL_GetWindowSurface(windows_[1]);
    for (int y = 0; y < a->h; ++y)
      if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                      static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
        return false;
    return true;
  }

  SDL_Window* windows_[2] = {};
};

TEST_F(Presenting, TheWindowShowsTheScreenAsIfDrawnWhole) {
  Presenter presenter(windows_[0], Scaling::aspect);
  Presenter whole(windows_[1], Scaling::aspect);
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
    whole.redraw_all();
    ASSERT_EQ(whole.show(visible_screen(text), ScreenArea{true}), Presenter::Shown::sent);
    EXPECT_TRUE(alike());
  }
}

}  // namespace
}  // namespace svc::host
