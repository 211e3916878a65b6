/*
 * Moves layer fades and text effects forward by one step per call and lets the script go on when
 * an effect is over. Telop text effects are selected by bits in the telop record's state but act
 * on the message text record. The typewriter effects count characters from elapsed time, whereas
 * the per-character fades move by telop.speed on each call and so depend on the call rate.
 * FinishTextEffects jumps reveals and several of these effects straight to their end state.
 */
#include "screen/timed_visuals.h"

#include <algorithm>
#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/layer_table.h"
#include "state/layers.h"
#include "state/run_state.h"

namespace tsumugi {

namespace {

void EndWait() {
  WaitLayer = 0;
  ScriptRunning = 1;
}

// Milliseconds since a start time kept in a record field, with wrap-around;
// a start in the future counts as 0.
int64_t ElapsedSince(int32_t start) {
  // The unsigned subtraction survives a wrap of the clock: a start of 0xFFFFFFF0 and a time of 4
  // give 20.
  const int32_t elapsed = static_cast<int32_t>(Os().NowMs() - static_cast<uint32_t>(start));
  return elapsed > 0 ? elapsed : 0;
}

// Characters due after the typewriter's start: elapsed / (step * 10). A
// step of 0 has no pace and counts as everything due at once.
int64_t TypewriterShown(const LayerRecord& text) {
  // A step of 5 means 50 ms for each character, so 8 are due after 420 ms.
  const int64_t perCharacter = static_cast<int64_t>(text.srcX) * 10;
  if (perCharacter <= 0) return INT64_MAX;
  return ElapsedSince(text.width) / perCharacter;
}

}  // namespace

bool StepLayerFade(LayerRecord& record) {
  RenderLockGuard lock(RenderLock);
  if (record.state & LayerStateFadeIn) {
    const int level = FadeLevel(record.speed);
    // Both directions end once FadeLevel reaches 256: fading in tests for that directly, and
    // fading out sees 255 - 256 fall below 0. Level 255 is still an ordinary step.
    if (level >= 256) {
      record.alpha = 255;
      record.state = LayerStateShown;
      EndWait();
    } else {
      record.alpha = level;
    }
  } else if (record.state & LayerStateFadeOut) {
    const int64_t level = 255 - static_cast<int64_t>(FadeLevel(record.speed));
    if (level < 0) {
      record.alpha = 0;
      record.state = LayerStateHidden;
      EndWait();
    } else {
      record.alpha = static_cast<int32_t>(level);
    }
  }
  return true;
}

bool StepFreePartsFade() {
  if (FreePartsLayer.state != 0 &&
      (FreePartsLayer.state & (LayerStateFadeIn | LayerStateFadeOut)) != 0) {
    // StepLayerFade takes the lock itself, so an idle layer costs no locking here.
    StepLayerFade(FreePartsLayer);
  }
  return true;
}

void StepTelopFades() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& telop = LayerTable[LayerTelop];
  if (telop.state & LayerStateFadeIn) {
    // The target comes from the script; the blends take 0-255.
    const int32_t target = std::clamp(telop.imageId, 0, 255);
    const int level = FadeLevel(telop.speed);
    // The fade ends one level past its target: with a target of 128, level 128 is still a step and
    // 129 finishes.
    if (level > target) {
      telop.alpha = target;
      telop.state = LayerStateShown;
      EndWait();
    } else {
      telop.alpha = level;
    }
  } else if (telop.state & LayerStateFadeOut) {
    const int64_t level = 255 - static_cast<int64_t>(FadeLevel(telop.speed));
    if (level < 0) {
      telop.alpha = 0;
      telop.state = LayerStateHidden;
      EndWait();
    } else {
      telop.alpha = static_cast<int32_t>(level);
    }
  }
}

