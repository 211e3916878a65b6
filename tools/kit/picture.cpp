/*
 * Draws simple shapes into in-memory pictures and packs the result into run-length streams or
 * plain frame data. Gradient and Checkerboard make a new picture, while the Fill functions and
 * LayPixel change one that exists. Drawing goes through Set, which turns screen coordinates into
 * buffer order but does not check them, so the drawing functions clip first. The encoders walk the
 * buffers directly, so runs follow buffer order and may continue from one row into the next.
 */
#include "kit/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tsumugi::kit {

Picture::Picture(int w, int h, Bgr fill, uint8_t alphaFill)
    : width(w), height(h), bgr(static_cast<size_t>(w) * h * 3), alpha(static_cast<size_t>(w) * h, alphaFill) {
  for (size_t i = 0; i < alpha.size(); ++i) {
    bgr[i * 3] = fill.b;
    bgr[i * 3 + 1] = fill.g;
    bgr[i * 3 + 2] = fill.r;
  }
}

// The top row is stored last: in a picture 3 wide and 4 high, (1, 0) is index (4 - 1 - 0) * 3 + 1
// = 10. Coordinates must lie inside the picture.
size_t Picture::PixelIndex(int x, int y) const {
  return static_cast<size_t>(height - 1 - y) * width + x;
}

void Picture::Set(int x, int y, Bgr colour, uint8_t a) {
  const size_t i = PixelIndex(x, y);
  bgr[i * 3] = colour.b;
  bgr[i * 3 + 1] = colour.g;
  bgr[i * 3 + 2] = colour.r;
  alpha[i] = a;
}

Bgr Picture::At(int x, int y) const {
  const size_t i = PixelIndex(x, y);
  return {bgr[i * 3], bgr[i * 3 + 1], bgr[i * 3 + 2]};
}

uint8_t Picture::AlphaAt(int x, int y) const { return alpha[PixelIndex(x, y)]; }

Bytes Picture::MaskBytes() const {
  Bytes mask(alpha.size() * 3);
  for (size_t i = 0; i < alpha.size(); ++i) mask[i * 3] = mask[i * 3 + 1] = mask[i * 3 + 2] = alpha[i];
  return mask;
}

namespace {

// Level 0 gives from and level steps - 1 gives to, so steps must be at least 2 or this divides by
// zero. The arithmetic is signed, so falling values work: 200 to 100 in 5 steps at level 1 is 200
// - 100 / 4 = 175.
uint8_t Lerp(uint8_t from, uint8_t to, int level, int steps) {
  return static_cast<uint8_t>(from + (static_cast<int>(to) - from) * level / (steps - 1));
}

}  // namespace

Picture Gradient(int width, int height, Bgr from, Bgr to, GradientDirection direction,
                 int steps) {
  steps = std::max(steps, 2);
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int position = 0;
      int length = 1;
      switch (direction) {
        case GradientDirection::TopToBottom: position = y; length = height; break;
        case GradientDirection::LeftToRight: position = x; length = width; break;
        // x + y runs from 0 to width + height - 2, hence one more than that as the length.
        case GradientDirection::Diagonal: position = x + y; length = width + height - 1; break;
      }
      // Cuts the length into equal bands: with length 10 and 4 steps, position 3 is level 1 and
      // position 9 is level 3. The product is 64-bit so that a large step count does not overflow.
      const int level = static_cast<int>(static_cast<int64_t>(position) * steps / std::max(length, 1));
      const int clamped = std::min(level, steps - 1);
      picture.Set(x, y, {Lerp(from.b, to.b, clamped, steps), Lerp(from.g, to.g, clamped, steps),
                         Lerp(from.r, to.r, clamped, steps)});
    }
  }
  return picture;
}

Picture Checkerboard(int width, int height, int cell, Bgr first, Bgr second) {
  cell = std::max(cell, 1);
  Picture picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.Set(x, y, ((x / cell) + (y / cell)) % 2 == 0 ? first : second);
  return picture;
}

void FillRect(Picture& picture, int x, int y, int w, int h, Bgr colour, uint8_t a) {
  // A rectangle at x = -5 that is 20 wide covers columns 0 to 14. A zero or negative size leaves
  // the loops empty.
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = std::min(x + w, picture.width);
  const int y1 = std::min(y + h, picture.height);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) picture.Set(px, py, colour, a);
}

