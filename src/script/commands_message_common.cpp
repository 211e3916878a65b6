/*
 * Supplies the pieces the message, name and telop commands share: it turns script arguments and
 * settings into fade speeds and reveal steps, renders text into the glyph sheet, fills the colour
 * sheet, and places the text and the click icon. The functions work on shared tables and sheets
 * and take no RenderLock themselves, so the calling command holds it. A font position set here is
 * written to three places, and PlaceClickIcon later reads it back from two of them.
 */
#include <algorithm>
#include <cstring>
#include <span>

#include "screen/layer_table.h"
#include "screen/text_render.h"
#include "script/commands_message.h"
#include "script/commands_message_internal.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/window_layout.h"

namespace tsumugi::message {

// Zero would get the last entry, 6200, so the callers treat 0 as "at once" before they ask for a
// speed.
int32_t FadeSpeedFor(int32_t speedArgument) {
  if (speedArgument >= 1 && speedArgument <= 3) return StandardFadeSpeeds[speedArgument - 1];
  return StandardFadeSpeeds[3];
}

int32_t RevealStepFor(int32_t fontRank) {
  switch (fontRank) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 6;
    default: return 12;
  }
}

int RenderMessageText(const char* text, char (&rendered)[512]) {
  std::memset(rendered, 0, sizeof rendered);
  // Stopping at 511 bytes leaves the last zero of the cleared buffer in place, so the copy is
  // ended even when the text is longer.
  const size_t length = strnlen(text, sizeof rendered - 1);
  std::memcpy(rendered, text, length);
  const int count = RenderTextToSheet(std::span<char>(rendered, sizeof rendered), TextSheetGlyphs, 1);
  // Only the upper end is cut: a count of zero or less passes through, and each caller must test
  // or clamp it.
  return std::min(count, kMaxMessageCharacters);
}

NameCellGeometry DefaultNameCell() {
  if (ScreenWidth == 640) return {120, 30, 0, 345};
  return {136, 34, 9, 435};
}

void PlaceClickIcon() {
  const LayoutRecord& fontPlace = WindowLayoutTable[LayoutFontPosition];
  if (fontPlace.enabled) {
    LayerTable[LayerClickIcon].x = fontPlace.x;
    LayerTable[LayerClickIcon].y = fontPlace.y;
  } else if (FontPosition.set) {
    LayerTable[LayerClickIcon].x = FontPosition.x;
    LayerTable[LayerClickIcon].y = FontPosition.y;
  } else {
    LayerTable[LayerMessageText].x = ScreenWidth == 640 ? 60 : 55;
  }
}

void SetFontPosition(int32_t x, int32_t fromBottom) {
  // Worked out in 64 bits so that an extreme script argument cannot overflow the subtraction. With
  // a height of 600, a pitch of 30 and a distance of 20, y is 550.
  const int32_t y = SaturatedField(int64_t{ScreenHeight} - TextPitch - fromBottom);
  LayerTable[LayerMessageText].x = x;
  LayerTable[LayerMessageText].y = y;
  FontPosition = {1, x, y};
  LayoutRecord& place = WindowLayoutTable[LayoutFontPosition];
  place.x = x;
  place.y = y;
  place.enabled = 1;
}

}  // namespace tsumugi::message

namespace tsumugi {

void FillTextColourSheet(uint8_t b, uint8_t g, uint8_t r) {
  const size_t bytes = std::min<size_t>(TextSheetColor.size(), kTextSheetClearBytes);
  for (size_t at = 0; at + 3 <= bytes; at += 3) {
    TextSheetColor[at] = b;
    TextSheetColor[at + 1] = g;
    TextSheetColor[at + 2] = r;
  }
}

}  // namespace tsumugi
