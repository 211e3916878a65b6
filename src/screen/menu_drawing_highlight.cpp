// Over the menus: the hover highlight, the numbers of the hovered item's
// link and the roll animation of the hovered slot; and the title
// animations. Each animation moves one step per composed frame.
#include <algorithm>

#include "screen/menu_drawing.h"
#include "screen/menu_drawing_internal.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

using namespace menu_drawing;

// The separator is the cell right after digit 9 in the same strip, so digit() can draw it too.
constexpr int32_t kSeparatorDigit = 10;

// The extras counter "unlocked/total" of the link under the highlight.
void DrawLinkNumbers(int32_t index) {
  if (index < 0 || index >= kMenuLinkRecords) return;
  const MenuLinkRecord& link = MenuLink[index];
  if (link.kind == 0) return;
  auto digit = [&](int64_t d, int64_t x) {
    PartsRect(x, link.y, link.w, link.h, int64_t{link.digitSrcX} + d * link.w, link.digitSrcY, 255);
  };
  // Widened before the minus, because the size of INT32_MIN does not fit in 32 bits.
  auto size = [](int32_t v) { return v < 0 ? -int64_t{v} : int64_t{v}; };
  const int64_t x = link.x;
  // Laid out from right to left. With x 300, "7/25" puts the 5 at 300, the 2 at 291, the separator
  // at 283 and the 7 at 275.
  digit(size(link.total) % 10, x);
  if (link.total >= 10) digit(size(link.total) / 10 % 10, x - 9);
  const int64_t separator = link.total >= 10 ? x - 17 : x - 10;
  digit(kSeparatorDigit, separator);
  digit(size(link.unlocked) % 10, separator - 8);
  if (link.unlocked >= 10) digit(size(link.unlocked) / 10 % 10, separator - 17);
}

void DrawSlotRoll() {
  LayerRecord& roll = LayerTable[LayerSlotRoll];
  if (roll.state == 0) return;
  // Held to at least 1 because it divides below.
  const int64_t perRow = std::max(roll.imageId, 1);
  const bool held = (roll.state & (SlotRollDone | SlotRollHeld)) != 0;
  // Two frames per picture: alpha 5 gives picture 2, which with two per row is column 0 of row 1.
  // A done or held roll shows picture 0.
  const int64_t picture = held ? 0 : std::max(roll.alpha, 0) / 2;
  PartsRect(roll.x, roll.y, roll.width, roll.height,
            roll.srcX + picture % perRow * roll.width, roll.srcY + picture / perRow * roll.height,
            255);
  const int64_t frames = 2 * int64_t{roll.speed};
  if (roll.state & SlotRollLoop) {
    roll.alpha = frames > 0 ? static_cast<int32_t>((int64_t{roll.alpha} + 1) % frames) : 0;
  } else if (roll.state & SlotRollOnce) {
    // The last frame has just been drawn. The next call shows picture 0, sets ScriptRunning and
    // moves on to the held state, so the script resumes once and not on every frame.
    if (roll.alpha >= frames - 1) {
      roll.state = SlotRollDone;
      roll.alpha = 0;
    } else {
      roll.alpha += 1;
    }
  } else if (roll.state & SlotRollDone) {
    roll.alpha += 1;
    ScriptRunning = 1;
    roll.state = SlotRollHeld;
  }
}

void StepTitleAnime(TitleAnimeRecord& a) {
  if (a.state == TitleAnimePlaying) {
    // A segment index outside the table starts the pause before segments is read.
    if (a.segment < 0 || a.segment >= kTitleAnimeSegments) {
      a.state = TitleAnimePausing;
      a.frameCounter = 0;
      return;
    }
    const TitleAnimeSegment& g = a.segments[a.segment];
    const int64_t t = a.frameCounter;
    // The place is worked out from the segment's start, not summed up: x0 100 and dx 4 give 112 at
    // frame 3.
    PartsRect(g.x0 + t * g.dx, g.y0 + t * g.dy, g.w, g.h,
              g.srcX + int64_t{a.pictureCounter / 2} * a.pictureWidth, g.srcY, 255);
    a.frameCounter += 1;
    const int64_t pictures = 2 * int64_t{a.pictureCount};
    // Not reset when the segment changes or a pause begins, so the pictures carry on where they
    // stopped.
    a.pictureCounter =
        pictures > 0 ? static_cast<int32_t>((int64_t{a.pictureCounter} + 1) % pictures) : 0;
    // Tested after drawing, so even a segment of length 0 shows for one frame.
    if (a.frameCounter >= g.length) {
      a.frameCounter = 0;
      a.segment += 1;
      if (a.segment >= a.segmentCount) {
        a.state = TitleAnimePausing;
        a.frameCounter = 0;
      }
    }
  } else if (a.state == TitleAnimePausing) {
    // Nothing is drawn during the pause, and a pauseLength of 0 still takes one call.
    a.frameCounter += 1;
    if (a.frameCounter >= a.pauseLength) {
      a.state = TitleAnimePlaying;
      a.segment = 0;
      a.frameCounter = 0;
    }
  }
}

}  // namespace

void DrawMenuHighlight() {
  const LayerRecord& highlight = LayerTable[LayerClickIcon];
  LayerRect(highlight, 255);
  // The highlight's speed field carries the index of the link whose numbers are shown.
  DrawLinkNumbers(highlight.speed);
  DrawSlotRoll();
}

void DrawObjectAnimations() {
  for (TitleAnimeRecord& a : TitleAnime) StepTitleAnime(a);
}

}  // namespace tsumugi
