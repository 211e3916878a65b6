// The message on screen and the history of the last 64 messages. The
// history zone is kept whole in saved games, so its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

// Set by LoadNameTemplate: the name window is drawn from the NameSheet.
extern uint8_t NameTemplateLoaded;

// The message text as the reveal times it: "/s" as a full-width space and
// every "/r" padded with full-width spaces to the end of its 27-cell line, so
// that the time of the empty cells after a line break can be passed over.
inline constexpr int kRevealTextBytes = 512;
extern char RevealText[kRevealTextBytes];
// Builds RevealText from a zero-ended text of at most `text.size()` bytes;
// output beyond the 512 bytes is dropped.
void BuildRevealText(std::span<const char> text);

// The text position of SetFontPosition, kept in saved games; the window
// erase commands clear its set byte.
struct FontPositionRecord {
  uint8_t set;
  int32_t x;
  int32_t y;
};
extern FontPositionRecord FontPosition;

}  // namespace tsumugi
