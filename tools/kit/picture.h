// Pictures for fixtures: simple recipes (gradients, rectangles, circles,
// checkerboards), the Rle24Picture and Rle32Picture encoders, and raw-frame
// archives.
//
// Pictures are kept in the game's buffer order: 3 bytes per pixel (blue,
// green, red), rows from the bottom of the picture upward. Coordinates given
// to the recipes count y down from the top, as on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace tsumugi::kit {

struct Bgr {
  uint8_t b = 0;
  uint8_t g = 0;
  uint8_t r = 0;
  bool operator==(const Bgr&) const = default;
};

struct Picture {
  Picture() = default;
  Picture(int width, int height, Bgr fill = {}, uint8_t alphaFill = 255);

  int width = 0;
  int height = 0;
  Bytes bgr;    // width * height * 3, bottom row first
  Bytes alpha;  // width * height, one byte per pixel, bottom row first

  // Index of the pixel at (x, y), y counted from the top.
  size_t PixelIndex(int x, int y) const;
  void Set(int x, int y, Bgr colour, uint8_t a = 255);
  Bgr At(int x, int y) const;
  uint8_t AlphaAt(int x, int y) const;
  // The engine's mask layout: each pixel's alpha in all three bytes.
  Bytes MaskBytes() const;
};

enum class GradientDirection { TopToBottom, LeftToRight, Diagonal };

// A gradient from `from` to `to` quantised to `steps` levels (steps >= 2), so
// that it holds runs of equal pixels as drawn pictures do.
Picture Gradient(int width, int height, Bgr from, Bgr to, GradientDirection direction,
                 int steps);
Picture Checkerboard(int width, int height, int cell, Bgr first, Bgr second);
// Clipped to the picture.
void FillRect(Picture& picture, int x, int y, int w, int h, Bgr colour, uint8_t a = 255);
void FillCircle(Picture& picture, int cx, int cy, int radius, Bgr colour, uint8_t a = 255);
// An ellipse whose alpha falls from 255 inside to 0 over its outer `edge`
// pixels (a soft, partly transparent rim, as drawn characters have), laid
// over what is there: over a transparent pixel its own colour, else the two
// colours mixed by its alpha; the alpha is the larger of the two. Clipped to
// the picture.
void FillSoftEllipse(Picture& picture, int cx, int cy, int rx, int ry, Bgr colour, int edge);
// Lays `colour` with alpha `a` (0-255) over the pixel: over a transparent
// pixel its own colour, else the two mixed by a; the alpha becomes the
// larger of the two. Nothing outside the picture.
void LayPixel(Picture& picture, int x, int y, Bgr colour, int a);
// Text in the system's Japanese font, one character per square cell of
// `cell` pixels from (x, y) rightwards, each glyph centred in its cell and
// laid over the picture by its grey levels. UTF-8 text of double-byte
// characters (full-width digits, kana, kanji); nothing is drawn when no
// Japanese font is installed.
void DrawText(Picture& picture, int x, int y, int cell, Bgr colour, std::string_view utf8);
// Sets the alpha of every pixel.
void FillAlpha(Picture& picture, uint8_t a);

// One run of a stream as written: a pixel (and alpha, for Rle32Picture) and,
// when present, the stored count c (the pixel is written c + 1 times); a run
// without a count is one pixel with its flag bit clear.
struct RleRun {
  Bgr pixel;
  uint8_t alpha = 255;
  std::optional<uint16_t> count;
};

// Packs runs into groups of eight behind their flag bytes, exactly as given.
Bytes EncodeRle24Runs(std::span<const RleRun> runs);
Bytes EncodeRle32Runs(std::span<const RleRun> runs);
// Compresses a picture: equal neighbouring pixels (in buffer order) become
// counted runs of up to 65,536 pixels.
Bytes EncodeRle24(const Picture& picture);
Bytes EncodeRle32(const Picture& picture);

// Frames (each of the same size) one after another, with no index.
Bytes BuildRawFrameArchive(std::span<const Picture> frames);

}  // namespace tsumugi::kit
