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

// The mean of nine source bytes of one colour.
struct Sampler {
  const uint8_t* src;
  int width;
  uint8_t Mean(const int cols[3], const int rows[3], int c) const {
    int sum = 0;
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k)
        sum += src[(static_cast<size_t>(rows[r]) * width + cols[k]) * 3 + c];
    return static_cast<uint8_t>(sum / 9);
  }
};

void PutPixel(uint8_t* out, int x, int y, const Sampler& s, const int cols[3], const int rows[3]) {
  uint8_t* p = out + (static_cast<size_t>(y) * kTw + x) * 3;
  for (int c = 0; c < 3; ++c) p[c] = s.Mean(cols, rows, c);
}

// 5x5 blocks, each giving 2x2 pixels from overlapping 3x3 neighbourhoods.
void ReduceNarrow(const Sampler& s, uint8_t* out) {
  for (int by = 0; by < kTh / 2; ++by)
    for (int bx = 0; bx < kTw / 2; ++bx)
      for (int v = 0; v < 2; ++v)
        for (int u = 0; u < 2; ++u) {
          const int c0 = 5 * bx + 2 * u;
          const int r0 = 5 * by + 2 * v;
          const int cols[3] = {c0, c0 + 1, c0 + 2};
          const int rows[3] = {r0, r0 + 1, r0 + 2};
          PutPixel(out, 2 * bx + u, 2 * by + v, s, cols, rows);
        }
}

// Every third pixel of a band 16 pixels in from the left, three adjacent
// columns over three rows three apart.
void ReduceWide(const Sampler& s, uint8_t* out) {
  for (int i = 0; i < kTh; ++i)
    for (int j = 0; j < kTw; ++j) {
      const int cols[3] = {3 * j + 16, 3 * j + 17, 3 * j + 18};
      const int rows[3] = {3 * i, 3 * i + 3, 3 * i + 6};
      PutPixel(out, j, i, s, cols, rows);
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
  const Sampler s{GdiPresentSurface.data(), ScreenWidth};
  if (narrow)
    ReduceNarrow(s, out.data());
  else
    ReduceWide(s, out.data());
}

}  // namespace tsumugi
