#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/text.h"

namespace tsumugi {
namespace {

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// One component matched in folder `dir` ("" = current folder).
std::string MatchComponent(const std::string& dir, const std::string& component) {
  const std::string folder = dir.empty() ? "." : dir;
  struct stat st {};
  const std::string exact = dir.empty() ? component : dir + "/" + component;
  if (::lstat(exact.c_str(), &st) == 0) return component;
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return component;
  std::string found = component;
  while (dirent* entry = ::readdir(d)) {
    if (::strcasecmp(entry->d_name, component.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string ResolveGamePath(std::string_view gamePath) {
  std::string path = IsAscii(gamePath) ? std::string(gamePath) : Cp932ToUtf8(gamePath);
  for (char& c : path)
    if (c == '\\') c = '/';
  const bool absolute = !path.empty() && path[0] == '/';
  std::string resolved;  // without the leading '/' of an absolute path
  size_t pos = 0;
  while (pos < path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string component = path.substr(pos, next - pos);
    pos = next + 1;
    if (component.empty()) continue;
    const std::string dir = absolute ? "/" + resolved : resolved;
    const std::string matched =
        (component == "." || component == "..") ? component : MatchComponent(dir, component);
    if (!resolved.empty()) resolved.push_back('/');
    resolved.append(matched);
  }
  return absolute ? "/" + resolved : resolved;
}

std::FILE* OpenGameFile(std::string_view gamePath, const char* mode) {
  const std::string path = ResolveGamePath(gamePath);
  if (path.empty()) return nullptr;
  struct stat st {};
  // A folder of the same name is not a file.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
  return std::fopen(path.c_str(), mode);
}

bool GameFile::ReadAt(uint64_t offset, void* dst, size_t size) {
  if (file_ == nullptr) return false;
  if (offset > static_cast<uint64_t>(LONG_MAX)) return false;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(dst, 1, size, file_) == size;
}

std::optional<uint64_t> GameFile::Size() {
  if (file_ == nullptr) return std::nullopt;
  struct stat st {};
  if (::fstat(::fileno(file_), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

std::optional<uint64_t> GameFileSize(std::string_view gamePath) {
  struct stat st {};
  const std::string path = ResolveGamePath(gamePath);
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

std::optional<std::vector<uint8_t>> ReadGameFile(std::string_view gamePath) {
  GameFile file(gamePath, "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

bool IsGameDirectory(std::string_view gamePath) {
  struct stat st {};
  const std::string path = ResolveGamePath(gamePath);
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeGameDirectory(std::string_view gamePath) {
  if (IsGameDirectory(gamePath)) return true;
  const std::string path = ResolveGamePath(gamePath);
  return ::mkdir(path.c_str(), 0777) == 0 || IsGameDirectory(gamePath);
}

bool WriteGameFileAtomic(std::string_view gamePath, std::span<const uint8_t> bytes) {
  const std::string path = ResolveGamePath(gamePath);
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string temp = folder + "/.tsumugi-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::chmod(temp.c_str(), 0644) == 0;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool ChangeCurrentFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return buffer;
}

}  // namespace tsumugi
