// The random background pick and its two commands, SetBGRandam and
// EffectBGRandam.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/random.h"
#include "common/render_lock.h"
#include "screen/layer_table.h"
#include "script/commands_background.h"
#include "script/commands_background_internal.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/variables.h"

namespace tsumugi {

using namespace background;

RandomPickListRecord RandomPickList{};

namespace {

// trunc(r x count / 32767), narrowed to single precision first; count only
// when r is 32767.
int32_t ScaledDraw(int32_t count) {
  const int r = Random15();
  const float scaled = static_cast<float>(static_cast<double>(r) * count / 32767.0);
  // A count near INT32_MAX narrows to 2^31, beyond int32.
  if (scaled >= 2147483648.0f) return INT32_MAX;
  return static_cast<int32_t>(scaled);
}

bool CandidateSet(int32_t filter, int64_t entry) {
  if (entry < INT32_MIN || entry > INT32_MAX) return false;
  const int index = static_cast<int>(entry);
  if (filter == 1) return GameFlagAt(index) != 0;
  return OmakeAt(filter - 2, index) != 0;
}

// The pick into the TransitionPicture, LayerBackground showing its number.
void TakePick(int32_t pick) {
  LoadBackgroundInto(TransitionPicture, pick);
  LayerTable[LayerBackground].imageId = pick;
}

}  // namespace

bool PickRandomBackground(int32_t filter, int32_t first, int32_t flagOrEntry, int32_t count,
                          int32_t& pick) {
  std::memset(&RandomPickList, 0, sizeof RandomPickList);
  RandomPickList.count = count;
  if (count < 0) return false;
  int32_t k = ScaledDraw(count);
  if (filter == 0) {
    if (count == 0) {
      pick = first;
      return true;
    }
    // The top draw (r = 32767) gives k = count, one past the range: it
    // takes the last picture of the range instead.
    k = std::min(k, count - 1);
    pick = SaturatedField(int64_t{first} + k);
    if (pick == LayerTable[LayerBackground].imageId)
      pick = SaturatedField(int64_t{first} + (int64_t{k} + 1) % count);
    return true;
  }
  // The candidate list holds 32 entries.
  if (count == 0 || count > kRandomPickSlots) return false;
  bool any = false;
  for (int32_t j = 0; j < count; ++j) {
    if (!CandidateSet(filter, int64_t{flagOrEntry} + j)) continue;
    // Picture number 0 reads as an empty slot, as the list has always had it.
    RandomPickList.candidates[j] = SaturatedField(int64_t{first} + j);
    any = any || RandomPickList.candidates[j] != 0;
  }
  if (!any) return false;
  // k is count only at the top draw: that index is not a candidate either.
  while (k >= count || RandomPickList.candidates[k] == 0)
    k = static_cast<int32_t>((int64_t{k} + 1) % count);
  pick = RandomPickList.candidates[k];
  return true;
}

StepResult CommandSetBGRandam(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[4];
  RenderLockGuard lock(RenderLock);
  int32_t pick = 0;
  if (!PickRandomBackground(args.i[0], args.i[1], args.i[2], args.i[3], pick)) return StepStop;
  TakePick(pick);
  StartSecondBackgroundCrossFade(speed);
  return speed == 0 ? StepContinue : StepStop;
}

StepResult CommandEffectBGRandam(const ScriptCommandArgs& args) {
  const int32_t rule = args.i[4];
  const int32_t kindArgument = args.i[5];
  const int32_t step = args.i[6];
  RenderLockGuard lock(RenderLock);
  LayerRecord& wipe = LayerTable[LayerRuleTransition];
  const int32_t kind = RuleKindFor(kindArgument, false, wipe.state);
  int32_t pick = 0;
  const bool picked = PickRandomBackground(args.i[0], args.i[1], args.i[2], args.i[3], pick);
  if (!RuleKindSteps(kind, false)) {
    // No wipe could run: the pick is shown at once.
    if (picked) {
      TakePick(pick);
      CopyTransitionToBackground();
    }
    return StepContinue;
  }
  LoadRuleInto(RulePicture, rule);
  ClearTransitionMask();
  wipe.alpha = 255;
  wipe.imageId = rule;
  wipe.speed = step;
  wipe.state = kind;
  WaitOn(LayerRuleTransition);
  if (picked) {
    TakePick(pick);
    LayerTable[LayerSecondBackground].alpha = 0;
  } else {
    // Without a pick the wipe runs over the picture already shown, so the
    // background does not turn into whatever the TransitionPicture held.
    CopyBackgroundToTransition();
  }
  return StepStop;
}

}  // namespace tsumugi
