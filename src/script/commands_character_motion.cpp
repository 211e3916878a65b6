// SetCharEffect and EraseCharEffect: a character slides, rises or drops into
// place, or leaves the screen, while the script waits for the motion.
#include <cstdint>

#include "common/render_lock.h"
#include "screen/character_motion.h"
#include "screen/layer_table.h"
#include "script/commands_character.h"
#include "script/commands_character_internal.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/screen_layout.h"

namespace tsumugi {

using namespace character;

namespace {

constexpr int32_t kEntryKinds[4] = {MotionEnterLeft, MotionEnterRight, MotionRise, MotionDrop};
constexpr int32_t kExitKinds[4] = {MotionLeaveLeft, MotionLeaveRight, MotionSink, MotionLeaveUp};

int32_t MotionStep(int32_t speed) { return SaturatedField(8 * int64_t{speed} + 8); }

void WaitForMotion() {
  WaitLayer = WaitCharacterMotion;
  ScriptRunning = 0;
}

void MotionDone() {
  WaitLayer = 0;
  ScriptRunning = 1;
}

}  // namespace

StepResult CommandSetCharEffect(const ScriptCommandArgs& args) {
  const Rect target{args.i[0], args.i[1], args.i[4], args.i[5], args.i[2], args.i[3]};
  const int32_t kind = args.i[6];
  const int32_t picture = args.i[8];
  const int32_t slot = args.i[9];
  if (!IsThreeSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  LayerRecord& layer = LayerTable[LayerCharacterA + slot];
  LayerRecord& motion = AuxLayerTable[AuxCharacterMotion + slot];
  layer.alpha = 255;
  layer.imageId = picture;
  // A kind without a motion would leave a wait that nothing ends.
  if (MotionAtOnce() || kind < 0 || kind > 3) {
    SetRect(layer, target);
    layer.state = LayerStateShown;
    motion.state = 0;
    MotionDone();
  } else {
    SetRect(motion, target);
    motion.alpha = 255;
    motion.speed = MotionStep(args.i[7]);
    motion.state = kEntryKinds[kind];
    layer.state = LayerStateShown;
    switch (kind) {
      case 0:  // from the left: the right edge of the picture comes first
        SetRect(layer, {0, target.y, SaturatedField(int64_t{target.srcX} + target.width),
                        target.srcY, 0, target.height});
        break;
      case 1:  // from the right
        SetRect(layer, {ScreenWidth, target.y, target.srcX, target.srcY, 0, target.height});
        break;
      case 2:  // from below
        SetRect(layer, {target.x, ScreenHeight, target.srcX, 0, target.width, 0});
        break;
      default:  // from above, drawn alone at full strength while it drops
        SetRect(layer, {target.x, 0, target.srcX, ScreenHeight, target.width, 0});
        layer.state = LayerStateCharacterEffect;
        break;
    }
    WaitForMotion();
  }
  DecodeSprite(picture, SlotPicture(slot), SlotMask(slot));
  return StepContinue;
}

StepResult CommandEraseCharEffect(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[0];
  const int32_t kind = args.i[2];
  if (!IsThreeSlot(slot)) return StepStop;
  RenderLockGuard lock(RenderLock);
  LayerRecord& layer = LayerTable[LayerCharacterA + slot];
  LayerRecord& motion = AuxLayerTable[AuxCharacterMotion + slot];
  layer.imageId = 0;
  if (MotionAtOnce() || kind < 0 || kind > 3) {
    layer.state = 0;
    motion.state = 0;
    MotionDone();
    return StepStop;
  }
  motion.speed = MotionStep(args.i[1]);
  motion.state = kExitKinds[kind];
  if (kind >= 2) layer.state = LayerStateCharacterEffect;
  WaitForMotion();
  return StepStop;
}

}  // namespace tsumugi
