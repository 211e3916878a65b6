// The compositor on the real start-up of a generated game, with patterned
// pictures in every buffer and a pixel-by-pixel model of the blends to hold
// the frames against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "common/render_lock.h"
#include "screen/layer_table.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/window_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {

// A byte of no visible order, different for every buffer (seed) and place.
inline uint8_t PatternByte(uint32_t seed, size_t i) {
  uint32_t v = static_cast<uint32_t>(i) * 2654435761u ^ (seed * 40503u + 0x9e3779b9u);
  v ^= v >> 15;
  v *= 2246822519u;
  v ^= v >> 13;
  return static_cast<uint8_t>(v);
}

inline void FillPattern(std::vector<uint8_t>& buffer, uint32_t seed) {
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = PatternByte(seed, i);
}

// A mask: per pixel one alpha in all three bytes, a third of them 0, a third
// 255 and the rest in between.
inline void FillMaskPattern(std::vector<uint8_t>& buffer, uint32_t seed) {
  for (size_t p = 0; p + 2 < buffer.size(); p += 3) {
    const uint8_t v = PatternByte(seed, p / 3);
    const uint8_t alpha = v < 85 ? 0 : v < 170 ? 255 : static_cast<uint8_t>(v * 3 - 255);
    buffer[p] = buffer[p + 1] = buffer[p + 2] = alpha;
  }
}

// ---- the model: d' = d + floor((s - d) * a / 256), masked in two stages ----

inline int FloorDiv256(int x) { return x >= 0 ? x / 256 : -((-x + 255) / 256); }

inline uint8_t ModelPlain(uint8_t d, uint8_t s, int a) {
  return static_cast<uint8_t>(d + FloorDiv256((s - d) * std::clamp(a, 0, 256)));
}

inline uint8_t ModelMasked(uint8_t d, uint8_t s, uint8_t m, int a) {
  const int t = d + FloorDiv256((s - d) * m);
  return static_cast<uint8_t>(d + FloorDiv256((t - d) * std::clamp(a, 0, 256)));
}

// A picture as the model reads it: w x h, 3 bytes a pixel, bottom-up unless
// topDown; (x, y) counted from the top left.
struct ModelPicture {
  const std::vector<uint8_t>* bytes = nullptr;
  int w = 0;
  int h = 0;
  bool topDown = false;

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  uint8_t At(int x, int y, int c) const {
    const int row = topDown ? y : h - 1 - y;
    return (*bytes)[(static_cast<size_t>(row) * w + x) * 3 + c];
  }
};

inline ModelPicture ScreenPicture(const std::vector<uint8_t>& bytes) {
  return {&bytes, ScreenWidth, ScreenHeight, false};
}
inline ModelPicture TextSheet(const std::vector<uint8_t>& bytes) {
  return {&bytes, kTextSheetWidth, kTextSheetHeight, true};
}

// The expected frame, built step by step from the formula.
class ModelFrame {
 public:
  explicit ModelFrame(const std::vector<uint8_t>& start)
      : pixels(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(ScreenPictureBytes())) {}

  uint8_t& At(int x, int y, int c) {
    return pixels[(static_cast<size_t>(ScreenHeight - 1 - y) * ScreenWidth + x) * 3 + c];
  }

  // Every pixel of the screen through the plain or masked formula.
  void Whole(const ModelPicture& src, const ModelPicture* mask, int alpha) {
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) Pixel(x, y, src, x, y, mask, x, y, alpha);
  }

  // Rows k and columns j of a w x h rectangle: source (sx + j, sy + k * rowStep),
  // mask (mx + j, my + k). A width that is not a multiple of 8 draws nothing;
  // pixels outside any of the pictures are left alone.
  void Rect(int x, int y, int w, int h, const ModelPicture& src, int sx, int sy,
            const ModelPicture* mask, int mx, int my, int alpha, int rowStep = 1) {
    if (w <= 0 || w % 8 != 0) return;
    // Only the part on the screen can change anything.
    const int64_t kFrom = std::max<int64_t>(0, -int64_t{y});
    const int64_t kTo = std::min<int64_t>(h, int64_t{ScreenHeight} - y);
    const int64_t jFrom = std::max<int64_t>(0, -int64_t{x});
    const int64_t jTo = std::min<int64_t>(w, int64_t{ScreenWidth} - x);
    for (int k = static_cast<int>(kFrom); k < kTo; ++k)
      for (int j = static_cast<int>(jFrom); j < jTo; ++j)
        Pixel(x + j, y + k, src, sx + j, sy + k * rowStep, mask, mx + j, my + k, alpha);
  }
  void Rect(int x, int y, int w, int h, const ModelPicture& src, const ModelPicture* mask, int sx,
            int sy, int alpha) {
    Rect(x, y, w, h, src, sx, sy, mask, sx, sy, alpha);
  }

  std::vector<uint8_t> pixels;

 private:
  void Pixel(int x, int y, const ModelPicture& src, int sx, int sy, const ModelPicture* mask,
             int mx, int my, int alpha) {
    if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return;
    if (!src.Inside(sx, sy) || (mask != nullptr && !mask->Inside(mx, my))) return;
    for (int c = 0; c < 3; ++c) {
      uint8_t& d = At(x, y, c);
      d = mask != nullptr ? ModelMasked(d, src.At(sx, sy, c), mask->At(mx, my, c), alpha)
                          : ModelPlain(d, src.At(sx, sy, c), alpha);
    }
  }
};

// Counts the bytes where the frame and the model differ and names the first.
inline ::testing::AssertionResult SameFrame(const std::vector<uint8_t>& frame,
                                            const std::vector<uint8_t>& expected) {
  size_t differ = 0;
  size_t first = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    if (frame[i] != expected[i] && differ++ == 0) first = i;
  if (differ == 0) return ::testing::AssertionSuccess();
  const size_t pixel = first / 3;
  const int x = static_cast<int>(pixel % ScreenWidth);
  const int y = ScreenHeight - 1 - static_cast<int>(pixel / ScreenWidth);
  return ::testing::AssertionFailure()
         << differ << " bytes differ; first at (" << x << ", " << y << ") byte " << first % 3
         << ": " << int{frame[first]} << " instead of " << int{expected[first]};
}

// The engine started on a generated game, buffers patterned, every layer
// hidden, and the previous frame a pattern of its own.
class CompositorHarness : public EngineHarness {
 protected:
  void StartScene(bool wide) {
    game.wide = wide;
    ASSERT_TRUE(Start().running);
    RenderLockGuard lock(RenderLock);
    ClearLayerTable();
    std::memset(AuxLayerTable, 0, sizeof AuxLayerTable);
    std::memset(WindowLayoutTable, 0, sizeof WindowLayoutTable);
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
    HistoryPosition = 0;
    NameTemplateLoaded = 0;
    ClickWaitCount = 0;
    AutoMode = 0;
    SkipMode = 0;
    ChoiceTimer = {};
    GameMode = ModeText;
    uint32_t seed = 1;
    for (std::vector<uint8_t>* picture :
         {&FrameBuffer, &BackgroundPicture, &TransitionPicture, &PartsSheet, &NameSheet,
          &LayerPictureA, &LayerPictureB, &TextSheetColor, &GdiPresentSurface})
      FillPattern(*picture, seed++);
    for (std::vector<uint8_t>* mask :
         {&TransitionMask, &PartsSheetMask, &NameSheetMask, &LayerPictureAMask,
          &LayerPictureBMask, &TextSheetGlyphs})
      FillMaskPattern(*mask, seed++);
  }
};

}  // namespace tsumugi::test
