// A running game whose confirmation art has one colour per part, so that a
// frame tells which part of the art went where.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/picture.h"
#include "state/pictures.h"
#include "support/engine_harness.h"

namespace tsumugi::test {

inline constexpr kit::Bgr kFrameColour{10, 20, 30};
inline constexpr kit::Bgr kYesColour{200, 0, 0};
inline constexpr kit::Bgr kNoColour{0, 200, 0};
inline constexpr kit::Bgr kSceneColour{40, 80, 120};
constexpr kit::Bgr QuestionColour(int k) { return {static_cast<uint8_t>(20 * k), 100, 50}; }

inline kit::Picture ConfirmArt() {
  kit::Picture art(800, 600, {1, 2, 3});
  kit::FillRect(art, 0, 0, 800, 96, kFrameColour);
  for (int k = 1; k <= 9; ++k) kit::FillRect(art, 0, 88 + 32 * k, 256, 32, QuestionColour(k));
  // The highlights over the top of question 1, as the art is laid out.
  kit::FillRect(art, 0, 96, 128, 24, kYesColour);
  kit::FillRect(art, 128, 96, 128, 24, kNoColour);
  return art;
}

class ConfirmBoxTest : public EngineHarness {
 protected:
  void StartGame(const char* script) {
    game.title = kit::UniqueTitle("confirm-box");
    game.systemScripts = {script};
    game.backgrounds.assign(30, kit::Picture(800, 600));
    game.backgrounds[0] = kit::Picture(800, 600, kSceneColour);
    game.backgrounds[29] = ConfirmArt();
    ASSERT_TRUE(Start().running);
  }

  // The pointer at a game point, seen by the next frame tick's hover.
  void PointAt(int x, int y) {
    platform.cursorX = x;
    platform.cursorY = y;
  }
  void Press(EventKind kind) {
    platform.AdvanceMs(100);  // past any click guard
    PlatformEvent event;
    event.kind = kind;
    platform.PushEvent(event);
  }

  static kit::Bgr FramePixel(int x, int y) {
    const size_t at = PixelOffset(x, y, 800, 600);
    return {FrameBuffer[at], FrameBuffer[at + 1], FrameBuffer[at + 2]};
  }
};

}  // namespace tsumugi::test
