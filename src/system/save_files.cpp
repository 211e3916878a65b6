/*
 * Builds the bytes of a save in memory and hands them over in one piece, and turns a file back
 * into a checked image before the live game is touched. Slot saves put the date and the thumbnail
 * between the state block and the trailer; short saves go straight from one to the other. Loads
 * and the question whether a file can be loaded share one parse, so both judge by the same rules.
 * Dates and thumbnails are read from fixed offsets without that parse, so a list can show them for
 * a slot that a load refuses.
 */
#include "system/save_files.h"

#include <cstring>
#include <vector>

#include "common/render_lock.h"
#include "platform/files.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/settings.h"

namespace tsumugi {

LocalDateTime SaveSlotDateTable[kSaveSlotDates] = {};

namespace {

constexpr int kQuickSaveMark = 26;

// 99 passes here because the file name can spell it; WriteSlotSave refuses it separately.
bool SpellableSlot(int32_t fileNumber) { return fileNumber >= 0 && fileNumber <= 99; }

std::span<uint8_t, kSaveStateBlockBytes> StateBytes(std::vector<uint8_t>& file) {
  return std::span<uint8_t>(file).first<kSaveStateBlockBytes>();
}

std::span<uint8_t, kSaveTrailerBytes> TrailerBytes(std::vector<uint8_t>& file, size_t at) {
  return std::span<uint8_t>(file).subspan(at).first<kSaveTrailerBytes>();
}

// Eight little-endian 16-bit words in the order of the LocalDateTime fields: the bytes E8 07 give
// 0x07E8, which is 2024.
LocalDateTime DecodeDate(const uint8_t* b) {
  auto field = [b](int i) { return static_cast<uint16_t>(b[2 * i] | (b[2 * i + 1] << 8)); };
  return {field(0), field(1), field(2), field(3), field(4), field(5), field(6), field(7)};
}

std::optional<SaveGameImage> ParseFile(const std::string& path, SaveLayout layout) {
  const std::optional<std::vector<uint8_t>> file = ReadGameFile(path);
  if (!file) return std::nullopt;
  return ParseSaveFile(*file, layout);
}

bool RestoreFile(const std::string& path, SaveLayout layout) {
  const std::optional<SaveGameImage> image = ParseFile(path, layout);
  if (!image) return false;
  RestoreSaveGame(*image, layout);
  return true;
}

}  // namespace

std::string SlotSavePath(int32_t fileNumber) {
  char path[32];
  std::snprintf(path, sizeof path, "data\\save%.2d.pkd", static_cast<int>(fileNumber));
  return path;
}

bool WriteSlotSave(int32_t fileNumber) {
  // Slot 99 would replace the quick save, which has the same file name but the short layout.
  if (!SpellableSlot(fileNumber) || fileNumber == kQuickSaveSlot) return false;
  std::vector<uint8_t> file(kSlotSaveBytes, 0);
  // The block, the snapshot and the trailer in the order of the file: the
  // composition of the snapshot moves what the trailer keeps of the
  // per-frame animations.
  EncodeSaveStateBlock(CaptureSaveGame().state, StateBytes(file));
  WriteSaveSnapshot(std::span<uint8_t>(file)
                        .subspan(kSlotTimestampAt)
                        .first<kSaveTimestampBytes + kSaveThumbnailBytes>());
  EncodeSaveTrailer(CaptureSaveGame().trailer, TrailerBytes(file, kSlotTrailerAt));
  return WriteGameFileAtomic(SlotSavePath(fileNumber), file);
}

bool WriteShortSave(const char* path) {
  std::vector<uint8_t> file(kShortSaveBytes, 0);
  const SaveGameImage image = CaptureSaveGame();
  EncodeSaveStateBlock(image.state, StateBytes(file));
  EncodeSaveTrailer(image.trailer, TrailerBytes(file, kShortTrailerAt));
  return WriteGameFileAtomic(path, file);
}

bool ReadSlotSave(int32_t fileNumber) {
  if (!SpellableSlot(fileNumber)) return false;
  return RestoreFile(SlotSavePath(fileNumber), SaveLayout::Slot);
}

bool ReadShortSave(const char* path) { return RestoreFile(path, SaveLayout::Short); }

bool IsRestorableSaveFile(const std::string& path, SaveLayout layout) {
  return ParseFile(path, layout).has_value();
}

bool QuickSaveGame() {
  if (!WriteShortSave(kQuickSaveFile)) return false;
  RenderLockGuard lock(RenderLock);
  UserSettings.QuickSaveExists = 1;
  LayerRecord& mark = LayerTable[kQuickSaveMark];
  mark.state = LayerStateShown;
  mark.alpha = 255;
  return true;
}

// Reads from wherever the file stands, so the caller seeks first. The local buffer keeps a short
// read from leaving half a date in the table.
bool ReadSlotTimestamp(std::FILE* file, int32_t fileNumber) {
  if (fileNumber < 0 || fileNumber >= kSaveSlotDates) return false;
  uint8_t bytes[kSaveTimestampBytes];
  if (file == nullptr || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
  SaveSlotDateTable[fileNumber] = DecodeDate(bytes);
  return true;
}

// A file that cannot be opened or is too short leaves the previous date in the table. Numbers from
// 30 up have a file name but no table entry, so ReadSlotTimestamp turns them down.
void RefreshSlotDate(int32_t fileNumber) {
  if (!SpellableSlot(fileNumber)) return;
  GameFile file(SlotSavePath(fileNumber), "rb");
  if (!file || std::fseek(file.get(), kSlotTimestampAt, SEEK_SET) != 0) return;
  ReadSlotTimestamp(file.get(), fileNumber);
}

bool LoadSlotThumbnail(int32_t fileNumber) {
  RenderLockGuard lock(RenderLock);
  // A sheet that is too small is left untouched, since clearing it would also run past its end.
  if (SystemSheet.size() < kSaveThumbnailBytes) return false;
  if (SpellableSlot(fileNumber)) {
    GameFile file(SlotSavePath(fileNumber), "rb");
    if (file && file.ReadAt(kSlotThumbnailAt, SystemSheet.data(), kSaveThumbnailBytes))
      return true;
  }
  std::memset(SystemSheet.data(), 0, kSaveThumbnailBytes);
  return false;
}

}  // namespace tsumugi
