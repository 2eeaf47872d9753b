// A fresh display for each screen test, and small helpers to look at it.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>

#include "services/screen.h"
#include "services/screen/display.h"
#include "services/system.h"

namespace screen_test {

inline const svc::Page& active() { return svc::display().pages[static_cast<std::size_t>(svc::display().active_page)]; }

inline int pixel(int x, int y) { return active()[static_cast<std::size_t>(y * svc::screen_width + x)]; }

inline void fill_page(std::uint8_t colour) {
  auto& d = svc::display();
  d.pages[static_cast<std::size_t>(d.active_page)].fill(colour);
}

// Lit (non-zero) pixels of the active page and their bounding box.
struct LitArea {
  int count = 0;
  int left = svc::screen_width, top = svc::screen_height, right = -1, bottom = -1;
};

inline LitArea lit_area(const std::function<bool(int)>& lit = [](int c) { return c != 0; }) {
  LitArea a;
  for (int y = 0; y < svc::screen_height; ++y)
    for (int x = 0; x < svc::screen_width; ++x)
      if (lit(pixel(x, y))) {
        ++a.count;
        a.left = std::min(a.left, x);
        a.right = std::max(a.right, x);
        a.top = std::min(a.top, y);
        a.bottom = std::max(a.bottom, y);
      }
  return a;
}

// A test name from a case's description: letters and digits, the rest '_'.
inline std::string case_name(const char* description) {
  std::string name;
  for (const char* p = description; *p; ++p)
    name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
  return name;
}

class GraphicsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    svc::reset_display();
    svc::set_graphics_mode();
  }
  void TearDown() override { svc::reset_display(); }
};

class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override { svc::reset_display(); }
  void TearDown() override { svc::reset_display(); }
};

}  // namespace screen_test
