#include "screen/slide_rule.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/render_lock.h"
#include "screen/blend.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

constexpr int kCopyAlpha = 255;

int32_t AddClamped(int32_t value, int64_t delta) {
  const int64_t sum = static_cast<int64_t>(value) + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

size_t ScreenBytes() {
  if (ScreenWidth <= 0 || ScreenHeight <= 0) return 0;
  return static_cast<size_t>(ScreenWidth) * static_cast<size_t>(ScreenHeight) * 3;
}

bool Holds(std::span<const uint8_t> buffer, size_t bytes) { return bytes > 0 && buffer.size() >= bytes; }

// BlendRun over a run whose length is no multiple of 8 bytes: the whole
// multiples go through the blend, the tail through an 8-byte scratch pair so
// that the formula stays the blend's own.
void BlendRunClipped(uint8_t* dst, const uint8_t* src, int bytes) {
  if (bytes <= 0) return;
  const int whole = bytes & ~7;
  if (whole > 0) BlendRun(dst, src, whole, kCopyAlpha);
  const int tail = bytes - whole;
  if (tail == 0) return;
  uint8_t d[8] = {};
  uint8_t s[8] = {};
  std::memcpy(d, dst + whole, static_cast<size_t>(tail));
  std::memcpy(s, src + whole, static_cast<size_t>(tail));
  BlendRun(d, s, 8, kCopyAlpha);
  std::memcpy(dst + whole, d, static_cast<size_t>(tail));
}

// Clips a run of n units from s to d so that both lie within [0, limit);
// false when nothing is left.
bool ClipSpan(int64_t& d, int64_t& s, int64_t& n, int64_t limit) {
  if (d < 0) { n += d; s -= d; d = 0; }
  if (s < 0) { n += s; d -= s; s = 0; }
  n = std::min<int64_t>({n, limit - d, limit - s});
  return n > 0;
}

// Copies `count` pixels of every row from column srcX of `src` to column dstX
// of the frame. A count that is no multiple of 8 pixels draws nothing, as the
// blend refuses it; the rest is clipped to both pictures.
void CopyColumns(std::span<uint8_t> frame, std::span<const uint8_t> src, int64_t dstX,
                 int64_t srcX, int64_t count) {
  if (count <= 0 || count % 8 != 0) return;
  const int w = ScreenWidth;
  int64_t d = dstX;
  int64_t s = srcX;
  int64_t n = count;
  if (!ClipSpan(d, s, n, w)) return;
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  for (int row = 0; row < ScreenHeight; ++row) {
    const size_t base = static_cast<size_t>(row) * rowBytes;
    BlendRunClipped(frame.data() + base + static_cast<size_t>(d) * 3,
                    src.data() + base + static_cast<size_t>(s) * 3, static_cast<int>(n * 3));
  }
}

// Copies `count` whole rows (bottom-up numbering) from row srcRow of `src` to
// row dstRow of the frame, clipped to both pictures.
void CopyRows(std::span<uint8_t> frame, std::span<const uint8_t> src, int64_t dstRow,
              int64_t srcRow, int64_t count) {
  const int h = ScreenHeight;
  int64_t d = dstRow;
  int64_t s = srcRow;
  int64_t n = count;
  if (!ClipSpan(d, s, n, h)) return;
  const size_t rowBytes = static_cast<size_t>(ScreenWidth) * 3;
  for (int64_t k = 0; k < n; ++k) {
    BlendRunClipped(frame.data() + static_cast<size_t>(d + k) * rowBytes,
                    src.data() + static_cast<size_t>(s + k) * rowBytes, static_cast<int>(rowBytes));
  }
}

void CopyWhole(std::span<uint8_t> frame, std::span<const uint8_t> src) {
  CopyRows(frame, src, 0, 0, ScreenHeight);
}

// Ends the wait on the running transition.
void EndWait() {
  WaitLayer = 0;
  ScriptRunning = 1;
}

// The rule wipe's end: the new picture becomes the background.
void FinishRuleTransition(size_t bytes) {
  if (Holds(BackgroundPicture, bytes) && Holds(TransitionPicture, bytes))
    std::memcpy(BackgroundPicture.data(), TransitionPicture.data(), bytes);
  LayerTable[LayerRuleTransition].state = 0;
  EndWait();
}

uint8_t RaiseBy(uint8_t value, int64_t step) {
  return static_cast<uint8_t>(std::clamp<int64_t>(static_cast<int64_t>(value) + step, 0, 255));
}

// (-255 / step) * step and (255 / step) * step + 255: the soft kinds end on
// the last multiple of the step beyond the range.
int64_t SoftForwardEnd(int32_t step) { return static_cast<int64_t>(-255 / step) * step; }
int64_t SoftReverseEnd(int32_t step) { return static_cast<int64_t>(255 / step) * step + 255; }

// Pixel work shared by the rule steppers. `apply` gets the rule byte and the
// pixel's byte offset.
template <class Apply>
void ForEachRulePixel(size_t bytes, Apply apply) {
  const uint8_t* rule = RulePicture.data();
  for (size_t offset = 0; offset < bytes; offset += 3) apply(rule[offset], offset);
}

// Soft kinds: the mask of every pixel whose rule byte has reached the
// threshold rises by `step`.
void RaiseReachedMask(size_t bytes, int32_t threshold, int32_t step) {
  ForEachRulePixel(bytes, [threshold, step](uint8_t r, size_t offset) {
    if (r < threshold) return;
    for (int k = 0; k < 3; ++k) TransitionMask[offset + k] = RaiseBy(TransitionMask[offset + k], step);
  });
}

// Graded kinds: a reached pixel's mask is how far its rule byte lies past the
// threshold, at most 255.
void GradeReachedMask(size_t bytes, int32_t threshold) {
  ForEachRulePixel(bytes, [threshold](uint8_t r, size_t offset) {
    if (r < threshold) return;
    std::memset(&TransitionMask[offset], static_cast<uint8_t>(std::min<int32_t>(255, r - threshold)), 3);
  });
}

void ShowCover(LayerRecord& cover) {
  cover.state = LayerStateShown;
  cover.alpha = 255;
}

void HideCover(LayerRecord& cover) {
  cover.state = 0;
  cover.alpha = 0;
}

}  // namespace

