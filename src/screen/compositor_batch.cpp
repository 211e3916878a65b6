#include "screen/compositor_batch.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "common/worker_pool.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

// 16 rows of an 800-wide frame are 38 KB: they stay in the first two cache
// levels while the layers' own rows stream past them.
constexpr int kBandRows = 16;
// A full queue runs and starts over; a scene rarely needs more than a few
// hundred rectangles (one per glyph and shadow).
constexpr size_t kQueueCapacity = 1024;
// Frames that blend up to two whole screens (a still scene under its
// window, a cross-fade) stay on the composing thread: other threads would
// shorten them a little and cost more processor time than they save. Busier
// ones (characters, a screen fade over them) share their bands.
constexpr size_t kSharedScreens = 2;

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

// The queued blends over screen rows [from, to), band by band. The queue is
// passed in: the caller's is thread_local, and other threads run parts.
void RunBands(const std::vector<QueuedRows>& jobs, int from, int to) {
  // From the bottom of the screen up: the FrameBuffer and the pictures keep
  // their rows bottom-up, so the bands, like the rows inside them, walk
  // memory forwards where the prefetcher follows best.
  for (int bandEnd = to; bandEnd > from; bandEnd -= kBandRows) {
    const int band = std::max(bandEnd - kBandRows, from);
    for (const QueuedRows& q : jobs) {
      const int lo = std::max(band, q.firstRow);
      const int hi = std::min(bandEnd, q.firstRow + q.job.rows);
      if (lo < hi) BlendRows(Part(q.job, lo - q.firstRow, hi - q.firstRow));
    }
  }
}

void RunQueue() {
  if (queue.empty()) return;
  const size_t shared = kSharedScreens * ScreenPictureBytes();
  if (queue.size() == 1) {
    BlendRows(queue.front().job);
    queue.clear();
    return;
  }
  int top = INT_MAX;
  int bottom = INT_MIN;
  size_t bytes = 0;
  for (const QueuedRows& q : queue) {
    top = std::min(top, q.firstRow);
    bottom = std::max(bottom, q.firstRow + q.job.rows);
    bytes += static_cast<size_t>(q.job.rows) * q.job.bytes;
  }
  const int bands = (bottom - top + kBandRows - 1) / kBandRows;
  const int parts = bytes <= shared ? 1 : std::min<int>(bands, static_cast<int>(WorkerPoolWidth()));
  if (parts <= 1) {
    RunBands(queue, top, bottom);
  } else {
    // One core cannot draw the pictures from memory as fast as the blends
    // use them: a few threads each take a stretch of whole bands. Each
    // pixel still gets its blends in the queue's order, from one thread.
    const std::vector<QueuedRows>& jobs = queue;
    RunOnWorkerPool(static_cast<size_t>(parts), [&](size_t part) {
      const int first = static_cast<int>(part) * bands / parts;
      const int last = static_cast<int>(part + 1) * bands / parts;
      RunBands(jobs, std::max(top, bottom - last * kBandRows), bottom - first * kBandRows);
    });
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
