// What the save and load screens' files share: the page's records, the
// sheets the page is drawn from, and the screen state.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/compositor_draw.h"
#include "state/screen_layout.h"
#include "system/save_screen.h"

namespace tsumugi::save_screen {

// The sheets, made by SetSaveScreenEntries. The label, white and date
// sheets are 880-pixel text sheets (rows top-down).
struct Sheets {
  std::vector<uint8_t> labels;     // ScreenHeight rows: one band per slot
  std::vector<uint8_t> white;      // 128 rows of 255, the colour under the texts
  std::vector<uint8_t> dateMask;   // 256 rows: the date label
  std::vector<uint8_t> whiteRow;   // 576 pixels of 255, the colour of the date
  std::vector<uint8_t> sprite;     // the page's sheet (screen-sized, bottom-up)
  std::vector<uint8_t> spriteMask;
};

inline constexpr int kSheetWidth = 880;
inline constexpr int kWhiteSheetRows = 128;
inline constexpr int kDateSheetRows = 256;
inline constexpr int kWhiteRowPixels = 576;

struct ScreenState {
  ScreenButton records[kSaveScreenRecords] = {};
  int32_t saveEntry = 0;
  int32_t loadEntry = 0;
  int32_t returnMode = 0;
  int32_t lastHovered = HoverNone;
  int dateCells = 0;
  Sheets sheets;
};
extern ScreenState Screen;

inline bool Narrow() { return ScreenWidth == 640; }
// A slot record: 1-14 and placed by its page (a slot is never 0 wide).
bool IsSlot(int record);
// Rows of a slot's band in the label sheet.
inline int LabelBandRows() { return Narrow() ? 24 : 32; }

// A rectangle of a page held inside the screen: a record never reaches
// past the right or bottom edge (the numbers of a page are never negative).
void PlaceRect(ScreenButton& r, int32_t x, int32_t y, int32_t w, int32_t h);

// A text sheet of `buffer` (880 wide, as many rows as it holds).
Plane SheetPlane(std::vector<uint8_t>& buffer);

// Places slot `record` at (x, y) for save file `file`: its kind, date and
// label read from the file (dashes when there is none).
void PlaceSlot(int record, int32_t x, int32_t y, int32_t file);
// The slot's kind, date and label read again from its file.
void RefreshSlot(int record);

}  // namespace tsumugi::save_screen
