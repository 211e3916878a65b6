// The backlog's frame: the frozen game screen, the sheet over it, then the
// four entries from the bottom up with their names and voice icons, and the
// highlighted arrow or icon. Every blend is clipped to its buffers, so a
// 640 x 480 screen shows the top-left part of the 800 x 600 layout.
#include <cstdint>

#include "screen/compositor_draw.h"
#include "script/full_log.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

constexpr int kSheetWidth = 800;
constexpr int kSheetHeight = 600;
constexpr int kCellsPerLine = 26;
constexpr int kEntryStep = 146;
constexpr int kTextX = 10;
constexpr int kTextBaseY = 508;
constexpr int kNameX = 1, kNameY = 442, kNameRows = 34, kNameCellWidth = 256, kNameCellHeight = 32;
constexpr int kIconX = 710, kIconY = 452, kIconWidth = 24, kIconHeight = 22;
constexpr int kIconSrcX = 206, kIconSrcY = 247;
// The shadow's colour: one run of the PartsSheet.
constexpr int kShadowSrcX = 736, kShadowSrcY = 31;

// The last of the 26 columns, column 25, is blended two cells wide and the others one.
int CellWidth(int column) { return column == kCellsPerLine - 1 ? 2 * TextSheetCell : TextSheetCell; }

void DrawText(const Plane& frame, FullLogEntry& entry, int k) {
  const Plane colour = TextSheetPlane(entry.colourSheet);
  const Plane glyphs = TextSheetPlane(entry.glyphSheet);
  const Plane parts = ScreenPlane(PartsSheet);
  const bool shadow = UserSettings.FontShadow != 0;
  for (int i = 0; i < entry.glyphCount; ++i) {
    const int column = i % kCellsPerLine;
    const int line = i / kCellsPerLine;
    const int cellX = TextSheetCell * column;
    const int cellY = TextSheetCell * line;
    // Cells are TextSheetCell apart in the sheet but TextPitch apart on the screen, so source and
    // target positions are worked out separately.
    const int x = kTextX + column * TextPitch;
    // Each place up lifts the text by 146 pixels, while further lines of one entry go downwards
    // from its first.
    const int y = kTextBaseY - TextGlyphRows - kEntryStep * k + line * (TextSheetCell + TextLineGap);
    RectSource source;
    source.mask = &glyphs;
    source.maskX = cellX;
    source.maskY = cellY;
    // The shadow goes first, one pixel right and down, so that the text covers it. It uses the
    // same glyph mask with another colour source.
    if (shadow) {
      source.colour = &parts;
      source.srcX = kShadowSrcX;
      source.srcY = kShadowSrcY;
      // With a row step of 0 each row of the glyph reads the same source row, so a single run of
      // pixels colours the whole shadow. The text below needs step 1 again.
      source.srcRowStep = 0;
      BlendRectFrom(frame, x + 1, y + 1, CellWidth(column), TextGlyphRows, source, 255);
    }
    source.colour = &colour;
    source.srcX = cellX;
    source.srcY = cellY;
    source.srcRowStep = 1;
    BlendRectFrom(frame, x, y, CellWidth(column), TextGlyphRows, source, 255);
  }
}

// Names stand three to a row and numbering starts at 1, with 0 for no name. The sheet's first row
// is skipped: speaker 5 is cell 4, so srcX is 256 * 1 and srcY is 32 * (1 + 1) = 64.
void DrawName(const Plane& frame, int32_t speaker, int k) {
  if (speaker == 0) return;
  // Widened to 64 bits before the subtraction, so even the lowest 32-bit speaker number does not
  // overflow.
  const int64_t cell = int64_t{speaker} - 1;
  const int64_t srcX = kNameCellWidth * (cell % 3);
  const int64_t srcY = kNameCellHeight * (cell / 3 + 1);
  // A cell past the sheet draws nothing.
  if (srcX < 0 || srcY < 0 || srcX >= ScreenWidth || srcY >= ScreenHeight) return;
  // The full cell is used when the name position is enabled in the layout; otherwise the current
  // width of the name window's record decides.
  const int width = WindowLayoutTable[LayoutNamePosition].enabled != 0
                        ? kNameCellWidth
                        : LayerTable[LayerNameWindow].width;
  const Plane sheet = ScreenPlane(NameSheet);
  const Plane mask = ScreenPlane(NameSheetMask);
  BlendRect(frame, kNameX, kNameY - kEntryStep * k, width, kNameRows, sheet, &mask,
            static_cast<int>(srcX), static_cast<int>(srcY), 255);
}

void DrawPart(const Plane& frame, int x, int y, int width, int height, int srcX, int srcY) {
  const Plane sheet = ScreenPlane(PartsSheet);
  const Plane mask = ScreenPlane(PartsSheetMask);
  BlendRect(frame, x, y, width, height, sheet, &mask, srcX, srcY, 255);
}

}  // namespace

// Paints back to front, so the order of the calls is what puts the sheet over the game and the
// highlight over the icons. Reads the ring as ClickFullLog left it and changes no entry.
bool DrawFullLog() {
  FullLogStateRecord& log = FullLogState;
  const Plane frame = ScreenPlane(FrameBuffer);
  // The snapshot has no mask and covers the whole screen at alpha 255, so nothing of the previous
  // frame shows through.
  BlendRect(frame, 0, 0, ScreenWidth, ScreenHeight, ScreenPlane(log.snapshot), nullptr, 0, 0, 255);
  const Plane sheet = PicturePlane(log.sheetPicture, kSheetWidth, kSheetHeight);
  const Plane sheetMask = PicturePlane(log.sheetMask, kSheetWidth, kSheetHeight);
  BlendRect(frame, 0, 0, kSheetWidth, kSheetHeight, sheet, &sheetMask, 0, 0, 255);
  for (int k = 0; k < kFullLogEntries; ++k) {
    FullLogEntry& entry = log.entries[(log.ringStart + k) % kFullLogEntries];
    // An entry without glyphs loses its name and voice icon too, not just its text.
    if (entry.glyphCount == 0) continue;
    DrawText(frame, entry, k);
    DrawName(frame, entry.speaker, k);
    if (entry.voice != 0)
      DrawPart(frame, kIconX, kIconY - kEntryStep * k, kIconWidth, kIconHeight, kIconSrcX, kIconSrcY);
  }
  const LayerRecord& hover = log.hover;
  // Drawn after the loop, so that a highlighted voice icon lies over the ordinary one.
  if (hover.state != 0)
    DrawPart(frame, hover.x, hover.y, hover.width, hover.height, hover.srcX, hover.srcY);
  return true;
}

}  // namespace tsumugi
