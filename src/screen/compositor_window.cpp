// Steps 7 and 9 of the scene: the message window with its buttons and parts,
// and the name window.
#include <algorithm>

#include "screen/compositor.h"
#include "screen/compositor_draw.h"
#include "screen/name_plate.h"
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

// The plain numbers index LayerTable, while kWindowExRecord indexes AuxLayerTable.
constexpr int kStripRecord = 16;         // LayerWindowButtons: the button strip
constexpr int kSidePieceRecord = 17;
constexpr int kChartButtonRecord = 18;
constexpr int kQuickSaveNoticeAt = 25;   // the notice's place and source
constexpr int kQuickSaveNotice = 26;     // its fade
constexpr int kWindowExRecord = AuxWindowGeometry;

// The chart button's fixed rows (of the 800x600 layout).
constexpr int kChartButtonSheetRow = 173;
// Only the rows are fixed: x, the size and the source column still come from LayerTable record 18.
constexpr int kChartButtonScreenRow = 575;
// Looks of the buttons in the sheet.
constexpr int kPressedLookRows = 26;
constexpr int kToggleOnLookColumns = 68;
constexpr int kNoticeWidth = 128;
constexpr int kNoticeHeight = 23;

struct SheetPlanes {
  Plane frame;
  Plane sheet;
  Plane sheetMask;
};

SheetPlanes PartsPlanes() {
  return {ScreenPlane(FrameBuffer), ScreenPlane(PartsSheet), ScreenPlane(PartsSheetMask)};
}

// dx and dy move the source alone, to pick another look of the same piece: srcX 100 with dx 68
// reads from column 168, and the place on the screen stays.
void DrawLayout(const SheetPlanes& planes, const LayoutRecord& record, int dx, int dy,
                int alpha) {
  BlendRect(planes.frame, record.x, record.y, record.width, record.height, planes.sheet,
            &planes.sheetMask, record.srcX + dx, record.srcY + dy, alpha);
}

void DrawLayoutIfEnabled(const SheetPlanes& planes, int index, int dx, int dy, int alpha) {
  const LayoutRecord& record = WindowLayoutTable[index];
  if (record.enabled) DrawLayout(planes, record, dx, dy, alpha);
}

bool PressedEraseMode(int32_t mode) {
  switch (mode) {
    case ModeChoice2:
    case ModeChoice3:
    case ModeChoice4:
    case ModeChoice2Free:
    case ModeChoice3Free:
    case ModeChoice4Free:
      return true;
    default:
      return false;
  }
}

void DrawWindowButtons(const SheetPlanes& planes, int alpha) {
  const bool windowEx = AuxLayerTable[kWindowExRecord].state != 0;
  // Either record turns the buttons on. With windowEx set, the erase, auto and skip buttons keep
  // their plain look, and the voice button's second look lies its own height further down instead
  // of 26 rows.
  if (LayerTable[kStripRecord].state == 0 && !windowEx) return;
  const LayoutRecord& voice = WindowLayoutTable[LayoutVoice];
  const int voiceDown =
      ShownHistoryRecord().voice != 0 ? (windowEx ? voice.height : kPressedLookRows) : 0;
  DrawLayoutIfEnabled(planes, LayoutVoice, 0, voiceDown, alpha);
  const bool erasePressed = !windowEx && (ClickWaitCount != 0 || PressedEraseMode(GameMode));
  DrawLayoutIfEnabled(planes, LayoutErase, 0, erasePressed ? kPressedLookRows : 0, alpha);
  // The strip's imageId serves as a flag for these four buttons, also when windowEx alone let the
  // drawing go on.
  if (LayerTable[kStripRecord].imageId != 0) {
    for (int index : {LayoutQuickSave, LayoutQuickLoad, LayoutSave, LayoutLoad})
      DrawLayoutIfEnabled(planes, index, 0, 0, alpha);
  }
  DrawLayoutIfEnabled(planes, LayoutAuto, !windowEx && AutoMode ? kToggleOnLookColumns : 0, 0,
                      alpha);
  DrawLayoutIfEnabled(planes, LayoutSkip, !windowEx && SkipMode ? kToggleOnLookColumns : 0, 0,
                      alpha);
  for (int index : {LayoutOption, LayoutLog, LayoutExit})
    DrawLayoutIfEnabled(planes, index, 0, 0, alpha);
}

void DrawQuickSaveNotice(const SheetPlanes& planes) {
  LayerRecord& notice = LayerTable[kQuickSaveNotice];
  if (notice.state == 0) return;
  const LayerRecord& place = LayerTable[kQuickSaveNoticeAt];
  // Above 128 the notice is opaque; below that it drops to 158 and fades. Starting at 200, it is
  // opaque for 18 calls, fades for 32 and is then switched off. The count runs only in calls that
  // draw the message window.
  const int alpha = notice.alpha > 128 ? 255 : notice.alpha + 30;
  BlendRect(planes.frame, place.x, place.y, kNoticeWidth, kNoticeHeight, planes.sheet,
            &planes.sheetMask, place.srcX, place.srcY, alpha);
  notice.alpha -= 4;
  if (notice.alpha <= 0) notice.state = 0;
}

