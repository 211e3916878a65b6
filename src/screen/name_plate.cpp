/*
 * Keeps a name plate as two colour and mask pairs of one common size, a base with a name over it,
 * and blends them into a frame. EnableNamePlate must come first: it sets size and place, clears
 * the buffers and loads entry 0 as the base, after which SetNameImage brings in names. Resizing,
 * decoding and freeing run under RenderLock, while DrawNamePlate takes no lock itself.
 */
#include "screen/name_plate.h"

#include <cstring>
#include <vector>

#include "common/archive_index.h"
#include "common/missing_file.h"
#include "common/render_lock.h"
#include "screen/compositor_draw.h"
#include "screen/rle.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"

namespace tsumugi {

int32_t NamePlateWidth = 256;
int32_t NamePlateHeight = 32;
int32_t NamePlateX = 0;
int32_t NamePlateY = 435;
PictureBuffer NamePlateBase;
PictureBuffer NamePlateBaseMask;
PictureBuffer NamePlateName;
PictureBuffer NamePlateNameMask;

bool EnableNamePlate(int on, int w, int h, int x, int y) {
  if (on == 0) {
    NamePlateEnabled = 0;
    return true;
  }
  // Zero asks for the default in w, h and y; x has no such rule, so 0 is a real position there.
  if (w == 0) w = 256;
  if (h == 0) h = 32;
  if (y == 0) y = 435;
  // Checked after the defaults and before any write, so a refused size leaves the current plate as
  // it was.
  if (w < 1 || w > kMaxNamePlateSide || h < 1 || h > kMaxNamePlateSide) return false;
  {
    RenderLockGuard lock(RenderLock);
    NamePlateWidth = w;
    NamePlateHeight = h;
    NamePlateX = x;
    NamePlateY = y;
    NamePlateEnabled = 1;
    // Three bytes per pixel: 256 x 32 needs 24576 bytes in each buffer.
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
    for (PictureBuffer* buffer :
         {&NamePlateBase, &NamePlateBaseMask, &NamePlateName, &NamePlateNameMask})
      buffer->assign(bytes, 0);
  }
  // Called once the guard above has ended, because the load takes the lock itself and may open a
  // message box, which must not happen while it is held.
  LoadNamePlatePicture(0, NamePlateBase, NamePlateBaseMask);
  return true;
}

bool LoadNamePlatePicture(int entry, PictureBuffer& colour, PictureBuffer& mask) {
  ArchiveReadStatus status = ArchiveReadStatus::Missing;
  {
    RenderLockGuard lock(RenderLock);
    // A negative entry names no item; the archive is still opened, so that a
    // missing one is reported whatever the number.
    const uint32_t item = entry < 0 ? UINT32_MAX : static_cast<uint32_t>(entry);
    size_t itemSize = 0;
    status = ReadArchiveItem(NamePlateArchiveName, item, ArchiveOffsetBase::FileStart,
                             PictureReadBuffer, itemSize);
    if (status == ArchiveReadStatus::Ok && NamePlateWidth > 0 && NamePlateHeight > 0) {
      const size_t pixels =
          static_cast<size_t>(NamePlateWidth) * static_cast<size_t>(NamePlateHeight);
      // The read buffer is shared, so reading and decoding stay under one lock. The span ends at
      // itemSize, which keeps the decoder to this item's bytes.
      DecodeRle32Picture(std::span<const uint8_t>(PictureReadBuffer.data(), itemSize), colour,
                         mask, pixels);
      return true;
    }
  }
  // The box waits for the player: the render thread must not wait with it.
  if (status == ArchiveReadStatus::Missing) return MissingFileError(MissingNamePlateArchive);
  // Reached on other read errors or an empty plate size; colour and mask are left unchanged.
  return false;
}

bool SetNameImage(int index, int keep) {
  // A nonzero keep leaves the name picture that is already loaded.
  if (keep == 0) LoadNamePlatePicture(index, NamePlateName, NamePlateNameMask);
  return true;
}

bool FillNamePlate(uint8_t c0, uint8_t c1, uint8_t c2) {
  RenderLockGuard lock(RenderLock);
  // An empty buffer is passed over. The mask is not touched, so the plate keeps its shape and
  // changes only its colour.
  for (size_t at = 0; at + 3 <= NamePlateBase.size(); at += 3) {
    NamePlateBase[at] = c0;
    NamePlateBase[at + 1] = c1;
    NamePlateBase[at + 2] = c2;
  }
  return true;
}

void FreeNamePlate() {
  RenderLockGuard lock(RenderLock);
  NamePlateEnabled = 0;
  // Swapping with an empty buffer gives the memory back, which clear() need not do.
  for (PictureBuffer* buffer :
       {&NamePlateBase, &NamePlateBaseMask, &NamePlateName, &NamePlateNameMask})
    PictureBuffer().swap(*buffer);
}

bool DrawNamePlate(PictureBuffer& frame, int alpha) {
  const LayerRecord& nameWindow = LayerTable[LayerNameWindow];
  if (GameMode == ModeHistoryView) {
    // In the history view the record on show decides: no speaker, or a position out of range,
    // means no plate.
    const int shown = HistoryPosition;
    if (shown < 0 || shown >= kHistoryRecords) return true;
    if (MessageHistory.records[shown].speaker == 0) return true;
  } else if (nameWindow.imageId == 0) {
    return true;
  }
  // A zero y follows the name window. EnableNamePlate never stores 0 here, since it turns 0 into
  // 435.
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
  // The name uses the window's own opacity, so it can fade separately from the base, which uses
  // the caller's.
  BlendRect(dst, NamePlateX, y0, w, h - 1, name, &nameMask, 0, 1, nameWindow.alpha);
  return true;
}

}  // namespace tsumugi
