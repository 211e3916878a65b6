// The free part (a parts picture at a chosen place) and the object part (a
// sprite that fades in, moves and fades out on its own layer).
#include <cstddef>
#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "script/commands_background_internal.h"
#include "script/commands_object.h"
#include "script/name_list.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

using background::FadeSpeedFor;
using background::WaitOn;

constexpr int32_t kPlacedBeforeWindow = 0x1000000;
constexpr int32_t kPlacedAfterParts = 0x2000000;
constexpr int32_t kPlacedAfterText = 0x4000000;
constexpr int32_t kAfterButtons = 0x10000000;

constexpr int32_t kPhaseFadeIn = 1;
constexpr int32_t kPhaseMove = 2;
constexpr int32_t kPhaseFadeOut = 3;

struct ObjectPartArgs {
  int32_t picture;  // imageId; the sprite is picture + 1502
  int32_t x, y, w, h, srcX, srcY;
  int32_t speed;
  int32_t afterButtons;
  int32_t placement;
};

int32_t PlacementBits(int32_t afterButtons, int32_t placement) {
  int32_t bits = afterButtons != 0 ? kAfterButtons : 0;
  if (placement == 1) return bits | kPlacedAfterParts;
  if (placement == 2) return bits | kPlacedAfterText;
  return bits | kPlacedBeforeWindow;
}

void SetObjectPart(const ObjectPartArgs& a) {
  // A size no picture can have makes no buffers; the layer still takes its
  // place and fades, and draws nothing.
  const bool sized = a.w > 0 && a.h > 0 && a.w <= kMaxFreePartsSide && a.h <= kMaxFreePartsSide;
  const size_t bytes = sized ? static_cast<size_t>(a.w) * static_cast<size_t>(a.h) * 3 : 0;
  {
    RenderLockGuard lock(RenderLock);
    ObjectPartPicture.assign(bytes, 0);
    ObjectPartMask.assign(bytes, 0);
    LayerRecord& part = LayerTable[LayerObjectPart];
    part = {a.x, a.y, a.srcX, a.srcY, a.w, a.h, 0, a.picture,
            LayerStateShown | PlacementBits(a.afterButtons, a.placement), 0};
    LayerRecord& target = LayerTable[LayerObjectTarget];
    target.alpha = kPhaseFadeIn;
    WaitOn(LayerObjectTarget);
    if (a.speed == 0) {
      target.state = 0;
      target.alpha = 0;
      part.alpha = 255;
      WaitLayer = WaitNone;
      ScriptRunning = 1;
    } else {
      target.state = LayerStateObjectMove;
      target.speed = FadeSpeedFor(a.speed);
      TransitionStart = Os().NowMs();
    }
  }
  if (sized)
    LoadSpritePicture(a.picture + kFirstHighSprite, ObjectPartPicture, ObjectPartMask, a.w, a.h);
}

}  // namespace

StepResult CommandSetFreeParts(const ScriptCommandArgs& args) {
  // Without CreateFreeSpace there is no picture to draw into or to show.
  if (FreePartsPicture.empty() || FreePartsMask.empty()) return StepContinue;
  LayerRecord& parts = FreePartsLayer;
  // The decoder stops at the end of the buffers CreateFreeSpace made,
  // whatever size the layer now names.
  LoadPartsPicture(args.i[0], FreePartsPicture, FreePartsMask, parts.width, parts.height);
  parts.x = args.i[1];
  parts.y = args.i[2];
  parts.width = args.i[3];
  parts.height = args.i[4];
  parts.srcX = args.i[5];
  parts.srcY = args.i[6];
  parts.imageId = args.i[0];
  parts.alpha = 0;
  if (args.i[7] == 0) {
    parts.state = LayerStateShown;
    parts.alpha = 255;
  } else {
    parts.state = LayerStateFadeIn;
    parts.speed = FadeSpeedFor(args.i[7]);
    TransitionStart = Os().NowMs();
    WaitOn(WaitFreeParts);
  }
  return StepContinue;
}

StepResult CommandEraseFreeParts(const ScriptCommandArgs& args) {
  LayerRecord& parts = FreePartsLayer;
  parts.imageId = 0;
  if (args.i[0] == 0) {
    parts.state = 0;
    parts.alpha = 0;
    return StepContinue;
  }
  parts.state = LayerStateFadeOut;
  parts.speed = FadeSpeedFor(args.i[0]);
  TransitionStart = Os().NowMs();
  WaitOn(WaitFreeParts);
  return StepContinue;
}

StepResult CommandSetObjParts(const ScriptCommandArgs& args) {
  const int32_t* i = args.i;
  SetObjectPart({i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9]});
  return StepStop;
}

StepResult CommandSetObjPartsLst(const ScriptCommandArgs& args) {
  const int index = FindNameInList(args.s[0], "data05.lst", 0);
  if (index < 0) return StepStop;
  const int32_t* i = args.i;
  SetObjectPart({index, i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8]});
  return StepStop;
}

StepResult CommandEraseObjParts(const ScriptCommandArgs& args) {
  LayerTable[LayerObjectPart].imageId = 0;
  LayerRecord& target = LayerTable[LayerObjectTarget];
  target.alpha = kPhaseFadeOut;
  WaitOn(LayerObjectTarget);
  if (args.i[0] == 0) {
    LayerTable[LayerObjectPart].state = 0;
    WaitLayer = WaitNone;
    target.alpha = 0;
    ScriptRunning = 1;
    return StepContinue;
  }
  target.state = LayerStateObjectMove;
  target.speed = FadeSpeedFor(args.i[0]);
  TransitionStart = Os().NowMs();
  return StepStop;
}

StepResult CommandMoveObjParts(const ScriptCommandArgs& args) {
  LayerRecord& part = LayerTable[LayerObjectPart];
  LayerRecord& target = LayerTable[LayerObjectTarget];
  target.x = args.i[0];
  target.y = args.i[1];
  target.srcX = args.i[2];
  target.srcY = args.i[3];
  // An axis that has to move with no step forward would never arrive: the
  // part is put at its target and nothing waits.
  const bool stuck = (part.x != target.x && target.srcX <= 0) ||
                     (part.y != target.y && target.srcY <= 0);
  if (stuck) {
    part.x = target.x;
    part.y = target.y;
    target.alpha = 0;
    target.state = 0;
    return StepStop;
  }
  target.alpha = kPhaseMove;
  target.state = LayerStateObjectMove;
  WaitOn(LayerObjectTarget);
  return StepStop;
}

}  // namespace tsumugi
