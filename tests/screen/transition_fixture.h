// A small screen with every picture the transition stepper touches, the
// virtual clock and helpers that start a transition as the script commands
// do.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "screen/transition.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

// Pictures of w x h (w a multiple of 8): the background all 10, the
// transition picture all 200, the masks 0; a text mode with the script running.
inline void UseTransitionScreen(int w, int h) {
  ScreenWidth = w;
  ScreenHeight = h;
  const size_t bytes = static_cast<size_t>(w) * h * 3 + 8;
  for (PictureBuffer* b : {&BackgroundPicture, &TransitionPicture, &LayerPictureA, &LayerPictureAMask,
                           &LayerPictureB, &LayerPictureBMask, &FrameBuffer, &RulePicture,
                           &SystemSheetMask})
    b->assign(bytes, 0);
  std::fill(BackgroundPicture.begin(), BackgroundPicture.end(), 10);
  std::fill(TransitionPicture.begin(), TransitionPicture.end(), 200);
  TransitionMask.assign(static_cast<size_t>(w) * h * 4 + 10000, 0);
  TextSheetGlyphs.assign(kTextSheetBytes, 0);
  TextSheetColor.assign(kTextSheetBytes, 0);
  ScriptRunning = 1;
  WaitLayer = 0;
  GameMode = ModeText;
}

class TransitionTest : public HeadlessTest {
 protected:
  void SetUp() override { UseScreen(64, 64); }

  void UseScreen(int w, int h) { UseTransitionScreen(w, h); }

  // The writers' side of a fade: state, alpha and speed, the start time,
  // the awaited record, the script stopped.
  LayerRecord& Start(int index, int32_t state, int32_t speed, int32_t alpha = 0) {
    LayerRecord& r = LayerTable[index];
    r.state = state;
    r.speed = speed;
    r.alpha = alpha;
    start = platform.clock;
    TransitionStart = start;
    WaitLayer = index;
    ScriptRunning = 0;
    return r;
  }
  // The clock at `ms` after the start.
  void At(uint32_t ms) { platform.clock = start + ms; }
  int StepAt(uint32_t ms) {
    At(ms);
    return StepTransition();
  }

  size_t PictureBytes() const { return static_cast<size_t>(ScreenWidth) * ScreenHeight * 3; }
  bool BackgroundIs(uint8_t value) const {
    return std::all_of(BackgroundPicture.begin(), BackgroundPicture.begin() + PictureBytes(),
                       [value](uint8_t b) { return b == value; });
  }
  bool TransitionIs(uint8_t value) const {
    return std::all_of(TransitionPicture.begin(), TransitionPicture.begin() + PictureBytes(),
                       [value](uint8_t b) { return b == value; });
  }

  uint32_t start = 0;
};

}  // namespace tsumugi::test
