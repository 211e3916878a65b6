// The extras replay of a stretch of script: the View points between two
// ViewMode commands, and how far the player may step forward.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tsumugi {

inline constexpr int kSceneViews = 32;

struct SceneViewerStateRecord {
  uint8_t on;
  int32_t argument;
  int32_t steps;
  int32_t unlocked;
  int32_t currentView;
  uint8_t recorded[kSceneViews];
  // The offset in the current archive just behind view k's argument list.
  size_t positions[kSceneViews];
};
extern SceneViewerStateRecord SceneViewerState;

// Switches the viewer on for the script up to the next ViewMode: records
// every View on the way and counts the unlocked extras of its GetOmake tests.
// ScriptPointer does not move. True.
bool BuildViewIndex(int32_t argument);
// The viewer off, the record zeroed.
void ClearSceneViewer();
// The View last run; a number outside 0-31 does nothing.
void SetCurrentView(int32_t n);
// Back to the recorded View before the current one, while a click wait is
// pending and nothing is faded: the script runs on from there. True when
// it stepped back.
bool StepBackView();
// One step forward, allowed only as far as the unlocked extras reach. True
// when allowed.
bool StepForwardView();

}  // namespace tsumugi
