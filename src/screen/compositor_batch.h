// Blends into the FrameBuffer gathered while a scene is composed and run
// band by band: every layer passes over a band of the frame's rows while the
// band is still in the cache, instead of each layer streaming the whole frame
// through memory. Each pixel still receives the same blends in the same
// order, so the bytes are those of drawing every step at once.
//
// Only blends from other pictures into the FrameBuffer at the screen's own
// geometry are held back. Anything else (a blend into another picture, or
// one that reads the FrameBuffer) first runs what is queued.
#pragma once

#include "screen/blend.h"

namespace tsumugi {

// While one is alive, this thread's frame blends are queued; its end runs
// them. ComposeSceneFrame holds one.
class FrameBlendBatch {
 public:
  FrameBlendBatch();
  ~FrameBlendBatch();
  FrameBlendBatch(const FrameBlendBatch&) = delete;
  FrameBlendBatch& operator=(const FrameBlendBatch&) = delete;

 private:
  bool wasDeferring_;
};

// Around code that reads or writes pixels other than through the drawing
// kit (movie frames, slides, post effects, another subsystem's drawing):
// what is queued runs first, and blends run at once until it ends.
class FrameBlendPause {
 public:
  FrameBlendPause();
  ~FrameBlendPause();
  FrameBlendPause(const FrameBlendPause&) = delete;
  FrameBlendPause& operator=(const FrameBlendPause&) = delete;

 private:
  bool wasDeferring_;
};

// Runs what is queued on this thread.
void FlushFrameBlends();

// Blends the job now, or queues it when a batch is open and `intoFrame` says
// the job writes the FrameBuffer's rows firstScreenRow .. + job.rows - 1
// (counted from the top, one row per job row) and reads no FrameBuffer byte.
void SubmitFrameRows(const BlendRowsJob& job, int firstScreenRow, bool intoFrame);

}  // namespace tsumugi
