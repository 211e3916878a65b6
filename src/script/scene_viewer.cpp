#include "script/scene_viewer.h"

#include <algorithm>
#include <span>

#include "common/byte_scan.h"
#include "common/render_lock.h"
#include "script/script_scan.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi {

SceneViewerStateRecord SceneViewerState{};

namespace {

// Past the next n '#' from pos; the end of the text when they run out.
size_t PassBranchMarks(std::span<const uint8_t> text, size_t pos, int n) {
  for (int k = 0; k < n && pos < text.size(); ++k) {
    pos = FindByteForward(text, pos, '#');
    if (pos < text.size()) ++pos;
  }
  return pos;
}

// The GetOmake test as the interpreter would take it: the unlocked entries
// it lists are counted, and the branch it takes is returned.
size_t ScanOmakeTest(std::span<const uint8_t> text, const ScannedCommand& command) {
  const int32_t row = command.ints[0];
  const bool rowValid = row >= 0 && row < kOmakeRows;
  bool allSet = true;
  for (size_t k = 1; k < kScanIntSlots && command.ints[k] > 0; ++k) {
    const int32_t entry = command.ints[k];
    const bool set = rowValid && entry < kOmakeEntries && OmakeTable[row][entry] == 1;
    if (set) ++SceneViewerState.unlocked;
    allSet = allSet && set;
  }
  return PassBranchMarks(text, command.end, allSet ? 1 : 2);
}

}  // namespace

bool BuildViewIndex(int32_t argument) {
  SceneViewerState = {};
  SceneViewerState.on = 1;
  SceneViewerState.argument = argument;
  const std::span<const uint8_t> text = ScriptArchiveBase();
  size_t at = ScriptPointer;
  while (at < text.size()) {
    const auto command = ReadCommandAt(text, at, ScanArgs::Signed);
    if (!command) break;
    at = command->end;
    if (command->name == "ViewMode") break;
    if (command->name == "GetOmake") {
      at = ScanOmakeTest(text, *command);
    } else if (command->name == "View") {
      const int32_t n = command->ints[0];
      if (n >= 0 && n < kSceneViews) {
        SceneViewerState.positions[n] = command->end;
        SceneViewerState.recorded[n] = 1;
      }
    }
    if (!command->complete) break;
    // A command's own '%' must not be read twice.
    if (at == command->percent) ++at;
  }
  return true;
}

void ClearSceneViewer() { SceneViewerState = {}; }

void SetCurrentView(int32_t n) {
  if (n < 0 || n >= kSceneViews) return;
  SceneViewerState.currentView = n;
}

bool StepBackView() {
  SceneViewerStateRecord& v = SceneViewerState;
  if (v.on == 0 || ClickWaitCount == 0 || WaitLayer != 0 || v.steps == 0) return false;
  int32_t i = std::min(v.currentView, kSceneViews) - 1;
  while (i >= 0 && v.recorded[i] == 0) --i;
  if (i < 0) return false;
  // A position beyond the archive now loaded is not one to jump to.
  if (v.positions[i] > ScriptArchiveBase().size()) return false;
  RenderLockGuard lock(RenderLock);
  ScriptPointer = v.positions[i];
  v.currentView = i;
  v.steps -= 1;
  ClickWaitCount = 0;
  ScriptRunning = 1;
  return true;
}

bool StepForwardView() {
  SceneViewerStateRecord& v = SceneViewerState;
  v.steps += 1;
  if (v.steps > v.unlocked) {
    v.steps -= 1;
    return false;
  }
  return true;
}

}  // namespace tsumugi
