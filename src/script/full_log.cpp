/*
 * Keeps a four-entry view of the message history in a ring, so that scrolling by one message
 * redraws one text and leaves the other three alone. InitFullLog must run first, since it sizes
 * the buffers and sets the flag that OpenFullLog tests. Opening freezes the current frame, fills
 * the ring from record 1 and switches GameMode, and closing puts the saved mode back. Clicks
 * change the ring and hovering changes one highlight record, both in FullLogState, which the
 * drawing code reads.
 */
#include "script/full_log.h"

#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "media/voice_replay.h"
#include "screen/compositor.h"
#include "screen/picture_archives.h"
#include "screen/text_render.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"

namespace tsumugi {

FullLogStateRecord FullLogState;

namespace {

constexpr int kSheetWidth = 800;
constexpr int kSheetHeight = 600;
// Three bytes for each pixel plus nine more: 800 * 600 * 3 + 9 = 1,440,009.
constexpr size_t kSheetBytes = static_cast<size_t>(kSheetWidth) * kSheetHeight * 3 + 9;

// The arrows share one column; the voice icons stand left of it, one entry
// (146 pixels) apart from the bottom one up.
constexpr int kArrowLeft = 736, kArrowRight = 798;
constexpr int kOlderTop = 21, kOlderBottom = 63;
constexpr int kNewerTop = 516, kNewerBottom = 578;
constexpr int kIconLeft = 711, kIconRight = 733;
// For k = 3 the icon's rows are 452 - 438 = 14 to 472 - 438 = 34.
constexpr int kIconTop = 452, kIconBottom = 472;
constexpr int kEntryStep = 146;

// Both ends count as inside.
bool Within(int v, int lo, int hi) { return lo <= v && v <= hi; }

bool OnOlderArrow(int x, int y) {
  return Within(x, kArrowLeft, kArrowRight) && Within(y, kOlderTop, kOlderBottom);
}
bool OnNewerArrow(int x, int y) {
  return Within(x, kArrowLeft, kArrowRight) && Within(y, kNewerTop, kNewerBottom);
}
// The voice icon of the entry k places above the bottom one.
bool OnVoiceIcon(int x, int y, int k) {
  return Within(x, kIconLeft, kIconRight) &&
         Within(y, kIconTop - kEntryStep * k, kIconBottom - kEntryStep * k);
}

// Turns a place on the screen, counted from the bottom, into a ring slot: with ringStart 3, place
// 2 is slot (3 + 2) % 4 = 1.
FullLogEntry& SlotAbove(int k) {
  return FullLogState.entries[(FullLogState.ringStart + k) % kFullLogEntries];
}

// The range is tested before the record is indexed, so callers may pass a number outside the
// history.
bool HasText(int32_t record) {
  return record >= 0 && record < kHistoryRecords && MessageHistory.records[record].text[0] != '\0';
}

// A buffer that already has the right size keeps its contents and its address; another size gives
// a zeroed one.
void Allocate(std::vector<uint8_t>& buffer, size_t bytes) {
  if (buffer.size() != bytes) buffer.assign(bytes, 0);
}

// Swapping with an empty temporary gives the memory back, which clear() would not do.
void Release(std::vector<uint8_t>& buffer) { std::vector<uint8_t>().swap(buffer); }

// The two sheets keep their old pixels. A glyphCount of 0 is enough to keep the slot from being
// drawn, and voice 0 disables its icon.
void Empty(FullLogEntry& entry) {
  entry.glyphCount = 0;
  entry.speaker = 0;
  entry.voice = 0;
  entry.voiceCharacter = 0;
}

void FillColour(std::vector<uint8_t>& sheet, const uint8_t (&bgr)[3]) {
  const size_t bytes = std::min<size_t>(sheet.size(), kTextSheetClearBytes);
  for (size_t at = 0; at + 2 < bytes; at += 3) std::memcpy(&sheet[at], bgr, 3);
}

// The entry takes record `n`: its text drawn once here, so that a frame only
// blends.
void Fill(FullLogEntry& entry, int32_t n) {
  // Emptied first, so a record number out of range leaves a blank slot and not the previous
  // message.
  Empty(entry);
  if (n < 0 || n >= kHistoryRecords) return;
  const MessageRecord& record = MessageHistory.records[n];
  FillColour(entry.colourSheet, record.colour);
  // The rasteriser rewrites full-width spaces: it gets a copy.
  char text[kMessageTextBytes];
  std::memcpy(text, record.text, sizeof text);
  text[kMessageTextBytes - 1] = '\0';
  entry.glyphCount = RenderTextToSheet(text, entry.glyphSheet, 1);
  entry.speaker = record.speaker;
  entry.voice = record.voice;
  entry.voiceCharacter = record.voiceCharacter;
}

// ModeFullLog is not among these, so opening twice cannot replace savedMode with the backlog's own
// mode.
bool OpensFrom(int32_t mode) {
  return mode == ModeText || mode == ModeTextFree || mode == ModeHistoryView ||
         mode == ModeChoice2 || mode == ModeChoice3 || mode == ModeChoiceWindow ||
         mode == ModeCustomSelect;
}

void ShowHover(int32_t x, int32_t y, int32_t width, int32_t height, int32_t srcX, int32_t srcY) {
  LayerRecord& hover = FullLogState.hover;
  hover.x = x;
  hover.y = y;
  hover.width = width;
  hover.height = height;
  hover.srcX = srcX;
  hover.srcY = srcY;
  hover.alpha = 255;
  hover.state = LayerStateShown;
}

}  // namespace

bool InitFullLog(int32_t sheet) {
  {
    RenderLockGuard lock(RenderLock);
    FullLogState.enabled = 1;
    FullLogState.ringStart = 0;
    Allocate(FullLogState.snapshot, kSheetBytes);
    Allocate(FullLogState.sheetPicture, kSheetBytes);
    Allocate(FullLogState.sheetMask, kSheetBytes);
    for (FullLogEntry& entry : FullLogState.entries) {
      Allocate(entry.colourSheet, kTextSheetBytes);
      Allocate(entry.glyphSheet, kTextSheetBytes);
    }
  }
  // Takes the lock itself; a missing picture is reported there.
  LoadSpritePicture(sheet, FullLogState.sheetPicture, FullLogState.sheetMask, kSheetWidth,
                    kSheetHeight);
  return true;
}

bool FreeFullLog() {
  // Without a call to InitFullLog no buffer was allocated, so there is nothing to free.
  if (FullLogState.enabled == 0) return true;
  Release(FullLogState.snapshot);
  Release(FullLogState.sheetPicture);
  Release(FullLogState.sheetMask);
  for (FullLogEntry& entry : FullLogState.entries) {
    Empty(entry);
    Release(entry.colourSheet);
    Release(entry.glyphSheet);
  }
  return true;
}

bool IsFullLogMode() { return FullLogState.enabled != 0; }

bool OpenFullLog() {
  // True here does not mean the backlog opened: GameMode is left alone, as it is for a text still
  // being revealed.
  if (FullLogState.enabled == 0) return true;
  const int32_t mode = GameMode;
  if (!OpensFrom(mode)) return false;
  // A text still being revealed has nothing behind it to look back on yet.
  if ((mode == ModeText || mode == ModeTextFree) && ClickWaitCount == 0) return true;
  RenderLockGuard lock(RenderLock);
  // The scene is composed afresh before the copy, so the snapshot shows the current state and not
  // whatever the FrameBuffer last held.
  ComposeSceneFrame();
  // The smallest of the three sizes bounds the copy, so neither buffer is overrun when the screen
  // is smaller than the 800 x 600 sheet.
  const size_t bytes =
      std::min({FrameBuffer.size(), FullLogState.snapshot.size(), ScreenPictureBytes()});
  std::memcpy(FullLogState.snapshot.data(), FrameBuffer.data(), bytes);
  for (FullLogEntry& entry : FullLogState.entries) Empty(entry);
  for (int k = 1; k <= kFullLogEntries; ++k)
    if (HasText(k)) Fill(FullLogState.entries[k - 1], k);
  FullLogState.ringStart = 0;
  FullLogState.bottomRecord = 1;
  // Saved before GameMode is overwritten, because CloseFullLog has no other source for it.
  FullLogState.savedMode = mode;
  GameMode = ModeFullLog;
  return true;
}

bool ClickFullLog(int x, int y) {
  FullLogStateRecord& log = FullLogState;
  if (OnOlderArrow(x, y)) {
    // With record 1 at the bottom, the next older one is 1 + 4 = 5. It overwrites the slot of
    // record 1, and ringStart moves on to record 2, so the new entry comes out on top.
    const int32_t n = log.bottomRecord + kFullLogEntries;
    if (n <= kFullLogLastRecord && HasText(n)) {
      log.bottomRecord += 1;
      Fill(log.entries[log.ringStart], n);
      log.ringStart = (log.ringStart + 1) % kFullLogEntries;
    }
  } else if (OnNewerArrow(x, y)) {
    if (log.bottomRecord > 1) {
      log.bottomRecord -= 1;
      // Stepping back lands on the slot of the topmost entry, which leaves the view and is reused
      // for the new bottom record. From slot 0 it wraps to slot 3.
      log.ringStart = log.ringStart == 0 ? kFullLogEntries - 1 : log.ringStart - 1;
      Fill(log.entries[log.ringStart], log.bottomRecord);
    }
  }
  // The icons end at x 733 and the arrows begin at 736, so a click that scrolls cannot also replay
  // a voice.
  for (int k = 0; k < kFullLogEntries; ++k) {
    const FullLogEntry& entry = SlotAbove(k);
    if (entry.voice == 0 || !OnVoiceIcon(x, y, k)) continue;
    ReplayCharacterVoice(entry.voiceCharacter, entry.voice);
    break;
  }
  return true;
}

bool HoverFullLog(int x, int y) {
  // Cleared on each call, so the highlight goes away once the pointer leaves the arrow or icon.
  FullLogState.hover.state = 0;
  if (OnOlderArrow(x, y)) ShowHover(735, 20, 64, 64, 428, 220);
  if (OnNewerArrow(x, y)) ShowHover(735, 515, 64, 64, 492, 220);
  for (int k = 0; k < kFullLogEntries; ++k)
    if (SlotAbove(k).voice != 0 && OnVoiceIcon(x, y, k))
      ShowHover(710, 451 - kEntryStep * k, 24, 22, 206, 272);
  return true;
}

bool CloseFullLog() {
  // The entries and the snapshot stay as they are, since OpenFullLog rebuilds them.
  GameMode = FullLogState.savedMode;
  return true;
}

}  // namespace tsumugi
