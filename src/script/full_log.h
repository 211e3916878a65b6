// The full-screen backlog (GameMode 60): once a script sets it up, the
// history-back command opens it instead of the in-window history view. Four
// past messages over a frozen picture of the game, each with its name and a
// voice icon that replays its voice; two arrows scroll one message at a time.
// The screen is laid out for 800 x 600.
#pragma once

#include <cstdint>
#include <vector>

#include "state/layers.h"

namespace tsumugi {

inline constexpr int kFullLogEntries = 4;
// The lowest entry shows at most this record, so the top one at most 62.
inline constexpr int32_t kFullLogLastBottom = 59;
inline constexpr int32_t kFullLogLastRecord = kFullLogLastBottom + kFullLogEntries - 1;

struct FullLogEntry {
  int32_t glyphCount = 0;  // 0: an empty slot, drawn as nothing
  int32_t speaker = 0;
  int32_t voice = 0;
  int32_t voiceCharacter = 0;
  std::vector<uint8_t> colourSheet;  // a text sheet in the record's colour
  std::vector<uint8_t> glyphSheet;   // the record's glyph coverage
};

struct FullLogStateRecord {
  uint8_t enabled = 0;
  int32_t savedMode = 0;
  int32_t bottomRecord = 1;  // the MessageHistory record shown lowest
  int32_t ringStart = 0;     // the slot of the bottom record
  FullLogEntry entries[kFullLogEntries];
  LayerRecord hover{};  // the highlighted arrow or voice icon; state 1 drawn
  std::vector<uint8_t> snapshot;  // the game screen when the backlog opened
  std::vector<uint8_t> sheetPicture;
  std::vector<uint8_t> sheetMask;
};
extern FullLogStateRecord FullLogState;

// SetFullLogMode: the backlog on sprite `sheet`, enabled for the rest of the
// run. A second call keeps the buffers of the first. True.
bool InitFullLog(int32_t sheet);
// Shutdown: the buffers freed. True.
bool FreeFullLog();
bool IsFullLogMode();
// Opens the backlog from a waiting text, the history view, a choice or the
// custom choice; false in another mode.
bool OpenFullLog();
// Render thread, under RenderLock: the backlog into the FrameBuffer. True.
bool DrawFullLog();
// Under RenderLock, game coordinates. The arrows scroll, the voice icons
// replay. True.
bool ClickFullLog(int x, int y);
bool HoverFullLog(int x, int y);
// Right click: back to the mode the backlog opened from. True.
bool CloseFullLog();

}  // namespace tsumugi
