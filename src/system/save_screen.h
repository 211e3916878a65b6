// The save and load screens (GameMode 51 and 52): pages of up to 14 save
// slots read from the definition archive, each slot with its file number
// and scene title; the hovered used slot shows its thumbnail and date, and
// a click asks before it saves into the slot or loads it.
#pragma once

#include <cstdint>

#include "system/screen_button.h"

namespace tsumugi {

// The current page: 128 records. 0 the background, 1-14 the slots, 20 the
// update button, 21 the mode button, 40 and on the picture objects, 127 the
// close button; page buttons at the record their command names.
inline constexpr int kSaveScreenRecords = 128;
inline constexpr int kFirstSaveSlotRecord = 1;
inline constexpr int kLastSaveSlotRecord = 14;
inline constexpr int kSaveScreenCloseRecord = 127;

inline constexpr int32_t SaveKindEmptySlot = 0;
inline constexpr int32_t SaveKindUsedSlot = 1;
inline constexpr int32_t SaveKindUpdate = 2;
inline constexpr int32_t SaveKindToSave = 4;
inline constexpr int32_t SaveKindToLoad = 8;
inline constexpr int32_t SaveKindPlainBackground = 16;
inline constexpr int32_t SaveKindSpriteBackground = 32;
inline constexpr int32_t SaveKindPage = 256;
inline constexpr int32_t SaveKindClose = 4096;
inline constexpr int32_t SaveKindObject = 65536;

const ScreenButton& SaveScreenRecord(int index);

// SetSaveSysSetup: the pages of the save and of the load screen; makes the
// screens' sheets (once, at the screen size).
bool SetSaveScreenEntries(int32_t saveEntry, int32_t loadEntry);
int32_t GetSaveScreenEntry();
int32_t GetLoadScreenEntry();
// The mode the screens go back to.
int32_t GetSaveScreenReturnMode();
// Shutdown: the sheets released.
void FreeSaveScreenBuffers();

// Reads page `entry`; `mode` becomes the return mode when it is 55, 63, 64,
// 67 or below 50. False after a missing definition archive was reported (at
// once, or once the lock is released when `deferred`); the previous page
// stays then.
bool LoadSaveScreenDefinition(int32_t entry, int32_t mode, bool deferred = true);

// Compose operation (render thread, under RenderLock), into the FrameBuffer.
void DrawSaveScreen();

// Pointer operations of modes 51 and 52 (under RenderLock).
void HoverSaveScreen(int32_t x, int32_t y);
void ClickSaveScreen(int32_t x, int32_t y);
void CancelSaveScreen();

// The yes of the save question: the game written into the slot of
// `record`, whose date and label are then read back from the file, so a
// save that failed shows what the slot really holds. False for a record
// that is no slot or a write that failed.
bool SaveIntoSlot(int32_t record);
// The slot file of `record` as the load would read it: there, of its size
// and with every value in range.
bool IsSlotLoadable(int32_t record);
// The slot of `record` read again from its file.
void RefreshSaveScreenSlot(int32_t record);
// The yes of the load question: the fade from the load screen whose end
// reads the slot's file.
bool BeginSlotLoad(int32_t record);

// The date label's cells drawn by the last preview.
int SaveScreenDateCells();

}  // namespace tsumugi
