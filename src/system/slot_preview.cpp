/*
 * Turns a save slot's date into a Shift-JIS label, draws the label into a glyph sheet beside a
 * white colour sheet, then loads the slot's thumbnail. The one-argument form runs the longer one
 * on the message text sheets and stores the returned cell count as the text layer's height. Sheets
 * and height are written under RenderLock, taken separately for each.
 */
#include "system/slot_preview.h"

#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "screen/text_render.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "system/save_files.h"

namespace tsumugi {
namespace {

constexpr char kMonth[] = "\x8c\x8e";  // 月
constexpr char kDay[] = "\x93\xfa";    // 日
constexpr char kColon[] = "\x81\x46";  // ：
constexpr char kBlankCell[] = "/s";
constexpr char kNewLine[] = "/r";
constexpr int kWhiteRows = 128;

// Full-width digits in Shift-JIS are the byte pairs 82 4F to 82 58, so d must be 0-9: 7 gives 82
// 56.
void FullWidthDigit(std::string& out, int d) {
  out += '\x82';
  out += static_cast<char>(0x4f + d);
}

void TwoDigits(std::string& out, int v) {
  FullWidthDigit(out, v / 10 % 10);
  FullWidthDigit(out, v % 10);
}

}  // namespace

std::string SlotDateLabel(int32_t file) {
  if (file < 0 || file >= kSaveSlotDates) return {};
  const LocalDateTime& t = SaveSlotDateTable[file];
  std::string label;
  // The blank cell keeps a one-digit month as wide as a two-digit one: 3 gives "/s３月", 11 gives
  // "１１月". A month outside 1-12 adds nothing.
  if (t.month >= 1 && t.month <= 9) {
    label += kBlankCell;
    FullWidthDigit(label, t.month);
    label += kMonth;
  } else if (t.month >= 10 && t.month <= 12) {
    TwoDigits(label, t.month);
    label += kMonth;
  }
  if (t.day < 10) {
    label += kBlankCell;
    FullWidthDigit(label, t.day);
  } else {
    TwoDigits(label, t.day);
  }
  label += kDay;
  label += kNewLine;
  label += kBlankCell;
  label += kBlankCell;
  TwoDigits(label, t.hour);
  label += kColon;
  TwoDigits(label, t.minute);
  label += kColon;
  TwoDigits(label, t.second);
  return label;
}

int PrepareSlotPreview(int32_t file, std::span<uint8_t> colour, std::span<uint8_t> mask) {
  std::string label = SlotDateLabel(file);
  int cells = 0;
  {
    RenderLockGuard lock(RenderLock);
    const size_t white = static_cast<size_t>(ScreenWidth) * kWhiteRows * 3;
    // Three bytes per pixel; taking the smaller count keeps the fill inside a span that holds
    // fewer than 128 rows.
    std::fill_n(colour.begin(), std::min(white, colour.size()), uint8_t{255});
    cells = RenderTextToSheet(std::span<char>(label.data(), label.size()), mask, 1);
  }
  LoadSlotThumbnail(file);
  return cells;
}

bool PrepareSlotPreview(int32_t file) {
  const int cells = PrepareSlotPreview(file, TextSheetColor, TextSheetGlyphs);
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerMessageText].height = cells;
  return true;
}

}  // namespace tsumugi
