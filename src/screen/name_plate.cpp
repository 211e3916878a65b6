#include "screen/name_plate.h"

#include "common/game_state.h"
#include "screen/compositor_draw.h"
#include "screen/layer_table.h"
#include "script/message_record.h"
#include "shell/game_commands.h"

namespace tsumugi {

uint8_t NamePlateEnabled = 0;
int32_t NamePlateWidth = 256;
int32_t NamePlateHeight = 32;
int32_t NamePlateX = 0;
int32_t NamePlateY = 435;
PictureBuffer NamePlateBase;
PictureBuffer NamePlateBaseMask;
PictureBuffer NamePlateName;
PictureBuffer NamePlateNameMask;

bool DrawNamePlate(PictureBuffer& frame, int alpha) {
  const LayerRecord& nameWindow = LayerTable[LayerNameWindow];
  if (GameMode == ModeHistoryView) {
    const int shown = HistoryPosition;
    if (shown < 0 || shown >= kHistoryRecords) return true;
    if (MessageHistory.records[shown].speaker == 0) return true;
  } else if (nameWindow.imageId == 0) {
    return true;
  }
  const int y0 = NamePlateY != 0 ? NamePlateY : nameWindow.y;
  const int w = NamePlateWidth;
  const int h = NamePlateHeight;
  const Plane dst = ScreenPlane(frame);
  const Plane base = PicturePlane(NamePlateBase, w, h);
  const Plane baseMask = PicturePlane(NamePlateBaseMask, w, h);
  const Plane name = PicturePlane(NamePlateName, w, h);
  const Plane nameMask = PicturePlane(NamePlateNameMask, w, h);
  // Picture rows 1 .. h - 1 onto screen rows y0 .. y0 + h - 2.
  BlendRect(dst, NamePlateX, y0, w, h - 1, base, &baseMask, 0, 1, alpha);
  BlendRect(dst, NamePlateX, y0, w, h - 1, name, &nameMask, 0, 1, nameWindow.alpha);
  return true;
}

}  // namespace tsumugi
