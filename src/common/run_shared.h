// Independent pieces of one job shared among a few threads.
#pragma once

#include <cstddef>
#include <functional>

namespace tsumugi {

// Runs work(i) for every i below `count`, on up to `threads` threads of which
// the caller's is one, and returns once all have run. Each i runs exactly
// once; the pieces must not touch each other's data. An exception thrown by
// a piece reaches the caller after every thread has ended (the first one
// thrown, when several are).
void RunShared(size_t count, const std::function<void(size_t)>& work, unsigned threads = 4);

}  // namespace tsumugi
