// Steps 12-15 and 19 of the scene: the message text, the click icons, the
// choice gauge and the telop with its text.
#include <algorithm>

#include "platform/platform.h"
#include "screen/compositor.h"
#include "screen/compositor_batch.h"
#include "screen/compositor_draw.h"
#include "screen/menu_drawing.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

constexpr int kCellsPerLine = 26;
// No more characters than the message record holds cells; the sheet rows
// below its bottom are clipped away anyway.
constexpr int kMaxShownCells = kMessageCells;

struct TextPlanes {
  Plane frame;
  Plane colour;
  Plane glyphs;
};

TextPlanes MakeTextPlanes() {
  return {ScreenPlane(FrameBuffer), TextSheetPlane(TextSheetColor),
          TextSheetPlane(TextSheetGlyphs)};
}

// Column 25 is drawn two cells wide. TextSheetCell has to stay a multiple of 8, because
// BlendRectFrom refuses a rectangle of any other width.
int CellWidth(int column) { return column == kCellsPerLine - 1 ? 2 * TextSheetCell : TextSheetCell; }

// Glyph i of the sheets, coloured by the colour sheet, its top-left at (x, y).
void DrawGlyph(const TextPlanes& planes, int i, int x, int y, int alpha) {
  const int column = i % kCellsPerLine;
  const int cellX = TextSheetCell * column;
  const int cellY = TextSheetCell * (i / kCellsPerLine);
  RectSource source;
  source.colour = &planes.colour;
  source.srcX = cellX;
  source.srcY = cellY;
  source.mask = &planes.glyphs;
  source.maskX = cellX;
  source.maskY = cellY;
  BlendRectFrom(planes.frame, x, y, CellWidth(column), TextGlyphRows, source, alpha);
}

// The shadow of glyph i: its shape from the glyph sheet, its colour one fixed
// row of the PartsSheet.
void DrawShadow(const TextPlanes& planes, const Plane& parts, int i, int x, int y, int alpha) {
  const int column = i % kCellsPerLine;
  RectSource source;
  source.colour = &parts;
  source.srcX = ScreenWidth - 64;
  source.srcY = 31;
  source.srcRowStep = 0;
  source.mask = &planes.glyphs;
  source.maskX = TextSheetCell * column;
  source.maskY = TextSheetCell * (i / kCellsPerLine);
  BlendRectFrom(planes.frame, x, y, CellWidth(column), TextGlyphRows, source, alpha);
}

// Both text counts pass through here, so a negative one draws nothing and a large one stops at the
// last cell.
int ShownCount(int32_t value) { return std::clamp(value, 0, kMaxShownCells); }

bool TextModeIcon(int32_t mode) {
  return mode == ModeText || mode == ModeTextFree || mode == ModeButtonPanel;
}

// The range test leans on the numeric order of the modes: one numbered between ModeFlagMenu and
// ModeMenuJump counts as a menu too.
bool MenuHighlightMode(int32_t mode) {
  return mode == ModeMenu || mode == ModeMenuAlt || (mode >= ModeFlagMenu && mode <= ModeMenuJump);
}

// The icon's animation frame 0-3, from the time it was switched on.
int IconFrame() {
  // The record's imageId holds a start time in milliseconds here, not a picture. Unsigned
  // subtraction keeps the age right when the clock wraps: a start of 4294967290 and a time of 94
  // give 100 ms, thus frame 1.
  const uint32_t since = Os().NowMs() - static_cast<uint32_t>(LayerTable[LayerClickIcon].imageId);
  return static_cast<int>((since / 100) % 4);
}

// A 32-row icon of the PartsSheet, its bottom row at `bottom`.
void DrawIcon(int x, int bottom, int sheetTop, int column) {
  const Plane sheet = ScreenPlane(PartsSheet);
  const Plane mask = ScreenPlane(PartsSheetMask);
  BlendRect(ScreenPlane(FrameBuffer), x, bottom - 31, TextSheetCell, 32, sheet, &mask,
            column * TextSheetCell, sheetTop, 255);
}