void FillCircle(Picture& picture, int cx, int cy, int radius, Bgr colour, uint8_t a) {
  // Both ends are inclusive, so radius 0 draws the single centre pixel and a negative radius draws
  // nothing.
  for (int y = std::max(cy - radius, 0); y <= std::min(cy + radius, picture.height - 1); ++y)
    for (int x = std::max(cx - radius, 0); x <= std::min(cx + radius, picture.width - 1); ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
        picture.Set(x, y, colour, a);
}

void FillSoftEllipse(Picture& picture, int cx, int cy, int rx, int ry, Bgr colour, int edge) {
  if (rx <= 0 || ry <= 0) return;
  // At least one pixel, since the rim is a divisor below.
  const double rim = std::max(edge, 1);
  for (int y = std::max(cy - ry, 0); y <= std::min(cy + ry, picture.height - 1); ++y)
    for (int x = std::max(cx - rx, 0); x <= std::min(cx + rx, picture.width - 1); ++x) {
      const double dx = double(x - cx) / rx;
      const double dy = double(y - cy) / ry;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r > 1.0) continue;
      // Distance inside the rim in pixels, measured along the smaller radius.
      const double inside = (1.0 - r) * std::min(rx, ry);
      // For radii 40 and 20 and an edge of 5, a pixel 35 right of the centre has r = 0.875, lies
      // 0.125 * 20 = 2.5 pixels inside and gets alpha 127.
      const int a = inside >= rim ? 255 : static_cast<int>(255.0 * inside / rim);
      LayPixel(picture, x, y, colour, a);
    }
}

void LayPixel(Picture& picture, int x, int y, Bgr colour, int a) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || a <= 0) return;
  const uint8_t under = picture.AlphaAt(x, y);
  Bgr mixed = colour;
  if (under != 0) {
    const Bgr old = picture.At(x, y);
    const auto mix = [a](uint8_t o, uint8_t n) {
      // Old 100 and new 200 at alpha 51 give 100 + 100 * 51 / 255 = 120. The difference is taken
      // as int so that it can be negative.
      return static_cast<uint8_t>(o + (int(n) - int(o)) * a / 255);
    };
    mixed = {mix(old.b, colour.b), mix(old.g, colour.g), mix(old.r, colour.r)};
  }
  picture.Set(x, y, mixed, static_cast<uint8_t>(std::max<int>(a, under)));
}

void FillAlpha(Picture& picture, uint8_t a) {
  std::fill(picture.alpha.begin(), picture.alpha.end(), a);
}

namespace {

Bytes EncodeRuns(std::span<const RleRun> runs, bool withAlpha) {
  Bytes out;
  for (size_t first = 0; first < runs.size(); first += 8) {
    // The flag byte goes before its group but is known only after it, so its place is kept and
    // bits are set as runs are written, the first run in the lowest bit. For 24-bit data, a run of
    // three pixels and then a single one give flag 1, three colour bytes, 00 02, and three more
    // colour bytes.
    const size_t flagAt = out.size();
    out.push_back(0);
    for (size_t j = 0; j < 8 && first + j < runs.size(); ++j) {
      const RleRun& run = runs[first + j];
      out.push_back(run.pixel.b);
      out.push_back(run.pixel.g);
      out.push_back(run.pixel.r);
      if (withAlpha) out.push_back(run.alpha);
      if (run.count) {
        out[flagAt] = static_cast<uint8_t>(out[flagAt] | (1u << j));
        out.push_back(static_cast<uint8_t>(*run.count >> 8));
        out.push_back(static_cast<uint8_t>(*run.count & 0xff));
      }
    }
  }
  return out;
}

std::vector<RleRun> RunsOf(const Picture& picture, bool withAlpha) {
  std::vector<RleRun> runs;
  const size_t pixels = picture.alpha.size();
  size_t i = 0;
  // Without alpha, pixels that differ only in transparency join one run, and the alpha kept in
  // that run is the first pixel's.
  while (i < pixels) {
    auto same = [&](size_t k) {
      return picture.bgr[k * 3] == picture.bgr[i * 3] &&
             picture.bgr[k * 3 + 1] == picture.bgr[i * 3 + 1] &&
             picture.bgr[k * 3 + 2] == picture.bgr[i * 3 + 2] &&
             (!withAlpha || picture.alpha[k] == picture.alpha[i]);
    };
    // The stored count is the length less one in 16 bits, so 65,536 is the longest run that fits;
    // a longer stretch continues in a new run.
    size_t length = 1;
    while (i + length < pixels && length < 65536 && same(i + length)) ++length;
    RleRun run;
    run.pixel = {picture.bgr[i * 3], picture.bgr[i * 3 + 1], picture.bgr[i * 3 + 2]};
    run.alpha = picture.alpha[i];
    if (length > 1) run.count = static_cast<uint16_t>(length - 1);
    runs.push_back(run);
    i += length;
  }
  return runs;
}

}  // namespace

Bytes EncodeRle24Runs(std::span<const RleRun> runs) { return EncodeRuns(runs, false); }
Bytes EncodeRle32Runs(std::span<const RleRun> runs) { return EncodeRuns(runs, true); }
Bytes EncodeRle24(const Picture& picture) { return EncodeRuns(RunsOf(picture, false), false); }
Bytes EncodeRle32(const Picture& picture) { return EncodeRuns(RunsOf(picture, true), true); }

Bytes BuildRawFrameArchive(std::span<const Picture> frames) {
  Bytes out;
  // Only the colours are written. Alpha and size are dropped, so whoever reads the frames must
  // know their size.
  for (const Picture& frame : frames) out.insert(out.end(), frame.bgr.begin(), frame.bgr.end());
  return out;
}

}  // namespace tsumugi::kit
