// The game mode: what screen or state the program is in (the loop flags
// are in common/loop_flags.h).
#pragma once

#include <cstdint>

namespace tsumugi {

// GameMode values. Modes not listed (26, 36-39, 42, 44-49, 57, 69, above 70)
// have no handler of their own, though a script can set any value.
enum GameModeValue : int32_t {
  ModeText = 0,
  ModeTextFree = 1,
  ModeMenu = 2,
  ModeMenuAlt = 3,
  ModeListMenu = 4,
  ModeWindowHidden = 5,
  ModeHistoryView = 6,
  ModeScriptOnly = 7,
  ModeLoading = 8,
  ModeChoice2 = 9,
  ModeChoice3 = 10,
  ModeChoice4 = 11,
  ModeButtonPanel = 12,
  ModeButtonPanelFree = 13,
  ModeFlagMenu = 14,
  ModeCounterMenu = 15,
  ModeFlagMenuAlt = 16,
  ModeExtrasMenu = 17,
  ModeMenuStill = 18,
  ModeMenuJump = 19,
  ModeListJump = 20,
  ModeTelop = 21,
  ModeTextPlain = 22,
  ModeSceneViewer = 23,
  ModeWaitClick = 24,
  ModeMovie = 25,
  ModeTimedWait = 27,
  ModeChoiceWindow = 28,
  ModeChoiceWindowAlt = 29,
  ModeCrossMenu = 30,
  ModeCrossMenuJump = 31,
  ModeCrossMenuAlt = 32,
  ModeChoice2Free = 33,
  ModeChoice3Free = 34,
  ModeChoice4Free = 35,
  ModeTempMovie = 40,
  ModeTempMovieAlt = 41,
  ModePartsEffect = 43,
  ModeOptions = 50,
  ModeSaveScreen = 51,
  ModeLoadScreen = 52,
  ModeFullScreenMovie = 53,
  ModeChartIntro = 54,
  ModeChart = 55,
  ModeChartAlt = 56,
  ModeChartFadeOut = 58,
  ModeChartExit = 59,
  ModeFullLog = 60,
  ModeModeEx = 61,
  ModeModeExStill = 62,
  ModeCustomSelect = 63,
  ModeCustomMenu = 64,
  ModeRChartIntro = 65,
  ModeRChartAnimate = 66,
  ModeRChart = 67,
  ModeRChartLeave = 68,
  ModeConfirm = 70,
};

// Written under RenderLock; the render thread reads it under the lock.
extern int32_t GameMode;
extern int32_t SavedGameMode;

extern uint8_t Direct3DFlag;  // set once the presenter exists

}  // namespace tsumugi
