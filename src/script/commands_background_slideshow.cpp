// The slide shows of LayerOverlay (ScreenBackGround and its masked, gated
// and random forms), StopScreen and EraseScreen. The commands set up the
// record; the slide-show stepper changes the pictures.
#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/layer_table.h"
#include "script/commands_background.h"
#include "script/commands_background_internal.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/variables.h"

namespace tsumugi {

using namespace background;

namespace {

constexpr int64_t kIntervalBase = 2000;

// The index of the picture shown now: 1 when the background already shows
// the first picture, else 0.
int32_t CurrentIndex(int32_t firstPicture) {
  return LayerTable[LayerBackground].imageId == firstPicture ? 1 : 0;
}

// -1 is the hard cut.
int32_t SlideShowSpeed(int32_t speedArgument) {
  return speedArgument == 0 ? -1 : FadeSpeedFor(speedArgument);
}

StepResult StartPlainShow(const ScriptCommandArgs& args, int32_t state) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& show = LayerTable[LayerOverlay];
  show.state = state;
  show.imageId = args.i[0];
  show.x = args.i[1];
  show.y = 0;
  show.srcX = CurrentIndex(args.i[0]);
  show.srcY = 0;
  show.width = SaturatedField(int64_t{args.i[3]} + kIntervalBase);
  show.height = static_cast<int32_t>(Os().NowMs());
  show.speed = SlideShowSpeed(args.i[4]);
  CopyBackgroundToLayerPictureA();
  SlideShowRunning = 1;
  return StepStop;
}

// The masked copy of the masked shows: the current background as the first
// picture, fully transparent.
void MaskedCopy(LayerRecord& show) {
  show.state |= SlideShowMasked;
  CopyBackgroundToLayerPictureA();
  ClearLayerPictureAMask();
}

// The entries first .. first+count-1 of the row that are set, counting no
// further than `enough`.
int CountUnlocked(int32_t row, int32_t first, int32_t count, int enough) {
  int found = 0;
  for (int64_t j = 0; j < count && found < enough; ++j) {
    const int64_t entry = int64_t{first} + j;
    if (entry >= kOmakeEntries) break;  // nothing is set beyond the table
    if (entry >= 0 && OmakeAt(row, static_cast<int>(entry)) != 0) ++found;
  }
  return found;
}

StepResult StartGatedShow(const ScriptCommandArgs& args, int32_t state, int needed) {
  const int32_t count = args.i[1];
  const int32_t row = args.i[2];
  const int32_t firstEntry = args.i[3];
  const int32_t rule = args.i[4];
  RenderLockGuard lock(RenderLock);
  LayerRecord& show = LayerTable[LayerOverlay];
  show.state = state;
  show.alpha = 255;
  show.imageId = args.i[0];
  show.x = count;
  show.y = row;
  show.srcX = CurrentIndex(args.i[0]);
  show.srcY = firstEntry;
  if (count <= 0 || CountUnlocked(row, firstEntry, count, needed) < needed) {
    show.state = 0;
    return StepContinue;
  }
  if (rule != 0) LoadRuleInto(RulePicture, rule);
  show.width = args.i[5];
  show.height = 0;
  if (args.i[6] != 0) MaskedCopy(show);
  show.speed = args.i[7];
  SlideShowRunning = 1;
  return StepStop;
}

}  // namespace

StepResult CommandScreenBackGround(const ScriptCommandArgs& args) {
  return StartPlainShow(args, SlideShowCrossFade);
}

StepResult CommandScreenBackGroundRnd(const ScriptCommandArgs& args) {
  return StartPlainShow(args, SlideShowRandom);
}

StepResult CommandScreenMaskBackGround(const ScriptCommandArgs& args) {
  const int32_t rule = args.i[2];
  RenderLockGuard lock(RenderLock);
  LayerRecord& show = LayerTable[LayerOverlay];
  show.state = SlideShowWipe;
  show.alpha = 255;
  show.imageId = args.i[0];
  show.x = args.i[1];
  show.y = rule;
  show.srcX = CurrentIndex(args.i[0]);
  show.width = SaturatedField(int64_t{args.i[3]} + kIntervalBase);
  show.speed = args.i[5];
  if (rule != 0) LoadRuleInto(RulePicture, rule);
  if (args.i[4] != 0) MaskedCopy(show);
  // Neither the start time nor SlideShowRunning: the show moves only while
  // an earlier show left it running.
  return StepStop;
}

StepResult CommandScreenMaskBackGroundEx(const ScriptCommandArgs& args) {
  return StartGatedShow(args, SlideShowGated, 1);
}

StepResult CommandScreenMaskBackGroundRnd(const ScriptCommandArgs& args) {
  return StartGatedShow(args, SlideShowGatedRandom, 2);
}

StepResult CommandStopScreen(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  SlideShowRunning = 0;
  return StepStop;
}

StepResult CommandEraseScreen(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerOverlay].state = 0;
  LayerTable[LayerObjectAnime].state = 0;
  return StepStop;
}

}  // namespace tsumugi
