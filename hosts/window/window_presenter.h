// Presenting: the emulated screen scaled into the window's own surface, black
// around it. Only what differs from the picture shown last is scaled and
// sent to the display, which for a waiting program is a small part or nothing:
// only the parts the program drew on are compared, with the screen itself.
// Small parts drawn again and again (the main screen's shimmering frame) are
// kept as last shown apart from the rest, close together, so that comparing
// them at every tick reads a few hundred bytes and not a row of the whole
// picture for each of their rows.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/common/picture_changes.h"
#include "hosts/common/picture_scaling.h"
#include "hosts/window/window_layout.h"
#include "services/screen/display.h"

namespace svc::host {

class Presenter {
 public:
  Presenter(SDL_Window* window, Scaling scaling);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  enum class Shown { sent, unchanged, failed };
  // Draws what differs from the last picture into the window and sends it:
  // the picture differs from it at most in `changed`, where alone it is
  // compared. Failed when the window's surface could not be had or drawn
  // into (the picture is then still to be shown).
  Shown show(PictureView image, const ScreenArea& changed);
  // The size of the picture last drawn.
  int width() const { return shown_.width; }
  int height() const { return shown_.height; }
  // The next show draws and sends the whole window (it was resized or exposed).
  void redraw_all() { whole_ = true; }

 private:
  // The tables for this surface and picture size: sent when they are ready,
  // unchanged when the window is too small to show anything.
  Shown fit(SDL_Surface* surface, PictureView image);
  const std::uint32_t* scaled_row(int y, Span columns);
  const std::uint8_t* screen_row(int y) const;
  bool same_screen_rows(int a, int b, Span columns) const;
  void draw_rows(SDL_Surface* target, Span rows, Span columns);
  // Where the screen differs from what the window shows in a part it was
  // drawn on, appended to `boxes`; the part is then taken as shown.
  void compare_part(PictureView image, const Box& part, std::vector<Box>& boxes);
  struct RecentPart {
    Box box;
    std::size_t at = 0;  // where its pixels start in recent_pixels_
  };
  RecentPart* recent_part(const Box& box);
  // The part's pixels into every recent part it overlaps.
  void refresh_recent(PictureView image, const Box& part);
  // The recent parts that overlap `within` into the picture kept.
  void settle_recent(const Box& within);
  // All of them into it, which is then whole again, and none kept apart.
  void forget_recent();
  void forget_oldest_recent();

  SDL_Window* window_;
  Scaling scaling_;
  bool whole_ = true;
  IndexedImage shown_;              // the picture last drawn, but where a recent part holds it
  PictureView source_;              // the screen being drawn, which the window's pixels are scaled from
  std::vector<RecentPart> recent_;
  std::vector<std::uint8_t> recent_pixels_;
  std::vector<SDL_Rect> changed_;   // where the window changed, kept for its capacity
  SDL_Surface* surface_ = nullptr;  // the window surface the tables are for
  int surface_width_ = 0, surface_height_ = 0;
  SDL_Surface* shadow_ = nullptr;  // 32-bit stand-in for a window surface of another depth
  Area area_;                      // where the picture goes in the window
  AxisMap columns_, rows_;
  std::vector<int> column_run_ends_;  // per window column: the end of its run showing one screen pixel alone
  std::array<std::uint32_t, 16> colours_{};  // the palette in the target's pixel format
  struct ScaledRow {
    int y = -1;                         // the screen row, -1 for none
    std::vector<std::uint32_t> pixels;  // scaled to the area's width
  };
  std::array<ScaledRow, 2> scaled_;  // the two screen rows scaled last
  int next_scaled_ = 0;              // the one to scale into next
};

}  // namespace svc::host
