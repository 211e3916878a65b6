/*
 * Checks the conversions between window and game coordinates in both directions, with the
 * presenter unscaled and scaled. Each case sets the global PresenterState, passes a point by
 * reference and compares the changed point with its table row. Unscaled points come through as
 * they are; scaled, the 800x600 picture is drawn 1.2 times as large, starting 160 pixels from the
 * left.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/presentation.h"

namespace tsumugi {
namespace {

// Shared by both directions. For GameToWindow, x and y are the game point, gameX and gameY hold
// the window point expected, and inside is not read.
struct CoordCase {
  bool scaled;
  int x, y;
  bool inside;
  int gameX, gameY;  // the values afterwards
};

// Test names must be unique within a suite and free of signs, so two rows may not share scaling
// and point, and a negative coordinate would not fit.
std::string CaseName(const CoordCase& c) {
  return std::string(c.scaled ? "Scaled" : "Unscaled") + "X" + std::to_string(c.x) + "Y" +
         std::to_string(c.y);
}

class WindowToGame : public ::testing::TestWithParam<CoordCase> {};

// A point outside must return false and keep its values, as 159 and 1121 do.
TEST_P(WindowToGame, MapsOnlyInsideTheScaledPicture) {
  const CoordCase c = GetParam();
  PresenterState = c.scaled ? kScaledPresenterState : kUnscaledPresenterState;
  int x = c.x;
  int y = c.y;
  EXPECT_EQ(WindowToGameCoords(x, y), c.inside);
  EXPECT_EQ(x, c.gameX);
  EXPECT_EQ(y, c.gameY);
}

// Scaled x 640 is (640 - 160) / 1.2 = 400, which truncates to 399.
INSTANTIATE_TEST_SUITE_P(
    Points, WindowToGame,
    ::testing::Values(CoordCase{false, 0, 0, true, 0, 0}, CoordCase{false, 799, 599, true, 799, 599},
                      CoordCase{false, 1200, 700, true, 1200, 700},
                      CoordCase{true, 159, 300, false, 159, 300},
                      CoordCase{true, 160, 0, true, 0, 0},
                      CoordCase{true, 640, 360, true, 399, 299},
                      CoordCase{true, 1120, 719, true, 799, 599},
                      CoordCase{true, 1121, 300, false, 1121, 300},
                      // The factor is just under 1/1.2, and the results are truncated.
                      CoordCase{true, 400, 720, true, 199, 599}),
    [](const auto& info) { return CaseName(info.param); });

class GameToWindow : public ::testing::TestWithParam<CoordCase> {};

TEST_P(GameToWindow, PlacesGamePointsInTheWindow) {
  const CoordCase c = GetParam();
  PresenterState = c.scaled ? kScaledPresenterState : kUnscaledPresenterState;
  int x = c.x;
  int y = c.y;
  EXPECT_TRUE(GameToWindowCoords(x, y));
  EXPECT_EQ(x, c.gameX);
  EXPECT_EQ(y, c.gameY);
}

// Truncated as well: 799 * 1.2 + 160 = 1118.8 gives 1118.
INSTANTIATE_TEST_SUITE_P(Points, GameToWindow,
                         ::testing::Values(CoordCase{false, 799, 599, true, 799, 599},
                                           CoordCase{true, 0, 0, true, 160, 0},
                                           CoordCase{true, 799, 599, true, 1118, 718},
                                           CoordCase{true, 400, 300, true, 640, 360}),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
}  // namespace tsumugi
