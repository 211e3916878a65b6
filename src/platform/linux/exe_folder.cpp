#include "platform/linux/exe_folder.h"

#include <unistd.h>

#include <vector>

namespace tsumugi {

std::string FolderOfPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string ExecutableFolderPath() {
  // The link target can be longer than PATH_MAX on odd systems: grow the
  // buffer until readlink no longer fills it.
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return ".";
    if (static_cast<size_t>(n) < buffer.size()) {
      return FolderOfPath(std::string(buffer.data(), static_cast<size_t>(n)));
    }
    if (buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace tsumugi