void DrawFreeParts(const Plane& frame) {
  const LayerRecord& parts = FreePartsLayer;
  if (parts.state == 0) return;
  // Width and height describe both the stored picture and the rectangle, so with a positive srcX
  // or srcY the part beyond the picture's edge is clipped. A width that is no multiple of 8 draws
  // nothing.
  const Plane picture = PicturePlane(FreePartsPicture, parts.width, parts.height);
  const Plane mask = PicturePlane(FreePartsMask, parts.width, parts.height);
  BlendRect(frame, parts.x, parts.y, parts.width, parts.height, picture, &mask, parts.srcX,
            parts.srcY, parts.alpha);
}

// The alpha of the name window's frame (and plate): the window colour's
// while the window simply shows, else the window's own as its fade left it.
int NameFrameAlpha() {
  return LayerTable[LayerMessageWindow].state == LayerStateShown ? GetWindowAlpha()
                                                                 : CappedWindowAlpha();
}

bool NameWindowWanted() {
  if (GameMode == ModeHistoryView) return ShownHistoryRecord().speaker != 0;
  return LayerTable[LayerNameWindow].imageId != 0;
}

// Speakers count from 1: speaker 5 gets srcX 256 and srcY 64. Division truncates towards zero, so
// speaker 0 gives srcX -256, and a cell 256 pixels wide is clipped away there.
void SpeakerCell(int32_t speaker, LayerRecord& name) {
  name.srcX = ((speaker - 1) % 3) * 256;
  name.srcY = ((speaker - 1) / 3 + 1) * 32;
}

// The name template: its frame at the top left of the NameSheet, the names
// in 256 x 32 cells, three per row, from row 32 on.
void DrawNameTemplate() {
  LayerRecord& name = LayerTable[LayerNameWindow];
  const bool namePositionSet = WindowLayoutTable[LayoutNamePosition].enabled != 0;
  const int32_t speaker = ShownHistoryRecord().speaker;
  if (speaker != 0) {
    SpeakerCell(speaker, name);
    name.width = 256;
    if (!namePositionSet) name.x = 0;
  } else {
    const int32_t previous = MessageHistory.records[1].speaker;
    // Without a speaker, a set name position keeps the name of record 1 up without the mode test
    // below, at the width the layer last had.
    if (namePositionSet && previous != 0) {
      SpeakerCell(previous, name);
    } else {
      const bool textMode = GameMode == ModeText || GameMode == ModeTextFree;
      // Otherwise the window shows only in a text mode before its click wait, or in a timed wait.
      // If `previous` is 0, just the frame appears, since the name's cell lies left of the sheet.
      if (!((ClickWaitCount == 0 && textMode) || GameMode == ModeTimedWait)) return;
      name.width = 256;
      SpeakerCell(previous, name);
      name.x = 0;
    }
  }
  const Plane frame = ScreenPlane(FrameBuffer);
  const Plane sheet = ScreenPlane(NameSheet);
  const Plane sheetMask = ScreenPlane(NameSheetMask);
  // The frame goes down first and the name is blended over it at the same place, each with its own
  // alpha. Both leave out the last row: a height of 32 draws 31.
  BlendRect(frame, name.x, name.y, name.width, name.height - 1, sheet, &sheetMask, 0, 0,
            NameFrameAlpha());
  BlendRect(frame, name.x, name.y, name.width, name.height - 1, sheet, &sheetMask, name.srcX,
            name.srcY, name.alpha);
}

}  // namespace

const MessageRecord& ShownHistoryRecord() {
  // Static, so that the returned reference outlives the call. Callers need no range check of
  // HistoryPosition.
  static const MessageRecord kEmpty{};
  if (HistoryPosition < 0 || HistoryPosition >= kHistoryRecords) return kEmpty;
  return MessageHistory.records[HistoryPosition];
}

int CappedWindowAlpha() {
  return std::min(LayerTable[LayerMessageWindow].alpha, static_cast<int32_t>(GetWindowAlpha()));
}

