// The running engine for the saved-game tests: a game with a gradient
// background and an interface sheet, the pointer moved and clicked through
// the real event pump, and the screen composed where it can be compared.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kit/archive.h"
#include "kit/picture.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {

// The quick buttons of the strip of kind 10 in the built-in layout, the yes
// of the confirmation box, and a point where nothing is lit.
inline constexpr int kQuickSaveX = 760, kQuickSaveY = 489;
inline constexpr int kQuickLoadX = 760, kQuickLoadY = 513;
inline constexpr int kYesX = 300, kYesY = 317;
inline constexpr int kNowhereX = 20, kNowhereY = 20;
// Sprite 1: the interface sheet.
inline constexpr int kInterfaceSheet = 1;

// An interface sheet with something different in every place the window
// and the choice buttons draw from: bands of colour by row and column.
inline kit::Picture InterfaceSheet() {
  kit::Picture sheet(800, 600, {});
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      sheet.Set(x, y, {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 3), 120});
  return sheet;
}

// Where two screens of the same size differ: the number of pixels and the
// box around them (rows counted from the top), or "" when they are equal.
inline std::string ScreenDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                    int width, int height) {
  if (a.size() != b.size()) return "screens of different sizes";
  int pixels = 0, left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t at = (static_cast<size_t>(y) * width + x) * 3;
      if (std::equal(a.begin() + at, a.begin() + at + 3, b.begin() + at)) continue;
      ++pixels;
      const int row = height - 1 - y;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  if (pixels == 0) return "";
  return std::to_string(pixels) + " pixels differ in x " + std::to_string(left) + "-" +
         std::to_string(right) + ", y " + std::to_string(top) + "-" + std::to_string(bottom);
}

class SaveEngineHarness : public EngineHarness {
 protected:
  // Background 3 a diagonal gradient (the others black), sprite 1 the
  // interface sheet.
  void AddPictures() {
    const int w = game.wide ? 800 : 640;
    const int h = game.wide ? 600 : 480;
    game.backgrounds.assign(30, kit::Picture(w, h));
    game.backgrounds[3] = kit::Gradient(w, h, {10, 40, 90}, {200, 150, 30},
                                        kit::GradientDirection::Diagonal, 16);
    std::vector<kit::Bytes> sprites = {kit::EncodeRle32(kit::Picture(8, 8)),
                                       kit::EncodeRle32(InterfaceSheet())};
    game.files.push_back({"data01.pkd", kit::BuildArchive(sprites, kit::OffsetBase::FileStart)});
  }

  void PointAt(int x, int y) {
    platform.cursorX = x;
    platform.cursorY = y;
    Turns(1);  // the frame tick's hover reads it
  }
  void ClickAt(int x, int y) {
    PointAt(x, y);
    platform.AdvanceMs(100);
    platform.PushEvent({EventKind::LButtonDown});
    platform.PushEvent({EventKind::LButtonUp});
    Turns(2);  // a turn for each event
  }
  // The screen once the pointer rests where it highlights nothing, composed
  // over a black frame (a blend at alpha 255 keeps a trace of the frame
  // before it), with the click icon at the first frame of its animation.
  std::vector<uint8_t> Screen() {
    PointAt(kNowhereX, kNowhereY);
    std::fill(FrameBuffer.begin(), FrameBuffer.end(), 0);
    LayerTable[LayerClickIcon].imageId = static_cast<int32_t>(platform.NowMs());
    Render();
    return std::vector<uint8_t>(FrameBuffer.begin(),
                                FrameBuffer.begin() + static_cast<ptrdiff_t>(ScreenPictureBytes()));
  }
  std::string DifferenceFrom(const std::vector<uint8_t>& screen) {
    return ScreenDifference(Screen(), screen, ScreenWidth, ScreenHeight);
  }
};

}  // namespace tsumugi::test
