// SetNamePosition, SetNameWindow, EraseNameWindow, LoadNameTemplate and the
// name-plate switch: the speaker's name window.
#include <algorithm>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/layer_table.h"
#include "screen/name_plate.h"
#include "screen/picture_archives.h"
#include "script/commands_message.h"
#include "script/commands_message_internal.h"
#include "script/strings.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

using namespace message;

constexpr int32_t kNameCellsPerRow = 5;

// Halts the script on the name layer's fade. The commands call it only when there is a fade to
// wait for, after their at-once branch has returned.
void WaitOnNameWindow() {
  WaitLayer = LayerNameWindow;
  ScriptRunning = 0;
}

}  // namespace

// Kept inside the sheet even for an index the sheet has no cell for.
void PlaceSpeakerCell(LayerRecord& name, int32_t index) {
  // A cell larger than the screen would make the limit negative, and std::clamp needs its upper
  // bound to be no lower than its lower one.
  const int32_t maxX = std::max(ScreenWidth - name.width, 0);
  const int32_t maxY = std::max(ScreenHeight - name.height, 0);
  // Index 7 in cells of 120 x 30 is column 2, row 1, so the source is (240, 30). The product is
  // taken in 64 bits before it is clamped, and a negative index ends at 0.
  name.srcX = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{index % kNameCellsPerRow} * name.width, 0, maxX));
  name.srcY = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{index / kNameCellsPerRow} * name.height, 0, maxY));
}

int32_t ClipSpeakerIndex(int32_t index) {
  if (index < 0) return 0;
  if (NamePlateEnabled) return index;  // the plate archive holds the names
  const NameCellGeometry cell = DefaultNameCell();
  // Counts whole rows only. At a height of 480 and cells of 30 there are 16 rows, so the last
  // index is 79 and a speaker of 100 becomes 79.
  const int32_t rows = cell.height > 0 ? ScreenHeight / cell.height : 0;
  const int32_t last = std::max(rows * kNameCellsPerRow - 1, 0);
  return std::min(index, last);
}

StepResult CommandSetNamePosition(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerNameWindow].x = args.i[0];
  LayerTable[LayerNameWindow].y = args.i[1];
  LayoutRecord& place = WindowLayoutTable[LayoutNamePosition];
  place.x = args.i[0];
  place.y = args.i[1];
  return StepStop;
}

StepResult CommandSetNameWindow(const ScriptCommandArgs& args) {
  const int32_t speaker = ClipSpeakerIndex(args.i[0]);
  // The plate load takes the lock itself and must not hold it while it
  // reports a missing archive.
  if (NamePlateEnabled) SetNameImage(speaker, 0);
  RenderLockGuard lock(RenderLock);
  LayerRecord& name = LayerTable[LayerNameWindow];
  const NameCellGeometry cell = DefaultNameCell();
  // These are the starting values of a fade-in; the at-once branch below replaces the state and
  // alpha.
  name.state = LayerStateFadeIn;
  name.alpha = 0;
  name.width = cell.width;
  name.height = cell.height;
  const LayoutRecord& place = WindowLayoutTable[LayoutNamePosition];
  name.x = place.enabled ? place.x : cell.x;
  name.y = place.enabled ? place.y : cell.y;
  // Must follow the width and height above, since the source cell is measured in them.
  PlaceSpeakerCell(name, speaker);
  name.imageId = speaker;
  // CommandSetMessage keeps the speaker when it empties record 0, so a name set before the message
  // stays with it in the history.
  MessageHistory.records[0].speaker = speaker;
  if (args.i[1] == 0) {
    name.state = LayerStateShown;
    name.alpha = 255;
    name.speed = 255;
    TransitionStart = 0;
    return StepContinue;
  }
  // The argument is used directly, not through FadeSpeedFor: 10 gives a speed of 11. The addition
  // is done in 64 bits so that the largest argument cannot overflow.
  name.speed = SaturatedField(int64_t{args.i[1]} + 1);
  WaitOnNameWindow();
  return StepStop;
}

StepResult CommandEraseNameWindow(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& name = LayerTable[LayerNameWindow];
  name.imageId = 0;
  name.alpha = 255;
  name.state = LayerStateFadeOut;
  // Without this the next message would inherit the erased speaker, because record 0 keeps that
  // field from one SetMessage step to the next.
  MessageHistory.records[0].speaker = 0;
  if (args.i[0] == 0) {
    name.state = 0;
    name.alpha = 0;
    return StepContinue;
  }
  name.speed = FadeSpeedFor(args.i[0]);
  TransitionStart = Os().NowMs();
  WaitOnNameWindow();
  return StepStop;
}

StepResult CommandLoadNameTemplate(const ScriptCommandArgs& args) {
  // Loaded before the lock is taken, as the loader takes it itself. A failed load leaves
  // NameTemplateLoaded as it was.
  if (LoadSpritePicture(args.i[0], NameSheet, NameSheetMask, ScreenWidth, ScreenHeight)) {
    RenderLockGuard lock(RenderLock);
    NameTemplateLoaded = 1;
  }
  return StepStop;
}

StepResult CommandSetNameSystem(const ScriptCommandArgs& args) {
  CopyString200(NamePlateArchiveName, args.s[0]);
  EnableNamePlate(args.i[0] != 0, args.i[1], args.i[2], args.i[3], args.i[4]);
  return StepContinue;
}

}  // namespace tsumugi
