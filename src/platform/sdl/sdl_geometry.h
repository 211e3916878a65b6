// Where the canvas the engine draws in (the back buffer) lies in the window:
// scaled to fit, centred, with black bars on the longer sides. The same
// rectangle maps pointer positions back to canvas pixels.
#pragma once

namespace tsumugi {

struct ViewRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The largest rectangle of the canvas's shape inside outW x outH, centred.
ViewRect LetterboxRect(int canvasW, int canvasH, int outW, int outH);

// A window point to the canvas pixel under it (rounded down; points on the
// bars map outside 0..canvas-1, as a pointer outside the client area did).
void WindowToCanvas(const ViewRect& view, int canvasW, int canvasH, int& x, int& y);
// A canvas pixel to a window point inside it (its centre when enlarged).
void CanvasToWindow(const ViewRect& view, int canvasW, int canvasH, int& x, int& y);

}  // namespace tsumugi