void ComposeMessageWindow() {
  LayerRecord& window = LayerTable[LayerMessageWindow];
  if (window.state == 0 || GameMode == ModeWindowHidden) return;
  int bodyAlpha;
  int partsAlpha;
  if (window.state == LayerStateShown) {
    // Storing the colour's alpha gives a later fade its starting value.
    window.alpha = GetWindowAlpha();
    bodyAlpha = window.alpha;
    partsAlpha = 255;
  } else {
    // A fade: the parts follow it, the body never outshines the colour.
    partsAlpha = window.alpha;
    bodyAlpha = std::min(window.alpha, static_cast<int32_t>(GetWindowAlpha()));
    // A fading window at 200 under a colour alpha of 128 draws its parts at 200 and its body at
    // 128, then keeps 128. The name window reads this stored value, so it has to be drawn after
    // this step.
    window.alpha = bodyAlpha;
  }

  const SheetPlanes planes = PartsPlanes();
  const LayoutRecord& body = WindowLayoutTable[LayoutWindow];
  if (body.enabled) {
    const Plane picture = ScreenPlane(WindowPicture);
    const Plane pictureMask = ScreenPlane(WindowPictureMask);
    // A body with its own picture takes partsAlpha, so the window colour's alpha does not cap it.
    BlendRect(planes.frame, body.x, body.y, body.width, body.height, picture, &pictureMask,
              body.srcX, body.srcY, partsAlpha);
  } else {
    // Sheet and screen use the same rows: a height of 150 on a 600-row screen reads and draws from
    // row 450 down.
    const int rows = std::clamp(window.height, 0, ScreenHeight);
    BlendRect(planes.frame, 0, ScreenHeight - rows, ScreenWidth, rows, planes.sheet,
              &planes.sheetMask, 0, ScreenHeight - rows, bodyAlpha);
  }

  // From here on the order of the calls is the stacking order: later pieces cover earlier ones.
  DrawLayoutIfEnabled(planes, LayoutSubWindow, 0, 0, partsAlpha);
  const LayoutRecord& sideMenu = WindowLayoutTable[LayoutSideMenu];
  if (sideMenu.enabled && sideMenu.w10 != 0 && sideMenu.w11 != 0)
    DrawLayout(planes, sideMenu, 0, 0, partsAlpha);
  DrawLayoutIfEnabled(planes, LayoutSideParts, 0, 0, partsAlpha);
  const LayoutRecord& lock = WindowLayoutTable[LayoutSideMenuLock];
  // The lock's second look lies directly to the right of the first, one record width further on.
  DrawLayoutIfEnabled(planes, LayoutSideMenuLock, lock.w11 != 0 ? lock.width : 0, 0,
                      partsAlpha);

  DrawWindowButtons(planes, partsAlpha);

  const LayerRecord& chart = LayerTable[kChartButtonRecord];
  if (chart.state != 0)
    BlendRect(planes.frame, chart.x, kChartButtonScreenRow, chart.width, chart.height,
              planes.sheet, &planes.sheetMask, chart.srcX, kChartButtonSheetRow, partsAlpha);
  for (int i = 0; i < kWindowPartsRecords; ++i)
    DrawLayoutIfEnabled(planes, LayoutWindowParts + i, 0, 0, partsAlpha);
  const LayerRecord& sidePiece = LayerTable[kSidePieceRecord];
  if (sidePiece.state != 0)
    BlendRect(planes.frame, sidePiece.x, sidePiece.y, sidePiece.width, sidePiece.height,
              planes.sheet, &planes.sheetMask, sidePiece.srcX, sidePiece.srcY, partsAlpha);
  DrawQuickSaveNotice(planes);

  constexpr int32_t kAfterButtons = 0x2000000 | 0x10000000;
  // Both bits have to be set, hence the comparison with the mask itself; one alone does not draw
  // the part here.
  if ((LayerTable[LayerObjectPart].state & kAfterButtons) == kAfterButtons) DrawObjectPart();
  DrawFreeParts(planes.frame);
}

void ComposeNameWindow() {
  const LayerRecord& name = LayerTable[LayerNameWindow];
  if (name.state == 0 || GameMode == ModeWindowHidden) return;
  // The plate, the template and the plain piece exclude each other, in this order. The plate is
  // drawn without asking NameWindowWanted, so DrawNamePlate is also called when nobody speaks.
  if (NamePlateEnabled) {
    // The plate reaches the frame through the drawing kit alone, from
    // pictures of its own: its rectangles join the band pass like the rest.
    DrawNamePlate(FrameBuffer, NameFrameAlpha());
    return;
  }
  if (!NameWindowWanted()) return;
  if (NameTemplateLoaded) {
    DrawNameTemplate();
    return;
  }
  const int alpha = LayerTable[LayerMessageWindow].state == LayerStateShown
                        ? 255
                        : LayerTable[LayerMessageWindow].alpha;
  const SheetPlanes planes = PartsPlanes();
  BlendRect(planes.frame, name.x, name.y, name.width, name.height, planes.sheet,
            &planes.sheetMask, name.srcX, name.srcY, alpha);
}

}  // namespace tsumugi
