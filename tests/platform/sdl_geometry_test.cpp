// Where the canvas lies in the window, and pointer mapping through it.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_geometry.h"

namespace tsumugi {
namespace {

TEST(Letterbox, FitsAndCentresTheCanvas) {
  struct Case {
    int cw, ch, ow, oh;
    ViewRect expected;
  };
  const Case cases[] = {
      {800, 600, 800, 600, {0, 0, 800, 600}},
      {800, 600, 1920, 1080, {240, 0, 1440, 1080}},     // bars left and right
      {1280, 720, 1920, 1080, {0, 0, 1920, 1080}},      // same shape
      {1280, 720, 1280, 1024, {0, 152, 1280, 720}},     // bars above and below
      {800, 600, 1024, 768, {0, 0, 1024, 768}},
      {800, 600, 801, 600, {0, 0, 800, 600}},           // odd pixel left over
      {800, 600, 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ViewRect v = LetterboxRect(c.cw, c.ch, c.ow, c.oh);
    EXPECT_EQ(v.x, c.expected.x) << c.ow << "x" << c.oh;
    EXPECT_EQ(v.y, c.expected.y) << c.ow << "x" << c.oh;
    EXPECT_EQ(v.w, c.expected.w) << c.ow << "x" << c.oh;
    EXPECT_EQ(v.h, c.expected.h) << c.ow << "x" << c.oh;
  }
}

TEST(Letterbox, WindowPointsMapToCanvasPixels) {
  struct Case {
    int cw, ch, ow, oh;
    int wx, wy;
    int cx, cy;
  };
  const Case cases[] = {
      {800, 600, 800, 600, 123, 456, 123, 456},          // the window is the canvas
      {1280, 720, 1920, 1080, 960, 540, 640, 360},       // full screen, same shape
      {1280, 720, 1920, 1080, 1919, 1079, 1279, 719},
      {800, 600, 1920, 1080, 240, 0, 0, 0},              // left edge of the picture
      {800, 600, 1920, 1080, 239, 0, -1, 0},             // on the bar: outside
      {800, 600, 1920, 1080, 1680, 1079, 800, 599},      // right bar
      {800, 600, 800, 600, -5, 700, -5, 700},            // outside the window
  };
  for (const Case& c : cases) {
    int x = c.wx;
    int y = c.wy;
    WindowToCanvas(LetterboxRect(c.cw, c.ch, c.ow, c.oh), c.cw, c.ch, x, y);
    EXPECT_EQ(x, c.cx) << c.wx << "," << c.wy;
    EXPECT_EQ(y, c.cy) << c.wx << "," << c.wy;
  }
}

TEST(Letterbox, CanvasPixelsMapIntoThemselves) {
  const int sizes[][4] = {{800, 600, 800, 600}, {800, 600, 1920, 1080}, {1280, 720, 1920, 1080},
                          {1280, 720, 2560, 1600}};
  for (const auto& s : sizes) {
    const ViewRect view = LetterboxRect(s[0], s[1], s[2], s[3]);
    for (int cx = 0; cx < s[0]; cx += 7) {
      int x = cx;
      int y = cx % s[1];
      const int cy = y;
      CanvasToWindow(view, s[0], s[1], x, y);
      WindowToCanvas(view, s[0], s[1], x, y);
      ASSERT_EQ(x, cx) << s[2] << "x" << s[3];
      ASSERT_EQ(y, cy) << s[2] << "x" << s[3];
    }
  }
}

}  // namespace
}  // namespace tsumugi
