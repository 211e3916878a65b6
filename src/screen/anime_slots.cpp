#include "screen/anime_slots.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/random.h"
#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "state/animations.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

// A raw frame is read here without the lock (a missing archive shows its
// box from this thread), then copied into TransitionMask under it, so the
// compositor never sees half a frame.
std::vector<uint8_t> rawFrame;

bool InTable(int32_t value, int32_t size) { return value >= 0 && value < size; }

bool DelayPassed(const AnimeSlotRecord& s, uint32_t now) {
  return now - static_cast<uint32_t>(s.lastChange) >=
         static_cast<uint32_t>(s.frames[s.frame].delay);
}

bool PausePassed(const AnimeSlotRecord& s, uint32_t now) {
  return now - static_cast<uint32_t>(s.lastChange) >= static_cast<uint32_t>(s.pause);
}

int32_t RandomPause() {
  const double r = Random15();
  return static_cast<int32_t>(static_cast<float>(r / 32767.0 * 3000.0 + 32.0));
}

void Restart(AnimeSlotRecord& s, uint32_t now) {
  s.frame = 0;
  s.lastChange = static_cast<int32_t>(now);
}

void ShowRawFrame(int32_t index) {
  const size_t bytes = ScreenPictureBytes();
  if (rawFrame.size() != bytes) rawFrame.assign(bytes, 0);
  if (!ReadRawFrame(index, rawFrame)) return;
  RenderLockGuard lock(RenderLock);
  std::memcpy(TransitionMask.data(), rawFrame.data(), std::min(bytes, TransitionMask.size()));
}

// The raw modes: shows the current frame once its delay has passed and
// moves on. True when the frame has then run past the last index.
bool AdvanceRaw(AnimeSlotRecord& s, uint32_t now) {
  if (!DelayPassed(s, now)) return false;
  ShowRawFrame(s.frames[s.frame].picture);
  s.frame += 1;
  s.lastChange = static_cast<int32_t>(now);
  return s.frame > s.lastFrame;
}

void StepSlot(AnimeSlotRecord& s, uint32_t now) {
  // Numbers a saved game brought in from outside the frame table.
  if (!InTable(s.frame, kAnimeSlotFrames) || !InTable(s.lastFrame, kAnimeSlotFrames)) return;
  switch (s.mode) {
    case AnimeSlotLoop:
    case AnimeSlotOnce:
      if (!DelayPassed(s, now)) return;
      s.frame += 1;
      s.lastChange = static_cast<int32_t>(now);
      if (s.frame <= s.lastFrame) return;
      Restart(s, now);
      if (s.mode == AnimeSlotOnce) {
        s.pause = RandomPause();
        s.mode = AnimeSlotPausing;
      }
      return;
    case AnimeSlotPausing:
      if (!PausePassed(s, now)) return;
      Restart(s, now);
      s.mode = AnimeSlotOnce;
      return;
    case AnimeSlotRawLoop:
      if (!DelayPassed(s, now)) return;
      ShowRawFrame(s.frames[s.frame].picture);
      s.frame += 1;
      s.lastChange = static_cast<int32_t>(now);
      // The frame with the last index itself is not shown in this mode.
      if (s.frame >= s.lastFrame) s.frame = 0;
      return;
    case AnimeSlotRawOnce:
      if (!AdvanceRaw(s, now)) return;
      Restart(s, now);
      s.pause = RandomPause();
      s.mode = AnimeSlotRawPausing;
      return;
    case AnimeSlotRawOnceFixed:
      if (!AdvanceRaw(s, now)) return;
      Restart(s, now);
      s.mode = AnimeSlotRawFixedPausing;
      return;
    case AnimeSlotRawPausing:
    case AnimeSlotRawFixedPausing:
      if (!PausePassed(s, now)) return;
      Restart(s, now);
      s.mode = AnimeSlotRawOnce;
      return;
    default:
      return;
  }
}

}  // namespace

bool StepAnimeSlots() {
  const uint32_t now = Os().NowMs();
  for (AnimeSlotRecord& s : AnimeSlot) StepSlot(s, now);
  return true;
}

void FreeAnimeSlotBuffers() { std::vector<uint8_t>().swap(rawFrame); }

}  // namespace tsumugi