bool StepSlideTransition(std::span<uint8_t> frame) {
  const size_t bytes = ScreenBytes();
  if (!Holds(frame, bytes) || !Holds(BackgroundPicture, bytes) || !Holds(TransitionPicture, bytes))
    return false;
  LayerRecord& slide = LayerTable[LayerSecondBackground];
  const int32_t w = ScreenWidth;
  const int32_t h = ScreenHeight;
  // A step of 0 or below would never reach the edge: the slide ends at once.
  const int32_t step = slide.speed;
  const std::span<const uint8_t> oldPicture(BackgroundPicture);
  const std::span<const uint8_t> newPicture(TransitionPicture);
  switch (slide.alpha) {
    case SlideFromRight:
      slide.x = AddClamped(slide.x, -static_cast<int64_t>(step));
      slide.srcX = AddClamped(slide.srcX, step);
      slide.width = AddClamped(slide.width, step);
      if (step <= 0 || slide.width >= w) {
        slide.x = 0;
        slide.width = w;
        slide.srcX = w;
        slide.alpha = 0;
        CopyWhole(frame, newPicture);
      } else {
        CopyColumns(frame, oldPicture, 0, slide.srcX, int64_t{w} - slide.width);
        CopyColumns(frame, newPicture, slide.x, 0, slide.width);
      }
      return true;
    case SlideFromLeft:
      slide.width = AddClamped(slide.width, step);
      slide.srcX = AddClamped(slide.srcX, -static_cast<int64_t>(step));
      slide.x = AddClamped(slide.x, step);
      if (step <= 0 || slide.x >= w) {
        slide.srcX = 0;
        slide.x = w;
        slide.width = w;
        slide.alpha = 0;
        CopyWhole(frame, newPicture);
      } else {
        CopyColumns(frame, oldPicture, slide.x, 0, int64_t{w} - slide.x);
        CopyColumns(frame, newPicture, 0, slide.srcX, slide.x);
      }
      return true;
    case SlideFromTop:
      slide.y = AddClamped(slide.y, step);
      slide.srcY = AddClamped(slide.srcY, step);
      if (step <= 0 || slide.y >= h) {
        slide.y = h;
        slide.alpha = 0;
        CopyWhole(frame, newPicture);
      } else {
        const int64_t oldRows = int64_t{h} - slide.y;
        CopyRows(frame, oldPicture, 0, slide.y, oldRows);
        CopyRows(frame, newPicture, oldRows, 0, slide.y);
      }
      return true;
    case SlideFromBottom:
      slide.srcY = AddClamped(slide.srcY, step);
      slide.y = AddClamped(slide.y, -static_cast<int64_t>(step));
      if (step <= 0 || slide.y <= 0) {
        slide.y = 0;
        slide.srcY = h;
        slide.alpha = 0;
        CopyWhole(frame, newPicture);
      } else {
        CopyRows(frame, oldPicture, slide.srcY, 0, int64_t{h} - slide.srcY);
        CopyRows(frame, newPicture, 0, slide.y, int64_t{h} - slide.y);
      }
      return true;
    default:
      return false;
  }
}

