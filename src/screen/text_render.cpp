/*
 * Turns marked-up CP932 text into glyph pixels on a sheet. TextRenderer walks the bytes once,
 * keeping a running cell index k_ from which line and column follow; markup moves that index or
 * records it, and characters are rasterised and drawn at it. The three layouts differ in
 * horizontal placement and in how a line break moves the index. In the measured layout the
 * advances go to history record 0, and BuildCharOffsets afterwards turns them into positions.
 */
#include "screen/text_render.h"

#include <algorithm>
#include <cstring>

#include "screen/text_font.h"
#include "screen/text_markup.h"
#include "state/layers.h"
#include "state/messages.h"

namespace tsumugi {

int32_t CellsPerLine = 26;
int32_t TextCellSize = 32;

void SetTextLayoutMetrics(bool wide) {
  CellsPerLine = 26;
  TextCellSize = wide ? 32 : 24;
}

namespace {

constexpr int kSheetWidth = 880;
constexpr int kSheetRows = 160;
constexpr int kMaxAdvanceCells = 256;

enum class Layout { Grid, Measured, Centred };

// A byte of the text, 0 past its end.
uint8_t ByteAt(std::span<char> text, size_t i) {
  return i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
}

// Glyph levels are scaled by 16 and capped at 255, so 4 gives 64 and 15 gives 240. Level 8 is the
// exception, lifted from 128 to 160.
uint8_t SheetLevel(uint8_t v) {
  if (v == 8) return 160;
  if (v == 16) return 255;
  return static_cast<uint8_t>(std::min(16 * v, 255));
}

// Writes the glyph's covered pixels with its top-left at (left, top),
// clipped to the sheet.
void DrawGlyph(const GlyphBitmap& glyph, int left, int top, std::span<uint8_t> sheet) {
  const int rows = std::min<int>(kSheetRows, static_cast<int>(sheet.size() / kTextSheetRowBytes));
  // A glyph starting above or left of the sheet loses its first rows or columns: a top of -3
  // begins at glyph row 3.
  const int y0 = std::max(0, -top);
  const int y1 = std::min(glyph.blackBoxHeight, rows - top);
  const int x0 = std::max(0, -left);
  const int x1 = std::min(glyph.blackBoxWidth, kSheetWidth - left);
  for (int y = y0; y < y1; ++y) {
    const uint8_t* levels = glyph.levels.data() + static_cast<size_t>(y) * glyph.rowBytes;
    uint8_t* out = sheet.data() + static_cast<size_t>(top + y) * kTextSheetRowBytes;
    for (int x = x0; x < x1; ++x) {
      const uint8_t v = levels[x];
      // Empty pixels leave the sheet as it is, so a glyph does not erase a neighbour it overlaps.
      if (v == 0) continue;
      uint8_t* pixel = out + static_cast<size_t>(left + x) * 3;
      pixel[0] = pixel[1] = pixel[2] = SheetLevel(v);
    }
  }
}

bool ClosesLineHead(uint16_t code) {
  switch (code) {
    case 0x8141: case 0x8142: case 0x8148: case 0x8149: case 0x816A: case 0x8176: case 0x8178:
      return true;
    default:
      return false;
  }
}

bool KeepsLineHead(uint16_t next) {
  switch (next) {
    case 0x8141: case 0x8142: case 0x8148: case 0x8149: case 0x8176:
      return true;
    default:
      return false;
  }
}

// The horizontal room n of a narrow glyph (room 13 or more) after the
// per-character nudges; dy moves the glyph up or down.
int NarrowRoom(uint16_t code, int n, int& dy, bool wide) {
  switch (code) {
    case 0x8179: n += 16; break;
    case 0x8341: break;
    case 0x8175: case 0x8177: n += 8; break;
    case 0x8176: case 0x8178: n -= 10; break;
    case 0x8149: case 0x8169: case 0x816A: break;
    case 0x8145: n += 1; break;
    case 0x8268: n += 3; break;
    case 0x8167: case 0x8168: n += 3; break;
    case 0x8250: n += 1; break;
    case 0x8146: n += 2; dy = -2; break;
    case 0x8289: case 0x828A: case 0x8286: case 0x828C: case 0x8292: case 0x8294: n += 2; break;
    // A narrow glyph that is not listed gets no room and starts at the left edge of its cell
    // instead of being centred.
    default: n = 0; break;
  }
  // These two codes reach here with n at 0 from the default case, so they end at 14, a shift of 7
  // pixels.
  if (wide && (code == 0x8251 || code == 0x8256)) n += 14;
  return n;
}

// Good for one pass: the cell index and both record counts start at 0 and are not reset, so each
// render needs a new object and fills the wait points and line starts from their first entries.
class TextRenderer {
 public:
  TextRenderer(std::span<char> text, std::span<uint8_t> sheet, Layout layout)
      : text_(text), sheet_(sheet), layout_(layout),
        writeAdvances_(layout == Layout::Measured && HistoryPosition == 0),
        rasterizer_(TextGlyphRasterizer()) {}

  int Run() {
    size_t p = 0;
    for (;;) {
      if (ByteAt(text_, p) == 0x81 && ByteAt(text_, p + 1) == 0x40) {
        // Both writes stay inside the span, because ByteAt gives 0 past the end and so could not
        // have matched 0x40.
        text_[p] = kMarkupLead;
        text_[p + 1] = kMarkupEmptyCell;
      }
      if (ByteAt(text_, p) == 0) return k_;
      while (ByteAt(text_, p) == static_cast<uint8_t>(kMarkupLead)) {
        const uint8_t what = ByteAt(text_, p + 1);
        if (what == 0) return k_;
        Markup(static_cast<char>(what));
        p += 2;
        if (ByteAt(text_, p) == 0) return k_;
      }
      if (ByteAt(text_, p + 1) == 0) return k_;
      // Past the end of the text this is 0, which KeepsLineHead does not list, so a final closing
      // mark may still hang.
      const uint16_t next = static_cast<uint16_t>((ByteAt(text_, p + 2) << 8) | ByteAt(text_, p + 3));
      Character(GlyphRasterizer::SwapCodeBytes(text_.data() + p), next);
      ++k_;
      p += 2;
    }
  }

