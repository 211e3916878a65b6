// The single-instance lock: an abstract Unix socket whose name is made from
// the game's title. The kernel releases it when the process ends, however it
// ends, so a crashed run never blocks the next one.
#pragma once

#include <string>
#include <string_view>

namespace tsumugi {

// The abstract socket name for a title (without the leading NUL byte):
// "tsumugi-", the user id, and a 64-bit hash of the title bytes, so that any
// title (CP932 bytes, any length) gives a short name of safe characters.
std::string InstanceLockName(std::string_view title);

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another process (or another lock of this one) holds the name.
  // When no socket can be made at all it answers true without holding one.
  // Acquiring again replaces the name held before.
  bool Acquire(std::string_view title);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace tsumugi