void StepTelopTextEffects() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& telop = LayerTable[LayerTelop];
  LayerRecord& text = LayerTable[LayerMessageText];
  // Hides the text and resumes the script, but leaves WaitLayer alone; an effect that must clear
  // it does so before calling this.
  const auto done = [&] {
    telop.state = LayerStateShown;
    text.state = LayerStateHidden;
    ScriptRunning = 1;
  };
  const int32_t effect = telop.state;
  if (effect & (TelopTextFadeOut | TelopTextFadeOutAlt)) {
    const int64_t level = 255 - static_cast<int64_t>(FadeLevel(telop.speed));
    if (level < 0) {
      text.alpha = 0;
      done();
    } else {
      text.alpha = static_cast<int32_t>(level);
    }
  } else if (effect & TelopTextTypewriter) {
    const int64_t shown = TypewriterShown(text);
    // The full text stays for one more character time. With 20 characters at 50 ms the last is due
    // at 1000 ms and the effect ends at 1050 ms.
    if (text.height >= shown) {
      text.speed = static_cast<int32_t>(shown);
    } else {
      text.alpha = 0;
      done();
    }
  } else if (effect & TelopTextTypewriterTail) {
    const int64_t shown = TypewriterShown(text);
    // Here telop.speed is a hold measured in character times: with 20 characters and a speed of
    // 10, the complete text stays until 31 are due.
    if (shown <= static_cast<int64_t>(text.height) + telop.speed) {
      text.speed = static_cast<int32_t>(std::min<int64_t>(shown, text.height));
    } else {
      text.speed = 0;
      WaitLayer = 0;
      done();
    }
  } else if (effect & TelopTextCharFadeOut) {
    // The width field serves as the level of the character now fading, and speed counts those
    // already done. From 255 with a step of 64 it goes 191, 127, 63, -1, so each character takes
    // four calls.
    text.width = SaturatedField(static_cast<int64_t>(text.width) - telop.speed);
    if (text.width < 0) {
      text.speed += 1;
      text.width = 255;
      if (text.speed >= text.height) {
        text.speed = 0;
        done();
      }
    }
  } else if (effect & TelopTextCharFadeIn) {
    text.width = SaturatedField(static_cast<int64_t>(text.width) + telop.speed);
    if (text.width >= 255) {
      text.speed += 1;
      text.width = 0;
      if (text.speed >= text.height) {
        // Unlike the other effects this one leaves the text visible with all characters counted,
        // so it does not go through done.
        text.speed = text.height;
        text.state = LayerStateShown;
        telop.state = LayerStateShown;
        ScriptRunning = 1;
      }
    }
  }
}

bool FinishTextEffects() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& telop = LayerTable[LayerTelop];
  LayerRecord& text = LayerTable[LayerMessageText];
  if (text.state & LayerStateTextReveal) {
    // Record 0 is never a layer: a reveal that nothing waits on is the text's.
    LayerRecord& revealed =
        WaitLayer > 0 && WaitLayer < kLayerTableSize ? LayerTable[WaitLayer] : text;
    revealed.srcX = 1;
    // A speed equal to height marks every character as revealed.
    revealed.speed = revealed.height;
    revealed.state = LayerStateShown;
    EndWait();
  } else if (text.state & TelopTextCharFadeIn) {
    text.speed = text.height;
    text.state = LayerStateShown;
    telop.state = LayerStateShown;
    ScriptRunning = 1;
  }

  bool finished = true;
  // Checked separately from the reveal above, so one call can finish both. TelopTextFadeOut is not
  // among the bits tested.
  if (telop.state & (TelopTextTypewriter | TelopTextFadeOutAlt)) {
    text.alpha = 0;
  } else if (telop.state & TelopTextTypewriterTail) {
    WaitLayer = 0;
    text.speed = 0;
  } else if (telop.state & TelopTextCharFadeOut) {
    text.speed = 0;
  } else {
    // With no such effect running, the records and ScriptRunning stay as the first part left them.
    finished = false;
  }
  if (finished) {
    text.state = LayerStateHidden;
    telop.state = LayerStateShown;
    ScriptRunning = 1;
  }
  return true;
}

}  // namespace tsumugi
