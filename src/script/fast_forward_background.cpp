// Backgrounds and screen covers under the fast-forward: each picture decoded
// and shown at once.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "script/commands_background.h"
#include "script/commands_background_internal.h"
#include "script/fast_forward_internal.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi::fast_forward {
namespace {

void ShowLayer(LayerRecord& layer, int32_t imageId) {
  layer.imageId = imageId;
  layer.state = LayerStateShown;
  layer.alpha = 255;
}

void ClearLayer(LayerRecord& layer) {
  layer.state = 0;
  layer.alpha = 0;
  layer.imageId = 0;
}

// The changes of this run whose pixels are owed, oldest first; consecutive
// repeats are kept once.
std::vector<int32_t>& OwedBackgrounds() {
  static std::vector<int32_t> owed;
  return owed;
}

// Decoded again even when the layer shows it already (at the run's end, or
// before a command that reads the picture).
void ShowBackground(int32_t picture) {
  RenderLockGuard lock(RenderLock);
  OweBackgroundDecode(picture);
  ShowLayer(LayerTable[LayerBackground], picture);
}

FastForwardResult SetBackGround(const ScriptCommandArgs& args) {
  ShowBackground(args.i[0]);
  return FastForwardDone;
}

FastForwardResult EraseBackGround(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerBackground].imageId = 0;
  LayerTable[LayerBackground].state = 0;
  return FastForwardIgnored;
}

FastForwardResult SetBGRandam(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  int32_t pick = 0;
  if (!PickRandomBackground(args.i[0], args.i[1], args.i[2], args.i[3], pick))
    return FastForwardDone;
  ShowBackground(pick);
  return FastForwardDone;
}

FastForwardResult StopScreen(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  // Its copy lands on the picture of the changes before it.
  DecodeOwedBackground();
  LayerRecord& show = LayerTable[LayerOverlay];
  show.state = 0;
  LayerTable[LayerObjectAnime].state = 0;
  // Within the interval the picture coming in is not yet the background.
  const uint32_t elapsed = Os().NowMs() - static_cast<uint32_t>(show.height);
  if (elapsed <= static_cast<uint32_t>(std::max(show.width, 0)))
    background::CopyTransitionToBackground();
  return FastForwardIgnored;
}

FastForwardResult FadeOUT(const ScriptCommandArgs& args) {
  const int32_t picture = args.i[0];
  const int32_t source = args.i[3];
  RenderLockGuard lock(RenderLock);
  if (source == 0) {
    background::LoadBackgroundInto(TransitionPicture, picture);
  } else {
    LoadSpritePicture(picture, TransitionPicture, TransitionMask, ScreenWidth, ScreenHeight);
  }
  ShowLayer(LayerTable[LayerScreenFade], source);
  return FastForwardDone;
}

FastForwardResult FadeIN(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  ClearLayer(LayerTable[LayerScreenFade]);
  return FastForwardDone;
}

FastForwardResult EffectFadeOut(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  background::ClearTransitionMask();
  background::LoadBackgroundInto(TransitionPicture, args.i[0]);
  ShowLayer(LayerTable[LayerScreenFade], args.i[0]);
  return FastForwardDone;
}

FastForwardResult EffectFadeIn(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  AuxLayerTable[AuxRuleFade].state = 0;
  ClearLayer(LayerTable[LayerScreenFade]);
  return FastForwardDone;
}

constexpr FastForwardRow kRows[] = {
    {"SetBackGround", SetBackGround},
    {"ChangeBackGround", SetBackGround},
    {"EffectBackGround", SetBackGround},
    {"ScrollBackGround", SetBackGround},
    {"EraseBackGround", EraseBackGround},
    {"SetBGRandam", SetBGRandam},
    {"StopScreen", StopScreen},
    {"FadeOUT", FadeOUT},
    {"FadeIN", FadeIN},
    {"EffectFadeOut", EffectFadeOut},
    {"EffectFadeIn", EffectFadeIn},
};

}  // namespace

void OweBackgroundDecode(int32_t picture) {
  std::vector<int32_t>& owed = OwedBackgrounds();
  if (owed.empty() || owed.back() != picture) owed.push_back(picture);
}

void DecodeOwedBackground() {
  std::vector<int32_t>& owed = OwedBackgrounds();
  if (owed.empty()) return;
  RenderLockGuard lock(RenderLock);
  // A bad item leaves the picture as it was, so the one shown is the last
  // that decodes. A missing archive has been reported once and ends the
  // program; the others would only repeat the box.
  for (auto picture = owed.rbegin(); picture != owed.rend(); ++picture) {
    if (LoadFullScreenPicture(BackgroundPicture, 0, *picture) || QuitFlag != 0) break;
  }
  owed.clear();
}

std::span<const FastForwardRow> BackgroundRows() { return kRows; }

}  // namespace tsumugi::fast_forward