void DrawAnimatedIcon(LayoutRecord& icon) {
  // hoverSrcY counts calls, hoverSrcX is the number of calls per frame and w9 the current frame,
  // all kept in the record. With hoverSrcX 5 and w11 4, w9 moves on at each fifth call and is back
  // at its start after twenty, so a second call per composed frame would double the speed.
  icon.hoverSrcY += 1;
  if (icon.hoverSrcY == icon.hoverSrcX) {
    icon.hoverSrcY = 0;
    // Without a frame count there is only the first frame.
    icon.w9 = icon.w11 > 0 ? (icon.w9 + 1) % icon.w11 : 0;
  }
  const Plane sheet = ScreenPlane(PartsSheet);
  const Plane mask = ScreenPlane(PartsSheetMask);
  BlendRect(ScreenPlane(FrameBuffer), icon.x, icon.y, icon.width, icon.height, sheet, &mask,
            icon.srcX + icon.width * icon.w9, icon.srcY, 255);
}

void DrawTelopGlyph(const TextPlanes& planes, int i, int alpha) {
  const LayerRecord& text = LayerTable[LayerMessageText];
  const LayerRecord& telop = LayerTable[LayerTelop];
  const int column = i % kCellsPerLine;
  const int line = i / kCellsPerLine;
  DrawGlyph(planes, i, text.x + column * telop.width - 1,
            text.y - TextGlyphRows - 1 + line * telop.height, alpha);
}

}  // namespace

void ComposeMessageText() {
  const LayerRecord& text = LayerTable[LayerMessageText];
  // ComposeTelop draws the same sheets with its own layout, so an active telop replaces the normal
  // text.
  if (text.state == 0 || GameMode == ModeWindowHidden || LayerTable[LayerTelop].state != 0)
    return;
  const TextPlanes planes = MakeTextPlanes();
  const Plane parts = ScreenPlane(PartsSheet);
  const bool shadow = UserSettings.FontShadow == 1 && !Os().IsKeyDown(VkControl);
  const int shown = ShownCount(text.speed);
  for (int i = 0; i < shown; ++i) {
    const int column = i % kCellsPerLine;
    const int line = i / kCellsPerLine;
    const int x0 = text.x + column * TextPitch - 1;
    // Here text.y counts up from the bottom edge: on a 600-row screen with text.y 100, the last
    // glyph row of the first line is 497.
    const int y0 =
        ScreenHeight - 2 - text.y - TextGlyphRows + line * (TextSheetCell + TextLineGap);
    // The shadow goes down first; in the other order it would cover its own glyph.
    if (shadow) DrawShadow(planes, parts, i, x0 + 1, y0 + 1, text.alpha);
    DrawGlyph(planes, i, x0, y0, text.alpha);
  }
}

void ComposeClickIcons() {
  const LayerRecord& icon = LayerTable[LayerClickIcon];
  const bool waiting = ClickWaitCount != 0;
  if (icon.state != 0) {
    if (TextModeIcon(GameMode) && LayerTable[LayerMessageWindow].state != 0) {
      LayoutRecord& animated = WindowLayoutTable[LayoutIcon];
      // At width 640 the fixed icon wins even over an enabled layout icon. The layout icon is
      // drawn without a click wait, while the default one needs it and takes columns 4-7 instead
      // of 0-3 in auto mode.
      if (ScreenWidth == 640) {
        if (waiting) DrawIcon(ScreenWidth - 39, ScreenHeight - 2, 344, IconFrame());
      } else if (animated.enabled) {
        DrawAnimatedIcon(animated);
      } else if (waiting) {
        DrawIcon(ScreenWidth - 94, ScreenHeight - 29, 300, IconFrame() + (AutoMode ? 4 : 0));
      }
    } else if (MenuHighlightMode(GameMode)) {
      FrameBlendPause pause;
      DrawMenuHighlight();
    }
  }
  if (GameMode == ModeHistoryView)
    DrawIcon(ScreenWidth - 94, ScreenHeight - 29, 300, 8 + IconFrame());
}

