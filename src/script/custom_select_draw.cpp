// The custom choice's frame: the scene, the option windows cut from the
// sheet, the window under the pointer, the option texts in black from the
// choice text sheet, and the hovered message-window button. Only blends: the
// texts were rasterised when the choice was set up.
#include <cstring>

#include "screen/compositor.h"
#include "screen/compositor_draw.h"
#include "script/custom_select.h"
#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

constexpr int kSheetWidth = 800;
constexpr int kSheetHeight = 600;
// Option k's glyphs fill a 32-pixel band of the choice text sheet; on the
// screen a character takes 24 pixels and a line 32.
constexpr int kBand = 32;
constexpr int kGlyphAdvance = 24;
constexpr int kLineStep = 32;
constexpr int kButtonHighlight = 17;

void DrawWindow(const Plane& frame, const LayoutRecord& w) {
  const Plane sheet = PicturePlane(CustomSelectSheet, kSheetWidth, kSheetHeight);
  const Plane mask = PicturePlane(CustomSelectSheetMask, kSheetWidth, kSheetHeight);
  BlendRect(frame, w.x, w.y, w.width, w.height, sheet, &mask, w.srcX, w.srcY, 255);
}

void DrawOptionText(const Plane& frame, int option) {
  const char* text = CustomSelectState.texts[option];
  const size_t n = strnlen(text, kCustomSelectTextBytes) / 2;
  const Plane colour = PicturePlane(CustomSelectTextColour, kCustomSelectColourPixels, 1);
  const Plane glyphs = TextSheetPlane(TransitionMask);
  const auto& at = CustomSelectState.textPositions[option];
  int y = at.y;
  int column = 0;
  for (size_t j = 0; j < n; ++j) {
    if (text[2 * j] == '/' && text[2 * j + 1] == 'n') {
      y += kLineStep;
      column = 0;
    }
    RectSource source;
    source.colour = &colour;
    source.srcRowStep = 0;
    source.mask = &glyphs;
    source.maskX = kBand * static_cast<int>(j);
    source.maskY = kBand * (option - 1) + 1;
    BlendRectFrom(frame, at.x + kGlyphAdvance * column, y, kBand, kBand - 1, source, 255);
    column += 1;
  }
}

}  // namespace

bool DrawCustomSelect() {
  ComposeSceneFrame();
  const Plane frame = ScreenPlane(FrameBuffer);
  for (int k = 1; k < kCustomSelectRows; ++k)
    if (CustomSelectState.normalWindows[k].enabled != 0)
      DrawWindow(frame, CustomSelectState.normalWindows[k]);
  if (CustomSelectState.hoverWindow.enabled == 1) DrawWindow(frame, CustomSelectState.hoverWindow);
  for (int k = 1; k < kCustomSelectRows; ++k) DrawOptionText(frame, k);
  const LayerRecord& button = LayerTable[kButtonHighlight];
  if (button.state != 0) {
    const Plane parts = ScreenPlane(PartsSheet);
    const Plane mask = ScreenPlane(PartsSheetMask);
    BlendRect(frame, button.x, button.y + 1, button.width, button.height, parts, &mask,
              button.srcX, button.srcY + 1, 255);
  }
  return true;
}

}  // namespace tsumugi
