// The save files: the slot saves data\save%.2d.pkd (with the date and a
// thumbnail) and the short saves (quick save data\save99.pkd, automatic save
// data\Auto.pkd). Saves are written whole and atomically; a load reads the
// whole file and checks it before it changes anything.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "platform/platform.h"
#include "system/save_image.h"

namespace tsumugi {

inline constexpr char kQuickSaveFile[] = "data\\save99.pkd";
inline constexpr char kAutoSaveFile[] = "data\\Auto.pkd";
// The slot numbers the file name can spell (two decimal digits); 99 is the
// quick save's name and is not a slot.
inline constexpr int32_t kQuickSaveSlot = 99;

// Writes the running game into slot `fileNumber` (0-98). False, with the
// old file left as it was, when the slot is refused or the file cannot be
// written.
bool WriteSlotSave(int32_t fileNumber);
// Writes the running game into `path` in the short layout. False, with the
// old file left as it was, when it cannot be written.
bool WriteShortSave(const char* path);
// The save's local date and time (16 bytes) and then the thumbnail of the
// screen as it is now: `out` holds 16 + 147,456 bytes.
void WriteSaveSnapshot(std::span<uint8_t, kSaveTimestampBytes + kSaveThumbnailBytes> out);
// The 256x192 thumbnail of the snapshot surface (GdiPresentSurface).
void WriteSaveThumbnail(std::span<uint8_t, kSaveThumbnailBytes> out);

// Restore a game. False when the file cannot be read, has another size than
// its layout or holds a value out of range; nothing is changed then.
bool ReadSlotSave(int32_t fileNumber);
bool ReadShortSave(const char* path);
// Whether the reader would take the file: read and checked, nothing
// restored. The load fades ask first, so that a file they cannot load leaves
// the game running as it was.
bool IsRestorableSaveFile(const std::string& path, SaveLayout layout);

// The quick save of the message window: data\save99.pkd written, then
// QuickSaveExists and the quick-save mark set. False, with nothing marked,
// when the file could not be written.
bool QuickSaveGame();

// The dates of the slots 0-29 as the save and load lists show them.
inline constexpr int kSaveSlotDates = 30;
extern LocalDateTime SaveSlotDateTable[kSaveSlotDates];
// 16 bytes at the file's position into SaveSlotDateTable[fileNumber]. False
// on a short read (nothing stored) or a number outside the table (nothing
// read).
bool ReadSlotTimestamp(std::FILE* file, int32_t fileNumber);
// The slot file's date into SaveSlotDateTable; nothing when it is missing.
void RefreshSlotDate(int32_t fileNumber);
// The slot's thumbnail into the first 147,456 bytes of the SystemSheet; a
// missing or short file clears them and gives false.
bool LoadSlotThumbnail(int32_t fileNumber);

// data\save%.2d.pkd of a file number.
std::string SlotSavePath(int32_t fileNumber);

}  // namespace tsumugi