void ComposeChoiceTimerGauge() {
  constexpr int kMarker = 24;
  constexpr int kMarkerTop = 358;
  constexpr int kSheetRow = 350;
  constexpr int kSheetColumn = 96;
  int x;
  int column;
  if (ChoiceTimer.phase & ChoiceTimerCounting) {
    const uint32_t elapsed = Os().NowMs() - ChoiceTimer.start;
    // A limit under one millisecond per pixel has the marker at its end.
    const int64_t travelled =
        ChoiceTimer.msPerPixel > 0 ? elapsed / static_cast<uint32_t>(ChoiceTimer.msPerPixel)
                                   : 616;
    // With 20 ms per pixel, 2150 ms give 107 pixels: x is 235 and the source column 96 + 24 * 1 =
    // 120. The sum is 64-bit so that a long elapsed time cannot overflow before the cap.
    x = static_cast<int>(std::min<int64_t>(128 + travelled, 616));
    column = kSheetColumn + kMarker * static_cast<int>((elapsed / 100) % 4);
  } else if (ChoiceTimer.phase & ChoiceTimerRunningOut) {
    x = ScreenWidth - kMarker;
    column = kSheetColumn + kMarker * ChoiceTimer.digit;
  } else {
    return;
  }
  const Plane sheet = ScreenPlane(PartsSheet);
  const Plane mask = ScreenPlane(PartsSheetMask);
  BlendRect(ScreenPlane(FrameBuffer), x, kMarkerTop, kMarker, kMarker, sheet, &mask, column,
            kSheetRow, 255);
}

void ComposeTelop() {
  const LayerRecord& telop = LayerTable[LayerTelop];
  if (telop.state == 0) return;
  BlendWholeScreen(FrameBuffer, TransitionPicture, &TransitionMask, telop.alpha);
  const LayerRecord& text = LayerTable[LayerMessageText];
  const TextPlanes planes = MakeTextPlanes();
  // text.speed is the progress and text.height the full count. The state bits are tested in order
  // and the first one set decides: with counts 3 and 10, the typewriter branch draws glyphs 3 to
  // 9.
  const int shown = ShownCount(text.speed);
  const int count = ShownCount(text.height);
  if (text.state & TelopTextTypewriter) {
    for (int i = shown; i < count; ++i) DrawTelopGlyph(planes, i, text.alpha);
  } else if (text.state & TelopTextTypewriterTail) {
    // Older characters fainter. Without a speed the tail has already faded.
    const int stepAlpha = telop.speed != 0 ? 255 / telop.speed : 0;
    for (int i = 0; i < shown; ++i) {
      // With telop.speed 5 the step is 51: of ten shown glyphs, glyph 9 gets 204, glyph 5 gets 0,
      // and older ones go negative and are clamped.
      const int64_t alpha =
          telop.speed != 0 ? 255 - static_cast<int64_t>(stepAlpha) * (shown - i) : 0;
      DrawTelopGlyph(planes, i, static_cast<int>(std::clamp<int64_t>(alpha, 0, 255)));
    }
    for (int i = shown; i < count; ++i) DrawTelopGlyph(planes, i, text.alpha);
  } else if (text.state & TelopTextCharFadeOut) {
    // text.width holds the alpha of the one glyph that is changing: glyph `shown` here, glyph
    // shown - 1 in the fade-in below.
    for (int i = shown; i < count; ++i) DrawTelopGlyph(planes, i, i == shown ? text.width : 255);
  } else if (text.state & TelopTextCharFadeIn) {
    for (int i = 0; i < shown; ++i)
      DrawTelopGlyph(planes, i, i == shown - 1 ? text.width : 255);
  } else if (text.state != 0) {
    for (int i = 0; i < shown; ++i) DrawTelopGlyph(planes, i, text.alpha);
  }
}

}  // namespace tsumugi
