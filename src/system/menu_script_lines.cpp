// The lines of LineSprite and LineSpriteEx, drawn into the background by
// the integer line stepper: solid, or dotted on every fifth step.
//
// The stepper moves one pixel per step along the longer axis; after k steps
// the shorter axis has moved floor((2k * minor + major) / (2 * major))
// pixels, the count of the steps at which the error term reached zero. The
// points are computed from that count, and only for the steps that land
// inside the picture, so that a line whose ends lie far outside the picture
// costs no more than one across it.
#include <algorithm>
#include <cstdint>

#include "common/render_lock.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "system/menu_script_internal.h"
#include "system/menu_scripts.h"

namespace tsumugi {
namespace {

constexpr int64_t kDotSpacing = 5;

struct Colour {
  uint8_t b, g, r;
};

void Plot(int64_t x, int64_t y, Colour c) {
  if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return;
  const size_t at =
      PixelOffset(static_cast<int>(x), static_cast<int>(y), ScreenWidth, ScreenHeight);
  if (at + 3 > BackgroundPicture.size()) return;
  BackgroundPicture[at] = c.b;
  BackgroundPicture[at + 1] = c.g;
  BackgroundPicture[at + 2] = c.r;
}

// The steps k in [0, steps) whose major coordinate start + k * dir lies in
// [0, limit); false when there are none.
bool StepsInside(int64_t start, int64_t dir, int64_t steps, int64_t limit, int64_t& lo,
                 int64_t& hi) {
  if (dir > 0) {
    lo = std::max<int64_t>(0, -start);
    hi = std::min<int64_t>(steps, limit - start);
  } else {
    lo = std::max<int64_t>(0, start - (limit - 1));
    hi = std::min<int64_t>(steps, start + 1);
  }
  return lo < hi;
}

// The minor axis's move after k steps.
int64_t MinorAfter(int64_t k, int64_t major, int64_t minor) {
  const __int128 twice = static_cast<__int128>(2) * k * minor + major;
  return static_cast<int64_t>(twice / (static_cast<__int128>(2) * major));
}

void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour c, bool dotted) {
  const int64_t dx = std::abs(int64_t{x1} - x0);
  const int64_t dy = std::abs(int64_t{y1} - y0);
  const int64_t sx = x1 >= x0 ? 1 : -1;
  const int64_t sy = y1 >= y0 ? 1 : -1;
  const bool steep = dx < dy;
  // The longer axis is the one the stepper walks.
  const int64_t major = steep ? dy : dx;
  const int64_t minor = steep ? dx : dy;
  const int64_t majorStart = steep ? y0 : x0;
  const int64_t majorDir = steep ? sy : sx;
  const int64_t minorStart = steep ? x0 : y0;
  const int64_t minorDir = steep ? sx : sy;
  const int64_t majorLimit = steep ? ScreenHeight : ScreenWidth;

  RenderLockGuard lock(RenderLock);
  int64_t lo = 0;
  int64_t hi = 0;
  if (major > 0 && StepsInside(majorStart, majorDir, major, majorLimit, lo, hi)) {
    if (dotted) lo += (kDotSpacing - lo % kDotSpacing) % kDotSpacing;
    for (int64_t k = lo; k < hi; k += dotted ? kDotSpacing : 1) {
      const int64_t a = majorStart + k * majorDir;
      const int64_t b = minorStart + MinorAfter(k, major, minor) * minorDir;
      steep ? Plot(b, a, c) : Plot(a, b, c);
    }
  }
  // The end point: a dotted steep line ends on a dot only at a fifth step.
  if (!dotted || !steep || major % kDotSpacing == 0) Plot(x1, y1, c);
}

Colour ColourOf(int32_t r, int32_t g, int32_t b) {
  return {static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r)};
}

}  // namespace

void DrawSpriteLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g,
                    int32_t b) {
  DrawLine(x0, y0, x1, y1, ColourOf(r, g, b), false);
}

void DrawDottedSpriteLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t r, int32_t g,
                          int32_t b) {
  DrawLine(x0, y0, x1, y1, ColourOf(r, g, b), true);
}

}  // namespace tsumugi
