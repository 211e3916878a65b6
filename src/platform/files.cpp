/*
 * Turns game paths into POSIX paths and does the file work on them. ResolveGamePath serves the
 * calls that take a game path, and its result goes on to stat, fopen, mkdir, mkstemp or opendir.
 * Nothing is cached, so a lookup sees the folders as they are at that moment, and a relative
 * result holds only until ChangeCurrentFolder moves the process. WriteGameFileAtomic and
 * RemoveAtomicWriteLeftovers share one pattern of temporary names and must keep agreeing on it.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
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
  // lstat does not follow links, so a link whose target is gone still counts as an exact match.
  // The folder is listed only when this fails.
  if (::lstat(exact.c_str(), &st) == 0) return component;
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return component;
  std::string found = component;
  // The first match wins: with "Data" and "DATA" both present, a request for "data" gets whichever
  // readdir returns first.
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
  // The conversion must come before the separator change: a CP932 double-byte character can have
  // 0x5c, the backslash, as its second byte (0x95 0x5c is one character), and replacing that byte
  // would break the name.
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
    // Each component is looked up under the matched spelling of its parents: for DATA\flag.pkd
    // with a folder "data" on disk, the second lookup runs in "data".
    const std::string dir = absolute ? "/" + resolved : resolved;
    const std::string matched =
        (component == "." || component == "..") ? component : MatchComponent(dir, component);
    if (!resolved.empty()) resolved.push_back('/');
    resolved.append(matched);
  }
  return absolute ? "/" + resolved : resolved;
}

bool IsRegularFileInGameFolder(std::string_view gamePath) {
  if (gamePath.empty() || gamePath[0] == '\\' || gamePath[0] == '/') return false;
  // A name in the game's own separators; a drive or device prefix is no
  // part of the folder either.
  if (gamePath.find(':') != std::string_view::npos) return false;
  size_t pos = 0;
  while (pos <= gamePath.size()) {
    size_t next = gamePath.find_first_of("\\/", pos);
    if (next == std::string_view::npos) next = gamePath.size();
    // Refused on the text alone, even where the path would lead back into the folder.
    if (gamePath.substr(pos, next - pos) == "..") return false;
    pos = next + 1;
  }
  const std::string path = ResolveGamePath(gamePath);
  char real[PATH_MAX];
  char folder[PATH_MAX];
  // realpath fails on a path that does not exist. Both sides have their links resolved, as the
  // prefix comparison below needs.
  if (::realpath(path.c_str(), real) == nullptr || ::realpath(".", folder) == nullptr) return false;
  struct stat st {};
  if (::stat(real, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // A link may still point out of the folder.
  const std::string inside = std::string(folder) == "/" ? "/" : std::string(folder) + "/";
  // The prefix ends in a slash, so with the folder "/game" the file "/game2/a" does not pass.
  return std::string_view(real).substr(0, inside.size()) == inside;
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
  // fseek takes a long; a larger offset would change its value in the cast.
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
  // fread returns 0 both at the end and on an error. Only ferror tells them apart and keeps a
  // partial read from passing as the whole file.
  if (std::ferror(file.get())) return std::nullopt;
  return bytes;
}

bool IsGameDirectory(std::string_view gamePath) {
  struct stat st {};
  const std::string path = ResolveGamePath(gamePath);
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GameFileExists(std::string_view gamePath) {
  struct stat st {};
  const std::string path = ResolveGamePath(gamePath);
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool MakeGameDirectory(std::string_view gamePath) {
  if (IsGameDirectory(gamePath)) return true;
  const std::string path = ResolveGamePath(gamePath);
  // mkdir makes one level, so the parent must exist. The second check accepts a folder that
  // appeared between the first check and mkdir.
  return ::mkdir(path.c_str(), 0777) == 0 || IsGameDirectory(gamePath);
}

namespace {

// The temporary files of WriteGameFileAtomic: this prefix and mkstemp's six
// letters and digits.
constexpr std::string_view kAtomicTempPrefix = ".tsumugi-";
constexpr size_t kAtomicTempRandom = 6;

bool IsAtomicTempName(std::string_view name) {
  if (name.size() != kAtomicTempPrefix.size() + kAtomicTempRandom) return false;
  if (name.substr(0, kAtomicTempPrefix.size()) != kAtomicTempPrefix) return false;
  for (char c : name.substr(kAtomicTempPrefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
  // interrupted call is simply repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      // A return of 0 sets no errno, and the caller reports failures through it.
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself survive a crash. A file system that cannot sync a
// folder says EINVAL; the rename is then as safe as it gets there.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  return ok;
}

}  // namespace

bool WriteGameFileAtomic(std::string_view gamePath, std::span<const uint8_t> bytes) {
  const std::string path = ResolveGamePath(gamePath);
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  // The temporary file shares the target's folder because rename cannot cross file systems.
  std::string temp = folder + "/" + std::string(kAtomicTempPrefix) +
                     std::string(kAtomicTempRandom, 'X');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // The replaced file's permission bits stay what the user made them.
  mode_t mode = 0644;
  struct stat old {};
  // The mask drops the file type from st_mode. mkstemp creates the file as 0600, so the mode has
  // to be set in either case.
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
  // The chain stops at the first failure, so errno belongs to that step. The data is flushed
  // before the rename, so that after a crash the name does not lead to unwritten contents.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0 && ::fchmod(fd, mode) == 0;
  // Kept aside because close and unlink may overwrite errno.
  int failure = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    errno = failure;
    return false;
  }
  // The new contents are already in place here; false means only that the folder could not be
  // flushed.
  return SyncFolder(folder);
}

void RemoveAtomicWriteLeftovers(std::string_view gameFolder) {
  const std::string folder = ResolveGamePath(gameFolder);
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return;
  while (dirent* entry = ::readdir(d)) {
    if (!IsAtomicTempName(entry->d_name)) continue;
    const std::string path = folder + "/" + entry->d_name;
    struct stat st {};
    // The name alone is not enough: a folder or link that fits the pattern stays. A write still in
    // progress in this folder would lose its temporary file, and its rename would fail.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
  }
  ::closedir(d);
}

bool ChangeCurrentFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

std::string CurrentFolder() {
  char buffer[PATH_MAX];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return ".";
  return buffer;
}

}  // namespace tsumugi
