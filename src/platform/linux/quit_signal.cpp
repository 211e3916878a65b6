/*
 * The signal handler only sets a flag and wakes a descriptor; ordinary code reads or takes the
 * flag later.
 */
#include "platform/linux/quit_signal.h"

#include <signal.h>

#include <atomic>

#include "platform/linux/wake_event.h"

namespace tsumugi {
namespace {

// Lock-free, so both may be used from the handler.
std::atomic<bool> quitSignalled{false};
std::atomic<int> wakeDescriptor{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

void OnQuitSignal(int) {
  // The flag is set before the wake-up, so a thread woken by it already finds the flag.
  quitSignalled.store(true);
  NotifyWakeFd(wakeDescriptor.load());
}

}  // namespace

void InstallQuitSignals(int wakeFd) {
  wakeDescriptor.store(wakeFd);
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

void ForgetQuitWake(int wakeFd) {
  int expected = wakeFd;
  // The exchange leaves a descriptor installed since then by another owner in place.
  wakeDescriptor.compare_exchange_strong(expected, -1);
}

bool TakeQuitSignal() { return quitSignalled.exchange(false); }

bool QuitSignalPending() { return quitSignalled.load(); }

}  // namespace tsumugi
