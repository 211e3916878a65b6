// A few threads kept waiting for pieces of work: the bands of a busy
// composed frame, too short a job to pay for starting threads of its own,
// and the screen pictures start-up faults in.
#pragma once

#include <cstddef>
#include <functional>

namespace tsumugi {

// Runs work(i) for every i below `count` on the pool's threads and the
// caller's, and returns once all have run. Each i runs exactly once; the
// pieces must not touch each other's data, and must not throw (a piece that
// does ends the program, as on any thread without a handler). Calls from
// several threads take turns. The threads are made on the first call that
// needs them and end with the process.
void RunOnWorkerPool(size_t count, const std::function<void(size_t)>& work);

// How many threads a call may use, the caller's included (1 when the
// machine has a single processor or no thread could be made).
unsigned WorkerPoolWidth();

}  // namespace tsumugi
