// The message on screen and the history of the last 64 messages, the record
// the message window shows, what the text rasteriser recorded of the last
// text for its reveal, and the name plate's switch. The history zone is kept
// whole in saved games, so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tsumugi {

inline constexpr int kMessageTextBytes = 512;
inline constexpr int kMessageCells = 256;

struct MessageRecord {
  int32_t speaker;         // name index (0 none)
  int32_t voice;           // voice number (0 none)
  int32_t voiceCharacter;
  int32_t voicePan;        // 0 centre, 1 left, other right
  int32_t soundEffect;
  int32_t soundEffectSlot;
  uint8_t colour[3];       // B, G, R
  char text[kMessageTextBytes];
  uint8_t layoutFlag;      // 1: measured per-character layout
  int32_t charAdvance[kMessageCells];
  int32_t lineNumbers[kMessageCells];
};
static_assert(sizeof(MessageRecord) == 2588);
static_assert(offsetof(MessageRecord, text) == 27);
static_assert(offsetof(MessageRecord, charAdvance) == 540);

inline constexpr int kHistoryRecords = 65;  // 0 live, 1-64 older, newest first

// A speaker name waiting to be given to the next archived message.
struct PendingHistoryNameRecord {
  int32_t speaker;
  int32_t set;
};

// Seventy record sizes: the records, the pending name in the 66th
// position, the choice's copy of the last message in the 67th, then spare.
struct MessageHistoryZone {
  MessageRecord records[kHistoryRecords];
  PendingHistoryNameRecord pendingName;
  uint8_t pendingNameSpare[sizeof(MessageRecord) - sizeof(PendingHistoryNameRecord)];
  MessageRecord choiceMessageCopy;
  uint8_t spare[3 * sizeof(MessageRecord)];
};
static_assert(sizeof(MessageHistoryZone) == 181160);

extern MessageHistoryZone MessageHistory;
inline PendingHistoryNameRecord& PendingHistoryName = MessageHistory.pendingName;
inline MessageRecord& ChoiceMessageCopy = MessageHistory.choiceMessageCopy;

// The text position of SetFontPosition, kept in saved games; the window
// erase commands clear its set byte.
struct FontPositionRecord {
  uint8_t set;
  int32_t x;
  int32_t y;
};
extern FontPositionRecord FontPosition;

// Set by LoadNameTemplate: the name window is drawn from the NameSheet.
extern uint8_t NameTemplateLoaded;

// The MessageHistory record the message window shows (0 the live message).
extern int32_t HistoryPosition;

void ResetHistoryPosition();
int32_t GetHistoryPosition();
void SetHistoryPosition(int32_t n);

// The cells of the wait points ("/w") and of the recorded line starts ("/r")
// of the last rendered text. An entry of 0 is no entry; entries past those
// written keep older values.
inline constexpr int kTextWaitPoints = 10;
inline constexpr int kTextLineStarts = 5;
extern int32_t TextWaitPoints[kTextWaitPoints];
extern int32_t TextLineStarts[kTextLineStarts];

// While set, the name window is drawn from the plates.
extern uint8_t NamePlateEnabled;
// The plate archive's file name (set by SetNameSystem, at most 199 bytes),
// opened relative to the current folder.
inline constexpr int kNamePlateArchiveNameBytes = 200;
extern char NamePlateArchiveName[kNamePlateArchiveNameBytes];

}  // namespace tsumugi
