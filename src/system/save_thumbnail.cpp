// The snapshot of a slot save: the date, then the screen as it is composed
// now, reduced to 256x192.
#include <cstring>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/compositor.h"
#include "screen/snapshot.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "system/render_dispatch.h"
#include "system/save_files.h"

namespace tsumugi {
namespace {

constexpr int32_t kMovieBackgroundBits = LayerStateMovieLoop | LayerStateMovieWait;
constexpr int kTw = kSaveThumbnailWidth;
constexpr int kTh = kSaveThumbnailHeight;

void PutDate(const LocalDateTime& t, uint8_t* out) {
  const uint16_t fields[8] = {t.year, t.month, t.dayOfWeek, t.day,
                              t.hour, t.minute, t.second, t.milliseconds};
  for (int i = 0; i < 8; ++i) {
    out[2 * i] = static_cast<uint8_t>(fields[i]);
    out[2 * i + 1] = static_cast<uint8_t>(fields[i] >> 8);
  }
}

// The mode's own screen into the FrameBuffer (a screen not built yet leaves
// the frame as it was), then the FrameBuffer onto the snapshot surface.
void ComposeModeIntoSurface() {
  switch (GameMode) {
    case ModeChart:
    case ModeCustomSelect:
    case ModeRChart:
      if (ComposeRoutine routine = ComposeRoutineOf(ComposeKindOf(GameMode))) routine();
      break;
    default:
      ComposeSceneFrame();
      break;
  }
  const size_t bytes = ScreenPictureBytes();
  if (FrameBuffer.size() >= bytes && GdiPresentSurface.size() >= bytes)
    std::memcpy(GdiPresentSurface.data(), FrameBuffer.data(), bytes);
}

// One output row from three source rows: output pixel k is the mean, per
// colour byte, of the three adjacent source pixels from column firstColumn(k)
// in each of the three rows.
template <class FirstColumn>
void ReduceRow(const uint8_t* const rows[3], uint8_t* out, FirstColumn firstColumn) {
  for (int k = 0; k < kTw; ++k) {
    const size_t at = static_cast<size_t>(firstColumn(k)) * 3;
    for (int c = 0; c < 3; ++c) {
      int sum = 0;
      for (int r = 0; r < 3; ++r) {
        const uint8_t* p = rows[r] + at + c;
        sum += p[0] + p[3] + p[6];
      }
      out[3 * k + c] = static_cast<uint8_t>(sum / 9);
    }
  }
}

// 5x5 blocks, each giving 2x2 pixels from overlapping 3x3 neighbourhoods:
// output (2bx + u, 2by + v) from columns 5bx + 2u and rows 5by + 2v onward.
void ReduceNarrow(const uint8_t* src, uint8_t* out) {
  const size_t stride = 640 * 3;
  for (int i = 0; i < kTh; ++i) {
    const int r0 = 5 * (i / 2) + 2 * (i % 2);
    const uint8_t* rows[3] = {src + r0 * stride, src + (r0 + 1) * stride, src + (r0 + 2) * stride};
    ReduceRow(rows, out + static_cast<size_t>(i) * kTw * 3,
              [](int j) { return 5 * (j / 2) + 2 * (j % 2); });
  }
}

// Every third pixel of a band 16 pixels in from the left: columns 3j + 16
// onward over the rows 3i, 3i + 3 and 3i + 6.
void ReduceWide(const uint8_t* src, uint8_t* out) {
  const size_t stride = 800 * 3;
  for (int i = 0; i < kTh; ++i) {
    const uint8_t* rows[3] = {src + 3 * i * stride, src + (3 * i + 3) * stride,
                              src + (3 * i + 6) * stride};
    ReduceRow(rows, out + static_cast<size_t>(i) * kTw * 3, [](int j) { return 3 * j + 16; });
  }
}

}  // namespace

void WriteSaveSnapshot(std::span<uint8_t, kSaveTimestampBytes + kSaveThumbnailBytes> out) {
  PutDate(Os().LocalTime(), out.data());
  RenderLockGuard lock(RenderLock);
  if ((LayerTable[LayerBackground].state & kMovieBackgroundBits) != 0)
    ComposeSnapshotToDib();
  else
    ComposeModeIntoSurface();
  WriteSaveThumbnail(out.subspan<kSaveTimestampBytes>());
}

void WriteSaveThumbnail(std::span<uint8_t, kSaveThumbnailBytes> out) {
  std::memset(out.data(), 0, out.size());
  const bool narrow = ScreenWidth == 640 && ScreenHeight == 480;
  const bool wide = ScreenWidth == 800 && ScreenHeight == 600;
  if ((!narrow && !wide) || GdiPresentSurface.size() < ScreenPictureBytes()) return;
  if (narrow)
    ReduceNarrow(GdiPresentSurface.data(), out.data());
  else
    ReduceWide(GdiPresentSurface.data(), out.data());
}

}  // namespace tsumugi
