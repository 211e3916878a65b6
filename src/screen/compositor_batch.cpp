#include "screen/compositor_batch.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace tsumugi {
namespace {

// 16 rows of an 800-wide frame are 38 KB: they stay in the first two cache
// levels while the layers' own rows stream past them.
constexpr int kBandRows = 16;
// A full queue runs and starts over; a scene rarely needs more than a few
// hundred rectangles (one per glyph and shadow).
constexpr size_t kQueueCapacity = 1024;

struct QueuedRows {
  BlendRowsJob job;
  int firstRow;
};

// Per thread: the compositor runs under RenderLock on whichever thread
// composes, while other threads may blend into their own pictures at the same
// time.
thread_local bool deferring = false;
thread_local std::vector<QueuedRows> queue;

// Rows [from, to) of the job, counted in the job's own rows.
BlendRowsJob Part(const BlendRowsJob& job, int from, int to) {
  BlendRowsJob part = job;
  part.dst += from * job.dstStride;
  part.src += from * job.srcStride;
  if (job.form != BlendForm::Plain) part.mask += from * job.maskStride;
  part.rows = to - from;
  return part;
}

void RunQueue() {
  if (queue.empty()) return;
  if (queue.size() == 1) {
    BlendRows(queue.front().job);
    queue.clear();
    return;
  }
  int top = INT_MAX;
  int bottom = INT_MIN;
  for (const QueuedRows& q : queue) {
    top = std::min(top, q.firstRow);
    bottom = std::max(bottom, q.firstRow + q.job.rows);
  }
  // From the bottom of the screen up: the FrameBuffer and the pictures keep
  // their rows bottom-up, so the bands, like the rows inside them, walk
  // memory forwards where the prefetcher follows best.
  for (int bandEnd = bottom; bandEnd > top; bandEnd -= kBandRows) {
    const int band = std::max(bandEnd - kBandRows, top);
    for (const QueuedRows& q : queue) {
      const int from = std::max(band, q.firstRow);
      const int to = std::min(bandEnd, q.firstRow + q.job.rows);
      if (from < to) BlendRows(Part(q.job, from - q.firstRow, to - q.firstRow));
    }
  }
  queue.clear();
}

}  // namespace

FrameBlendBatch::FrameBlendBatch() : wasDeferring_(deferring) {
  if (queue.capacity() < kQueueCapacity) queue.reserve(kQueueCapacity);
  deferring = true;
}

FrameBlendBatch::~FrameBlendBatch() {
  RunQueue();
  deferring = wasDeferring_;
}

FrameBlendPause::FrameBlendPause() : wasDeferring_(deferring) {
  RunQueue();
  deferring = false;
}

FrameBlendPause::~FrameBlendPause() { deferring = wasDeferring_; }

void FlushFrameBlends() { RunQueue(); }

void SubmitFrameRows(const BlendRowsJob& job, int firstScreenRow, bool intoFrame) {
  if (job.rows <= 0 || job.bytes == 0) return;
  if (!deferring) {
    BlendRows(job);
    return;
  }
  if (!intoFrame) {
    RunQueue();
    BlendRows(job);
    return;
  }
  if (queue.size() >= kQueueCapacity) RunQueue();
  queue.push_back({job, firstScreenRow});
}

}  // namespace tsumugi
