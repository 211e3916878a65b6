#include "platform/linux/instance_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace tsumugi {

std::string InstanceLockName(std::string_view title) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : title) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Keyed by user as well: another user's game on the same machine is not
  // this user's second instance.
  char name[64];
  std::snprintf(name, sizeof name, "tsumugi-%u-%016llx", static_cast<unsigned>(::getuid()),
                static_cast<unsigned long long>(hash));
  return name;
}

bool InstanceLock::Acquire(std::string_view title) {
  Release();
  // Close-on-exec: a program started through the shell opener (a browser
  // that outlives the game) must not inherit the lock.
  // Only a name in use means another instance: when the lock cannot be made
  // at all, the game runs unguarded rather than refusing to start.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  const std::string name = InstanceLockName(title);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Abstract namespace: a leading NUL byte, no file in the file system.
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const socklen_t length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    const bool inUse = errno == EADDRINUSE;
    ::close(fd);
    return !inUse;
  }
  fd_ = fd;
  return true;
}

void InstanceLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace tsumugi
