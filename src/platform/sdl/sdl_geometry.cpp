/*
 * Fits the canvas into the output as a centred rectangle, then converts points either way through
 * it. Products are widened to 64 bits before each division.
 */
#include "platform/sdl/sdl_geometry.h"

#include <cstdint>

namespace tsumugi {
namespace {

// C++ division truncates toward zero, so -1 / 2 gives 0; stepping down to -1 keeps a point just
// left of the view off canvas column 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

ViewRect LetterboxRect(int canvasW, int canvasH, int outW, int outH) {
  if (canvasW <= 0 || canvasH <= 0 || outW <= 0 || outH <= 0) return {0, 0, outW, outH};
  ViewRect view;
  // Compare outW/canvasW with outH/canvasH without rounding.
  if (static_cast<int64_t>(outW) * canvasH <= static_cast<int64_t>(outH) * canvasW) {
    view.w = outW;
    view.h = static_cast<int>(static_cast<int64_t>(canvasH) * outW / canvasW);
  } else {
    view.h = outH;
    view.w = static_cast<int>(static_cast<int64_t>(canvasW) * outH / canvasH);
  }
  // A very flat canvas rounds to nothing: 1000 x 1 in 100 x 100 gives height 0.
  if (view.w < 1) view.w = 1;
  if (view.h < 1) view.h = 1;
  view.x = (outW - view.w) / 2;
  view.y = (outH - view.h) / 2;
  return view;
}

void WindowToCanvas(const ViewRect& view, int canvasW, int canvasH, int& x, int& y) {
  if (view.w <= 0 || view.h <= 0) return;
  x = static_cast<int>(FloorDiv(static_cast<int64_t>(x - view.x) * canvasW, view.w));
  y = static_cast<int>(FloorDiv(static_cast<int64_t>(y - view.y) * canvasH, view.h));
}

void CanvasToWindow(const ViewRect& view, int canvasW, int canvasH, int& x, int& y) {
  if (canvasW <= 0 || canvasH <= 0) return;
  // Half the view is added to reach the pixel's centre: canvas 800, view 1600, x 3 gives (4800 +
  // 800) / 800 = 7.
  x = view.x + static_cast<int>(FloorDiv(static_cast<int64_t>(x) * view.w + view.w / 2, canvasW));
  y = view.y + static_cast<int>(FloorDiv(static_cast<int64_t>(y) * view.h + view.h / 2, canvasH));
}

}  // namespace tsumugi
