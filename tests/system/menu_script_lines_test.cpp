// The line keywords: the pixels a solid or dotted line sets in the
// background picture, against the stepper written out step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "state/pictures.h"
#include "system/menu_script_fixture.h"

namespace tsumugi::test {
namespace {

using Points = std::set<std::pair<int, int>>;

// The points of the line as the stepper visits them, one step at a time.
Points Stepped(int x0, int y0, int x1, int y1, bool dotted) {
  Points points;
  const auto plot = [&](int64_t x, int64_t y, int64_t step) {
    if (dotted && step % 5 != 0) return;
    if (x >= 0 && y >= 0 && x < ScreenWidth && y < ScreenHeight)
      points.insert({static_cast<int>(x), static_cast<int>(y)});
  };
  int64_t x = x0, y = y0;
  const int64_t dx = std::abs(int64_t{x1} - x0), dy = std::abs(int64_t{y1} - y0);
  const int64_t sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  int64_t step = 0;
  if (dx < dy) {
    int64_t e = -dy;
    for (; y != y1; ++step) {
      plot(x, y, step);
      y += sy;
      if (e + 2 * dx >= 0) {
        x += sx;
        e += 2 * dx - 2 * dy;
      } else {
        e += 2 * dx;
      }
    }
    plot(x, y, dotted ? step : 0);
  } else {
    int64_t e = -dx;
    for (; x != x1; ++step) {
      plot(x, y, step);
      x += sx;
      if (e + 2 * dy >= 0) {
        y += sy;
        e += 2 * dy - 2 * dx;
      } else {
        e += 2 * dy;
      }
    }
    plot(x, y, 0);  // the shallow line always ends on its end point
  }
  return points;
}

// The pixels of the background holding the colour (1, 2, 3) as R, G, B.
Points Drawn() {
  Points points;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      const size_t at = PixelOffset(x, y, ScreenWidth, ScreenHeight);
      if (BackgroundPicture[at] == 3 && BackgroundPicture[at + 1] == 2 &&
          BackgroundPicture[at + 2] == 1)
        points.insert({x, y});
    }
  return points;
}

TEST_F(MenuScriptTest, TheLinesOfTheExamples) {
  struct Case {
    const char* script;
    Points want;
  } cases[] = {
      {"%LineSprite(0,0,10,3,1,2,3);",
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}},
      {"%LineSpriteEx(0,0,10,3,1,2,3);", {{0, 0}, {5, 2}, {10, 3}}},
      // Steep: one step per row; the dotted one ends on a dot after 10 steps,
      // not after 7.
      {"%LineSprite(0,0,3,10,1,2,3);",
       {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}, {3, 10}}},
      {"%LineSpriteEx(0,0,3,10,1,2,3);", {{0, 0}, {2, 5}, {3, 10}}},
      {"%LineSpriteEx(0,0,2,7,1,2,3);", {{0, 0}, {1, 5}}},
      {"%LineSprite(5,5,5,5,1,2,3);", {{5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::fill(BackgroundPicture.begin(), BackgroundPicture.end(), 0);
    EXPECT_TRUE(RunText(c.script));
    EXPECT_EQ(Drawn(), c.want);
  }
}

TEST_F(MenuScriptTest, LinesInEveryDirectionFollowTheStepper) {
  struct Line {
    int x0, y0, x1, y1;
  } lines[] = {
      {700, 20, 3, 590},   {3, 590, 700, 20},  {400, 300, 410, 10}, {799, 599, 0, 0},
      {0, 599, 799, 0},    {-50, 40, 120, 45}, {100, 700, 160, -90}, {810, 5, 790, 600},
      {20, 20, 420, 20},   {20, 20, 20, 420},  {-100000, 100, 100000, 400},
      {100, -2147483647, 200, 2147483647},
  };
  for (bool dotted : {false, true}) {
    for (const Line& l : lines) {
      SCOPED_TRACE(::testing::Message() << l.x0 << "," << l.y0 << " " << l.x1 << "," << l.y1
                                        << (dotted ? " dotted" : ""));
      std::fill(BackgroundPicture.begin(), BackgroundPicture.end(), 0);
      (dotted ? DrawDottedSpriteLine : DrawSpriteLine)(l.x0, l.y0, l.x1, l.y1, 1, 2, 3);
      if (std::abs(int64_t{l.y1} - l.y0) < 10000000)
        EXPECT_EQ(Drawn(), Stepped(l.x0, l.y0, l.x1, l.y1, dotted));
      else
        EXPECT_FALSE(Drawn().empty());  // too long to step here, and it crosses the screen
    }
  }
}

TEST_F(MenuScriptTest, ALineFromFarOutsideSetsOnlyThePixelsOnTheScreen) {
  // From x = -2^31 + 1 to 2^31 - 1 along row 300: every pixel of the row.
  EXPECT_TRUE(RunText("%LineSprite(2147483649,300,2147483647,300,1,2,3);"));
  const Points drawn = Drawn();
  EXPECT_EQ(drawn.size(), static_cast<size_t>(ScreenWidth));
  EXPECT_EQ(drawn.begin()->second, 300);
  EXPECT_EQ(drawn.rbegin()->second, 300);
}

}  // namespace
}  // namespace tsumugi::test
