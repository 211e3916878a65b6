/*
 * Composes a still picture of the scene into GdiPresentSurface, back to front: the background at
 * full opacity, the message window with its strip and buttons, the name window, then the text cell
 * by cell. CurrentLayout supplies the screen-dependent positions, and Planes bundles the
 * destination with the parts sheet and its mask. The window record's alpha governs most window
 * parts and the name window, while the text uses its own. Hiding the window skips its parts and
 * the name window but not the text.
 */
#include "screen/snapshot.h"

#include <algorithm>

#include "platform/platform.h"
#include "screen/compositor.h"
#include "screen/compositor_draw.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/settings.h"

namespace tsumugi {
namespace {

constexpr int kStripRecord = 16;
constexpr int kSidePieceRecord = 17;
constexpr int kCellsPerLine = 26;

// Where the thumbnail puts the window and the text. The narrow screen has a
// layout of its own; the wide one shows the text where the scene does (the
// narrow numbers would read 24-pixel cells from the 32-pixel sheet).
struct SnapshotLayout {
  int windowRows;
  int glyphLeft;   // column 0, line 0
  int glyphTop;
  int pitch;
  int linePitch;
  int rows;
  int cell;
  int shadowX;     // the shadow colour's row in the PartsSheet
  int shadowY;
};

SnapshotLayout CurrentLayout() {
  const int w = ScreenWidth;
  const int h = ScreenHeight;
  // At a height of 480 this puts the first text line at y 390, inside the 100 window rows that
  // begin at y 380, and takes the shadow colour from row 479. Cells are 24 wide but only 20 apart,
  // so neighbours overlap by 4 pixels.
  if (w == 640) return {100, 59, h - 70 - 20, 20, 24, 21, 24, 608, h - 1};
  return {MessageWindowHeight,
          MessageTextX - 1,
          h - 2 - MessageTextY - TextGlyphRows,
          TextPitch,
          TextSheetCell + TextLineGap,
          TextGlyphRows,
          TextSheetCell,
          w - 64,
          31};
}

struct Planes {
  Plane dst;
  Plane sheet;
  Plane sheetMask;
};

void DrawSheetRect(const Planes& p, int x, int y, int w, int h, int srcX, int srcY, int alpha) {
  BlendRect(p.dst, x, y, w, h, p.sheet, &p.sheetMask, srcX, srcY, alpha);
}

void DrawRecord(const Planes& p, const LayerRecord& r, int alpha) {
  DrawSheetRect(p, r.x, r.y, r.width, r.height, r.srcX, r.srcY, alpha);
}

void DrawText(const Planes& p, const SnapshotLayout& layout) {
  const LayerRecord& text = LayerTable[LayerMessageText];
  const Plane colour = TextSheetPlane(TextSheetColor);
  const Plane glyphs = TextSheetPlane(TextSheetGlyphs);
  const bool shadow = UserSettings.FontShadow == 1 && !Os().IsKeyDown(VkControl);
  // The text record's speed field holds the number of characters revealed so far, so a picture
  // composed in the middle of a reveal shows just those.
  const int shown = std::clamp(text.speed, 0, kMessageCells);
  for (int i = 0; i < shown; ++i) {
    const int c = i % kCellsPerLine;
    const int l = i / kCellsPerLine;
    // The last column is copied two cells wide to take in the extra cell where the rasteriser
    // hangs closing punctuation.
    const int width = c == kCellsPerLine - 1 ? 2 * layout.cell : layout.cell;
    const int x = layout.glyphLeft + layout.pitch * c;
    const int y = layout.glyphTop + layout.linePitch * l;
    RectSource source;
    source.mask = &glyphs;
    source.maskX = layout.cell * c;
    source.maskY = layout.cell * l;
    if (shadow) {
      source.colour = &p.sheet;
      source.srcX = layout.shadowX;
      source.srcY = layout.shadowY;
      // A row step of 0 reads the colour from the same sheet row for every glyph row. The shadow
      // sits one pixel right and down, and is drawn first so that the glyph covers it.
      source.srcRowStep = 0;
      BlendRectFrom(p.dst, x + 1, y + 1, width, layout.rows, source, text.alpha);
    }
    source.colour = &colour;
    source.srcX = source.maskX;
    source.srcY = source.maskY;
    source.srcRowStep = 1;
    BlendRectFrom(p.dst, x, y, width, layout.rows, source, text.alpha);
  }
}

}  // namespace

bool ComposeSnapshotToDib() {
  const size_t bytes = ScreenPictureBytes();
  if (bytes == 0 || GdiPresentSurface.size() < bytes) return true;
  std::fill_n(GdiPresentSurface.begin(), 4, uint8_t{0});
  BlendWholeScreen(GdiPresentSurface, BackgroundPicture, nullptr, 255);

  const SnapshotLayout layout = CurrentLayout();
  const Planes p{ScreenPlane(GdiPresentSurface), ScreenPlane(PartsSheet),
                 ScreenPlane(PartsSheetMask)};
  const bool windowShown = GameMode != ModeWindowHidden;
  LayerRecord& window = LayerTable[LayerMessageWindow];
  if (window.state != 0 && windowShown) {
    const int windowAlpha = window.alpha;
    // The clamp keeps ScreenHeight - rows from going negative.
    const int rows = std::clamp(layout.windowRows, 0, ScreenHeight);
    DrawSheetRect(p, 0, ScreenHeight - rows, ScreenWidth, rows, 0, ScreenHeight - rows,
                  windowAlpha);
    LayerRecord& strip = LayerTable[kStripRecord];
    if (strip.state != 0) {
      // This writes the window's alpha into the shared strip record, so composing changes
      // LayerTable as well as the surface.
      strip.alpha = windowAlpha;
      DrawRecord(p, strip, strip.alpha);
    }
    if (ShownHistoryRecord().voice != 0) DrawSheetRect(p, 580, 353, 24, 24, 208, strip.srcY, 255);
    if (ModeFlagButton.enabled) {
      const ModeFlagButtonRecord& b = ModeFlagButton;
      DrawSheetRect(p, b.x, b.y, b.w, b.h + 1, b.srcX + b.litOffset, b.srcY, windowAlpha);
      // The hover value doubles as the source offset of the highlight, which goes over the button
      // already drawn.
      if (b.hover != 0)
        DrawSheetRect(p, b.x, b.y, b.w, b.h + 1, b.srcX + b.hover, b.srcY, windowAlpha);
    }
    const LayerRecord& sidePiece = LayerTable[kSidePieceRecord];
    // The side piece appears only with a fully opaque window; during a window fade it is left out.
    if (sidePiece.state != 0 && windowAlpha == 255) DrawRecord(p, sidePiece, windowAlpha);
  }
  // The name window follows the message window's alpha, yet is drawn even when the message
  // window's own state is 0.
  if (LayerTable[LayerNameWindow].state != 0 && windowShown)
    DrawRecord(p, LayerTable[LayerNameWindow], window.alpha);
  DrawText(p, layout);
  return true;
}

}  // namespace tsumugi
