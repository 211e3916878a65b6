// The single-instance lock across processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/texts.h"
#include "platform/linux/instance_lock.h"

namespace tsumugi {
namespace {

// A child process that takes the lock, reports whether it got it, and holds
// it until the parent closes the pipe.
class LockHolder {
 public:
  // Two pipes link the processes: the child reports its result on one and waits on the other. The
  // constructor blocks until the report arrives, so acquired() is settled once it returns. If a
  // pipe or the fork fails, it stays false.
  explicit LockHolder(const std::string& title) {
    int report[2];
    int hold[2];
    if (::pipe(report) != 0 || ::pipe(hold) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(report[0]);
      ::close(hold[1]);
      InstanceLock lock;
      const char got = lock.Acquire(title) ? 'y' : 'n';
      if (::write(report[1], &got, 1) != 1) ::_exit(2);
      char byte;
      // Read returns 0 only when every write end is closed, which is why the child closed its own
      // copy of that end first.
      while (::read(hold[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(report[1]);
    ::close(hold[0]);
    holdFd_ = hold[1];
    char got = 0;
    if (::read(report[0], &got, 1) == 1) acquired_ = got == 'y';
    ::close(report[0]);
  }
  ~LockHolder() { End(); }
  bool acquired() const { return acquired_; }
  // The child ends (its lock goes with it) and is waited for.
  void End() {
    // Closing comes before waiting: the child leaves its read loop only on this close, so the
    // other order would hang. The -1 values let the destructor call End again without harm.
    if (holdFd_ >= 0) ::close(holdFd_);
    holdFd_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int holdFd_ = -1;
  bool acquired_ = false;
};

std::string UniqueTitle(const char* what) {
  // The process id keeps test runs going on at the same time from refusing each other.
  return std::string(kTextAlreadyRunning) + what + std::to_string(::getpid());
}

TEST(InstanceLock, ASecondProcessIsRefusedUntilTheFirstEnds) {
  const std::string title = UniqueTitle("a");
  LockHolder first(title);
  ASSERT_TRUE(first.acquired());
  InstanceLock second;
  EXPECT_FALSE(second.Acquire(title));
  EXPECT_FALSE(second.held());
  // End returns only after the child has been reaped, so the next Acquire cannot race with its
  // exit.
  first.End();
  EXPECT_TRUE(second.Acquire(title));
  // And now this process holds it against another.
  LockHolder third(title);
  EXPECT_FALSE(third.acquired());
}

TEST(InstanceLock, ReleaseLetsTheNameGoAndOtherTitlesAreIndependent) {
  const std::string title = UniqueTitle("b");
  InstanceLock lock;
  ASSERT_TRUE(lock.Acquire(title));
  InstanceLock same;
  // The refusal holds between two objects in one process too, not just across processes.
  EXPECT_FALSE(same.Acquire(title));
  InstanceLock other;
  EXPECT_TRUE(other.Acquire(title + "x"));
  lock.Release();
  EXPECT_TRUE(same.Acquire(title));
}

TEST(InstanceLock, NamesAreShortAndSafeForAnyTitle) {
  // The byte 0x82 is outside ASCII and the title far exceeds the 100-character bound, so the name
  // can neither copy the title nor grow with it.
  const std::string longTitle(5000, '\x82');
  const std::string name = InstanceLockName(longTitle);
  EXPECT_EQ(name.rfind("tsumugi-", 0), 0u);
  EXPECT_LT(name.size(), 100u);
  // isalnum is undefined for negative values, and char may be signed, hence the cast.
  for (char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-') << name;
  EXPECT_NE(InstanceLockName("title1"), InstanceLockName("title2"));
  EXPECT_EQ(InstanceLockName("title1"), InstanceLockName("title1"));
  InstanceLock lock;
  EXPECT_TRUE(lock.Acquire(longTitle + std::to_string(::getpid())));
}

}  // namespace
}  // namespace tsumugi