 private:
  void Markup(char what) {
    if (what == kMarkupLineBreak) {
      if (layout_ == Layout::Grid) {
        if (k_ % TextCellSize > 6) AddLineStart(k_);
        // Moves to the next line start, except when a full line has just ended there: 10 goes to
        // 26 and 30 to 52, but 26 stays. At cell 0 the break does move on, leaving the first line
        // empty.
        if (!(k_ >= CellsPerLine && k_ % CellsPerLine == 0)) k_ = (k_ / CellsPerLine + 1) * CellsPerLine;
      } else {
        // The advance 100 is the mark by which BuildCharOffsets recognises a line end.
        SetAdvance(100);
        ++k_;
        if (k_ % TextCellSize > 6) AddLineStart(k_);
      }
    } else if (what == kMarkupEmptyCell) {
      if (layout_ != Layout::Grid) SetAdvance(8);
      ++k_;
    } else if (what == kMarkupWaitPoint) {
      // Records the cell that the next character will take; wait points beyond the array's size
      // are dropped.
      if (waits_ < kTextWaitPoints) TextWaitPoints[waits_++] = k_;
    }
  }

  void AddLineStart(int cell) {
    if (starts_ < kTextLineStarts) TextLineStarts[starts_++] = cell;
  }

  void SetAdvance(int32_t value) {
    if (writeAdvances_ && k_ >= 0 && k_ < kMaxAdvanceCells)
      MessageHistory.records[0].charAdvance[k_] = value;
  }

  void Character(uint16_t code, uint16_t next) {
    // A missing glyph still takes its cell and, when measured, an advance of 3, so the characters
    // after it keep their places.
    const bool drawn = rasterizer_ != nullptr && rasterizer_->RasterizeGlyph(code) != 0;
    const int bw = drawn ? rasterizer_->blackBoxWidth() : 0;
    int line = k_ / CellsPerLine;
    int col = k_ % CellsPerLine;
    int dy = 0;
    int x = 0;
    if (layout_ == Layout::Grid) {
      // Room left beside the glyph, of which half goes to its left: with height 24 and width 20, n
      // is 4 and x moves by 2.
      int n = TextFont.height - bw;
      if (n <= 12) {
        if (code == 0x815C) dy = -3;
      } else {
        // The 800-wide screen is the one with 32-pixel cells.
        n = NarrowRoom(code, n, dy, TextCellSize != 24);
      }
      // Closing punctuation at a line head hangs at the end of the line above,
      // unless more of it follows. The first line has no line above.
      if (col == 0 && line > 0 && ClosesLineHead(code) && !KeepsLineHead(next)) {
        col = CellsPerLine;
        --line;
        n -= 10;
        --k_;
      }
      x = col * TextCellSize + n / 2;
    } else if (layout_ == Layout::Measured) {
      int advance = bw + 3;
      int offset = 0;
      switch (code) {
        case 0x8149: advance += 4; offset = 6; break;
        case 0x8289: advance += 1; offset += 2; break;
        case 0x8175: advance += 14; offset += 24; break;
        case 0x8176: offset += 2; break;
        default: break;
      }
      SetAdvance(advance);
      x = col * TextCellSize + offset / 2;
    } else {
      x = col * TextCellSize + (TextFont.height - bw) / 2;
    }
    if (!drawn) return;
    // Ascent minus originY sets every glyph of a line on the same baseline, whatever its height.
    const int top = rasterizer_->ascent() - rasterizer_->originY() + line * TextCellSize + dy;
    DrawGlyph(*rasterizer_->glyph(), x, top, sheet_);
  }

  std::span<char> text_;
  std::span<uint8_t> sheet_;
  Layout layout_;
  bool writeAdvances_;
  GlyphRasterizer* rasterizer_;
  int k_ = 0;
  int waits_ = 0;
  int starts_ = 0;
};

void ClearSheet(std::span<uint8_t> sheet, int clear) {
  if (clear == 0 || sheet.empty()) return;
  const size_t bytes = std::min<size_t>(kTextSheetClearBytes, sheet.size());
  std::memset(sheet.data(), 0, bytes);
}

}  // namespace

int RenderTextToSheet(std::span<char> text, std::span<uint8_t> sheet, int clear) {
  ClearSheet(sheet, clear);
  return TextRenderer(text, sheet, Layout::Grid).Run();
}

int RenderTextToSheetMeasured(std::span<char> text, std::span<uint8_t> sheet, int clear,
                              int measure) {
  ClearSheet(sheet, clear);
  return TextRenderer(text, sheet, measure != 0 ? Layout::Measured : Layout::Centred).Run();
}

bool BuildCharOffsets() {
  MessageRecord& record = MessageHistory.records[0];
  const int count = std::clamp(LayerTable[LayerMessageText].height, 0, kMaxAdvanceCells);
  int32_t a = 0;
  int32_t l = 0;
  for (int i = 0; i < count; ++i) {
    // Read before the slot is overwritten with its offset.
    const int32_t b = record.charAdvance[i];
    record.charAdvance[i] = a;
    record.lineNumbers[i] = l;
    if (b == 100) {
      a = 0;
      ++l;
    } else {
      a += b;
    }
  }
  return true;
}

}  // namespace tsumugi
