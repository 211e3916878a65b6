// SetWindowEx and ChangeWindow: a message window with a picture and a
// layout of its own from the screen definitions, and a change of its
// picture or rectangle.
#include "common/render_lock.h"
#include "screen/picture_archives.h"
#include "script/commands_window.h"
#include "script/commands_window_internal.h"
#include "script/window_layout.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/window_layout.h"
#include "system/options_screen.h"

namespace tsumugi {
namespace {

using namespace window;

// Record 16's imageId for a window of the screen definitions.
constexpr int32_t kDefinedWindowStrip = 255;

void LoadWindowPicture(int32_t picture) {
  LoadSpritePicture(picture, WindowPicture, WindowPictureMask, ScreenWidth, ScreenHeight);
}

// The save readers restore the window's rectangle from the geometry record.
void CopyWindowRect(LayerRecord& geometry) {
  const LayoutRecord& body = WindowLayoutTable[LayoutWindow];
  geometry.x = body.x;
  geometry.y = body.y;
  geometry.width = body.width;
  geometry.height = body.height;
  geometry.srcX = body.srcX;
  geometry.srcY = body.srcY;
}

}  // namespace

StepResult CommandSetWindowEx(const ScriptCommandArgs& args) {
  // The definition is read before the lock is taken (a missing archive's
  // box must not wait under it); the loader applies it under the lock.
  LoadWindowDefinition(args.i[1]);
  RenderLockGuard lock(RenderLock);
  LayerRecord& geometry = AuxLayerTable[AuxWindowGeometry];
  geometry.state = LayerStateShown;
  geometry.imageId = args.i[1];
  geometry.speed = args.i[0];
  LoadWindowPicture(args.i[0]);
  ApplyWindowColor();
  LayerTable[kStripRecord].state = LayerStateShown;
  LayerTable[kStripRecord].imageId = kDefinedWindowStrip;
  // Kept for an at-once window too, so that a game saved with it loads
  // with its rectangle.
  CopyWindowRect(geometry);
  if (args.i[2] == 0)
    ShowWindowAtOnce();
  else
    StartWindowFadeIn(args.i[2]);
  return StepContinue;
}

StepResult CommandChangeWindow(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& geometry = AuxLayerTable[AuxWindowGeometry];
  if (geometry.state == 0) return StepContinue;
  geometry.state = LayerStateShown;
  if (args.i[0] != 0) {
    geometry.speed = args.i[0];
    LoadWindowPicture(args.i[0]);
    ApplyWindowColor();
  }
  LayoutRecord& body = WindowLayoutTable[LayoutWindow];
  body.x = args.i[1];
  body.y = args.i[2];
  body.width = args.i[3];
  body.height = args.i[4];
  body.srcX = args.i[5];
  body.srcY = static_cast<int32_t>(static_cast<uint32_t>(args.i[6]) - 1u);
  CopyWindowRect(geometry);
  return StepStop;
}

}  // namespace tsumugi
