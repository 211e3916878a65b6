/*
 * Steps the two reveals that work by counters or by time instead of a fade level. The block reveal
 * moves a counter on by 2 per call and opens TransitionMask line by line at the same offset in
 * every 32-pixel band, then exchanges the pictures and ends the wait. The text reveal works out
 * from the clock how many cells are visible and stores that in the record's speed, with pauses at
 * wait points and jumps over the rest of broken lines. Both leave through EndWait, except that a
 * pause clears WaitLayer itself.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/platform.h"
#include "screen/transition_internal.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"

namespace tsumugi::transition {
namespace {

constexpr int kBlockSize = 32;
constexpr int kCellsPerLine = 26;

// Stops short of the int32_t limit, where adding 2 would be signed overflow.
int32_t AddTwo(int32_t value) {
  return value > std::numeric_limits<int32_t>::max() - 2 ? value : value + 2;
}

// Clamped to 0-31 because shifting a 32-bit value by any other amount is undefined.
int RevealShift() { return std::clamp<int32_t>(LayerTable[LayerSecondBackground].speed, 0, 31); }

// The mask setters index without a size check, so StepBlockReveal calls them only when this holds.
// Without a mask the counters still run and the reveal still ends.
bool MaskHoldsScreen() {
  return ScreenWidth > 0 && ScreenHeight > 0 && TransitionMask.size() >= ScreenPictureBytes();
}

// The mask column `column` (from the left) set to 255 in every row.
void SetMaskColumn(int64_t column) {
  if (column < 0 || column >= ScreenWidth) return;
  const size_t rowBytes = static_cast<size_t>(ScreenWidth) * 3;
  for (int row = 0; row < ScreenHeight; ++row)
    std::memset(&TransitionMask[row * rowBytes + static_cast<size_t>(column) * 3], 255, 3);
}

// The mask row `row` (counted from the bottom) set to 255.
void SetMaskRow(int64_t row) {
  if (row < 0 || row >= ScreenHeight) return;
  const size_t rowBytes = static_cast<size_t>(ScreenWidth) * 3;
  std::memset(&TransitionMask[static_cast<size_t>(row) * rowBytes], 255, rowBytes);
}

// Entries of 0 or less are passed over and match no cell.
bool IsRecordedLineStart(int32_t cell) {
  for (int32_t start : TextLineStarts)
    if (start > 0 && start == cell) return true;
  return false;
}

void ShowWholeText(LayerRecord& r) {
  r.speed = r.height;
  r.state = LayerStateShown;
  EndWait();
}

}  // namespace

int StepBlockReveal(LayerRecord& r) {
  const int shift = RevealShift();
  const bool mask = MaskHoldsScreen();
  const int bandsAcross = ScreenWidth == 640 ? 20 : 25;
  const int bandsUp = ScreenWidth == 640 ? 15 : 24;
  if (BlockRevealKind == BlockRevealColumns) {
    // With a shift of 1 the offset grows by one column per call, with 2 by one column every second
    // call.
    r.x = AddTwo(r.x);
    const int32_t c = r.x >> shift;
    if (c != r.width) {
      // The comb sets the column at the old offset before it moves on.
      if (mask && r.width >= 0)
        for (int block = 0; block < bandsAcross; ++block) SetMaskColumn(int64_t{block} * kBlockSize + r.width);
      r.width = c;
    }
    if (r.width >= r.srcX) {
      r.alpha = 0;
      r.state = 0;
      r.x = 0;
      ExchangePictures();
      EndWait();
    }
  } else if (BlockRevealKind == BlockRevealRows) {
    r.y = AddTwo(r.y);
    const int32_t rows = r.y >> shift;
    if (rows != r.height) {
      // Offset 0 of band 1 is row 32 and offset 32 is row 0, so rows open downwards; rows outside
      // the screen are dropped by SetMaskRow.
      if (mask)
        for (int band = 1; band <= bandsUp; ++band) SetMaskRow(int64_t{band} * kBlockSize - r.height);
      r.height = rows;
    }
    if (r.height > r.srcY) {
      r.alpha = 0;
      r.state = 0;
      r.x = 0;
      r.y = 0;
      r.height = 0;
      ExchangePictures();
      EndWait();
    }
  }
  return TransitionRunning;
}

// The record's width holds the start time, height the cell count, srcX the time per cell in tens
// of milliseconds and imageId the next wait point. With srcX 3, 300 ms after the start 10 cells
// are visible.
int StepTextReveal(LayerRecord& r) {
  const int64_t msPerChar = int64_t{r.srcX} * 10;
  // A reveal step of 0 (or less) would divide by zero: the text shows whole.
  if (msPerChar <= 0) {
    ShowWholeText(r);
    return TransitionFinished;
  }
  const uint32_t now = Os().NowMs();
  // The unsigned difference stays right when the millisecond clock wraps.
  const int64_t elapsed = static_cast<int32_t>(now - static_cast<uint32_t>(r.width));
  const int32_t shown = static_cast<int32_t>(elapsed / msPerChar);
  if (r.height < shown) {
    ShowWholeText(r);
    return TransitionFinished;
  }
  r.speed = shown;
  const int32_t k = r.imageId;
  if (k >= 0 && k < kTextWaitPoints && TextWaitPoints[k] > 0 && TextWaitPoints[k] <= shown) {
    // Pause at the wait point until a click re-arms the reveal.
    r.speed = TextWaitPoints[k];
    // Zeroed so that the same point can't stop the text a second time.
    TextWaitPoints[k] = 0;
    r.state = LayerStateShown;
    r.imageId += 1;
    LayerTable[LayerClickIcon].state = LayerStateShown;
    LayerTable[LayerClickIcon].imageId = static_cast<int32_t>(now);
    ClickWaitCount = 1;
    WaitLayer = 0;
    GameMode = ModeLoading;
    return TransitionFinished;
  }
  if (MessageHistory.records[0].layoutFlag == 0 && shown % kCellsPerLine != 0 &&
      IsRecordedLineStart(shown)) {
    // The rest of the line after a line break is passed over at once.
    const int64_t skip = msPerChar * (kCellsPerLine - shown % kCellsPerLine);
    // Moving the start back makes the skipped cells count as shown. At cell 30, 4 into its line,
    // 22 cells are skipped, so the count goes on from 52.
    r.width = static_cast<int32_t>(static_cast<uint32_t>(r.width) - static_cast<uint32_t>(skip));
  }
  if (r.height < r.speed) ShowWholeText(r);
  return TransitionFinished;
}

}  // namespace tsumugi::transition
