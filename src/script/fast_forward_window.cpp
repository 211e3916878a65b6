// The message window under the fast-forward: shown and taken down at once.
#include <cstdint>
#include <cstring>

#include "common/render_lock.h"
#include "screen/picture_archives.h"
#include "script/fast_forward_internal.h"
#include "script/window_layout.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/screen_layout.h"
#include "state/window_layout.h"
#include "system/options_screen.h"

namespace tsumugi::fast_forward {
namespace {

constexpr int kStripRecord = LayerWindowButtons;  // 16
constexpr int kKind20Record = 18;
constexpr int kNoticeRecord = 25;
constexpr int kNoticeFlashRecord = 26;
constexpr int32_t kWindowExStrip = 255;

// The window picture has its record in AuxLayerTable, while the strip, notices, text and message
// window are in LayerTable, so showing or removing the window has to touch both tables.
LayerRecord& WindowPictureRecord() { return AuxLayerTable[AuxWindowGeometry]; }

void ShowWindowLayer() {
  LayerTable[LayerMessageWindow].state = LayerStateShown;
  LayerTable[LayerMessageWindow].alpha = 255;
}

// The interpreter's form with speed 0.
FastForwardResult AtSpeedZero(std::string_view name, const ScriptCommandArgs& args) {
  // The arguments arrive const, so the speed in i[0] is zeroed in a copy and the other arguments
  // reach the interpreter unchanged.
  ScriptCommandArgs atOnce = args;
  atOnce.i[0] = 0;
  return AsInterpreter(name, atOnce, FastForwardDone);
}

FastForwardResult SetWindow(const ScriptCommandArgs& args) { return AtSpeedZero("SetWindow", args); }

FastForwardResult ShowMessageWindow(const ScriptCommandArgs& args) {
  return AtSpeedZero("ShowMessageWindow", args);
}

// Does the work here instead of going through AtSpeedZero: in this command i[0] is the sprite to
// load and i[1] the window definition, so zeroing i[0] would load the wrong picture.
FastForwardResult SetWindowEx(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& window = WindowPictureRecord();
  window.state = LayerStateShown;
  window.imageId = args.i[1];
  window.speed = args.i[0];
  LoadWindowDefinition(args.i[1]);
  LoadSpritePicture(args.i[0], WindowPicture, WindowPictureMask, ScreenWidth, ScreenHeight);
  ApplyWindowColor();
  LayerTable[kStripRecord].imageId = kWindowExStrip;
  LayerTable[kStripRecord].state = LayerStateShown;
  ShowWindowLayer();
  // The rectangle is read after LoadWindowDefinition has run for this window number. The values
  // are copied, so a later change to the layout table does not move the record by itself.
  const LayoutRecord& place = WindowLayoutTable[LayoutWindow];
  window.x = place.x;
  window.y = place.y;
  window.width = place.width;
  window.height = place.height;
  window.srcX = place.srcX;
  window.srcY = place.srcY;
  return FastForwardDone;
}

// The caller holds RenderLock.
void TakeDownWindow(bool kind20Piece) {
  for (const int record : {kStripRecord, kNoticeRecord, kNoticeFlashRecord})
    LayerTable[record].state = 0;
  // EraseWindow passes true and EraseMessageWindow false, so record 18 survives the latter.
  if (kind20Piece) LayerTable[kKind20Record].state = 0;
  LayerTable[LayerMessageWindow].state = 0;
  WindowPictureRecord().state = 0;
  WindowPictureRecord().imageId = 0;
  // The layout and the text position go with the window here, whereas HideMessageWindow leaves
  // both as they are.
  ClearWindowLayout();
  FontPosition.set = 0;
}

FastForwardResult EraseWindow(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  TakeDownWindow(true);
  return FastForwardDone;
}

FastForwardResult EraseMessageWindow(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  // The name window, the text and the alpha are reset only by this command. TakeDownWindow then
  // does the part shared with EraseWindow, under the lock already held here.
  LayerTable[LayerMessageWindow].alpha = 0;
  LayerRecord& name = LayerTable[LayerNameWindow];
  name.state = 0;
  name.alpha = 0;
  name.imageId = 0;
  LayerTable[LayerMessageText].state = 0;
  TakeDownWindow(false);
  return FastForwardDone;
}

FastForwardResult HideMessageWindow(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  // The strip's record is copied while it still holds its state. After the loop below, the copy
  // would record it as not shown.
  AuxLayerTable[AuxSavedWindowButtonB] = LayerTable[kStripRecord];
  LayerTable[LayerMessageWindow].state = 0;
  LayerTable[LayerMessageWindow].alpha = 0;
  for (const int record : {static_cast<int>(LayerNameWindow), static_cast<int>(LayerMessageText),
                           kNoticeRecord, kStripRecord})
    LayerTable[record].state = 0;
  WindowPictureRecord().state = 0;
  WindowPictureRecord().imageId = 0;
  return FastForwardDone;
}

constexpr FastForwardRow kRows[] = {
    {"SetWindow", SetWindow},
    {"SetWindowEx", SetWindowEx},
    {"ChangeWindow", nullptr, FastForwardDone},
    {"EraseWindow", EraseWindow},
    {"EraseMessageWindow", EraseMessageWindow},
    {"HideMessageWindow", HideMessageWindow},
    {"ShowMessageWindow", ShowMessageWindow},
};

}  // namespace

// Handlers in this table return their own result, and only "ChangeWindow" relies on the one stored
// in its row.
std::span<const FastForwardRow> WindowRows() { return kRows; }

}  // namespace tsumugi::fast_forward