bool StepRuleTransition() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& wipe = LayerTable[LayerRuleTransition];
  const size_t bytes = ScreenBytes();
  const bool pixels = Holds(RulePicture, bytes) && Holds(BackgroundPicture, bytes) &&
                      Holds(TransitionPicture, bytes) && Holds(TransitionMask, bytes);
  const int32_t step = wipe.speed;
  if (wipe.state & RuleKindHard) {
    wipe.alpha = AddClamped(wipe.alpha, -static_cast<int64_t>(step));
    if (step <= 0 || wipe.alpha < 0) {
      FinishRuleTransition(bytes);
    } else if (pixels) {
      const int32_t threshold = wipe.alpha;
      ForEachRulePixel(bytes, [threshold](uint8_t r, size_t offset) {
        if (r >= threshold) std::memcpy(&BackgroundPicture[offset], &TransitionPicture[offset], 3);
      });
    }
  } else if (wipe.state & RuleKindSoft) {
    wipe.alpha = AddClamped(wipe.alpha, -static_cast<int64_t>(step));
    // A step of 0 would divide by zero, and one below 0 would never reach the
    // end: either ends the wipe at once.
    if (step <= 0 || wipe.alpha <= SoftForwardEnd(step)) {
      FinishRuleTransition(bytes);
    } else if (pixels) {
      RaiseReachedMask(bytes, wipe.alpha, step);
    }
  } else if (wipe.state & RuleKindGraded) {
    wipe.alpha = AddClamped(wipe.alpha, -15);
    if (wipe.alpha <= -255) {
      FinishRuleTransition(bytes);
    } else if (pixels) {
      GradeReachedMask(bytes, wipe.alpha);
    }
  }
  return true;
}

bool StepRuleFade() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& fade = RuleFadeRecord;
  LayerRecord& cover = LayerTable[LayerScreenFade];
  const size_t bytes = ScreenBytes();
  const bool pixels = Holds(RulePicture, bytes) && Holds(TransitionMask, bytes);
  const int32_t step = fade.speed;
  const int32_t kind = fade.state;
  if (kind & RuleKindHard) {
    fade.alpha = AddClamped(fade.alpha, -static_cast<int64_t>(step));
    if (step <= 0 || fade.alpha < 0) {
      if (Holds(TransitionMask, bytes)) std::memset(TransitionMask.data(), 255, bytes);
      ShowCover(cover);
      fade.state = RuleKindFinished;
    } else if (pixels) {
      const int32_t threshold = fade.alpha;
      ForEachRulePixel(bytes, [threshold](uint8_t r, size_t offset) {
        if (r >= threshold) std::memset(&TransitionMask[offset], 255, 3);
      });
    }
  } else if (kind & RuleKindSoft) {
    fade.alpha = AddClamped(fade.alpha, -static_cast<int64_t>(step));
    if (step <= 0 || fade.alpha <= SoftForwardEnd(step)) {
      ShowCover(cover);
      fade.state = 0;
      EndWait();
    } else if (pixels) {
      RaiseReachedMask(bytes, fade.alpha, step);
    }
  } else if (kind & RuleKindGraded) {
    fade.alpha = AddClamped(fade.alpha, -15);
    if (fade.alpha <= -255) {
      cover.imageId = 0;
      ShowCover(cover);
      fade.state = RuleKindFinished;
    } else if (pixels) {
      GradeReachedMask(bytes, fade.alpha);
    }
  } else if (kind & RuleKindHardReverse) {
    fade.alpha = AddClamped(fade.alpha, step);
    if (step <= 0 || fade.alpha >= 255) {
      HideCover(cover);
      fade.state = RuleKindFinished;
    } else if (pixels) {
      const int32_t threshold = fade.alpha;
      ForEachRulePixel(bytes, [threshold](uint8_t r, size_t offset) {
        if (r <= threshold) std::memset(&TransitionMask[offset], 0, 3);
      });
    }
  } else if (kind & RuleKindSoftReverse) {
    fade.alpha = AddClamped(fade.alpha, step);
    if (step <= 0 || fade.alpha >= SoftReverseEnd(step)) {
      HideCover(cover);
      cover.imageId = 0;
      fade.state = 0;
      EndWait();
    } else if (pixels) {
      const int32_t threshold = fade.alpha;
      ForEachRulePixel(bytes, [threshold, step](uint8_t r, size_t offset) {
        if (r >= threshold) return;
        for (int k = 0; k < 3; ++k)
          TransitionMask[offset + k] = RaiseBy(TransitionMask[offset + k], -static_cast<int64_t>(step));
      });
    }
  } else if (kind & RuleKindGradedReverse) {
    fade.alpha = AddClamped(fade.alpha, 15);
    if (fade.alpha >= 255) {
      HideCover(cover);
      cover.imageId = 0;
      fade.state = RuleKindFinished;
    } else if (pixels) {
      const int32_t threshold = fade.alpha;
      ForEachRulePixel(bytes, [threshold](uint8_t r, size_t offset) {
        if (r < threshold) return;
        std::memset(&TransitionMask[offset], static_cast<uint8_t>(std::max<int32_t>(0, r - threshold)), 3);
      });
    }
  } else if (kind & RuleKindFinished) {
    fade.state = 0;
    EndWait();
  }
  return true;
}

}  // namespace tsumugi
