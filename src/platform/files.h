// Game files: paths as the game writes them ("data\\Flag.pkd", "Snd\\data00.pkd"),
// resolved component by component without regard to case, relative to the
// current folder. Paths are CP932 bytes; they are converted to the file
// system's UTF-8 here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tsumugi {

// The real path of a game path: '\\' becomes '/', each existing component is
// matched without regard to case (an exact match wins), and components that
// do not exist keep their spelling (so new files go into the folder whose
// spelling exists).
std::string ResolveGamePath(std::string_view gamePath);

// fopen of a game path; nullptr when it cannot be opened.
std::FILE* OpenGameFile(std::string_view gamePath, const char* mode);

// RAII holder for OpenGameFile.
class GameFile {
 public:
  GameFile() = default;
  GameFile(std::string_view gamePath, const char* mode) : file_(OpenGameFile(gamePath, mode)) {}
  ~GameFile() { Close(); }
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;
  GameFile(GameFile&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
  GameFile& operator=(GameFile&& other) noexcept {
    if (this != &other) {
      Close();
      file_ = other.file_;
      other.file_ = nullptr;
    }
    return *this;
  }
  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* get() const { return file_; }
  void Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }
  // Reads exactly size bytes at offset; false on a short read or bad seek.
  bool ReadAt(uint64_t offset, void* dst, size_t size);
  std::optional<uint64_t> Size();

 private:
  std::FILE* file_ = nullptr;
};

// The size the folder listing gives the file; nullopt when it is not listed
// (or is not a regular file).
std::optional<uint64_t> GameFileSize(std::string_view gamePath);

// The whole file; nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> ReadGameFile(std::string_view gamePath);

bool IsGameDirectory(std::string_view gamePath);
// True when the game path names an existing regular file that lies inside
// the current folder once every link is followed: a relative path without
// ".." components.
bool IsRegularFileInGameFolder(std::string_view gamePath);
// True when anything of that name exists (a file, a folder, a link).
bool GameFileExists(std::string_view gamePath);
// Creates the folder when no directory of that name exists; true when it exists afterwards.
bool MakeGameDirectory(std::string_view gamePath);

// Writes the file atomically: a temporary file in the same folder, flushed,
// then renamed over the old one, and the folder flushed after the rename. A
// replaced file keeps its permission bits; a new one gets 0644. On failure
// errno tells why and, unless only the folder's flush failed, the old file
// is left intact.
bool WriteGameFileAtomic(std::string_view gamePath, std::span<const uint8_t> bytes);
// Removes the temporary files that WriteGameFileAtomic left in the folder
// when the process was killed before its rename; nothing else is touched.
void RemoveAtomicWriteLeftovers(std::string_view gameFolder);

bool ChangeCurrentFolder(const std::string& folder);
std::string CurrentFolder();

}  // namespace tsumugi
