/*
 * Allocates and releases the box's pictures.
 */
#include "system/confirm_box_art.h"

#include "screen/picture_archives.h"

namespace tsumugi {

PictureBuffer ConfirmBoxBackup;

bool LoadConfirmBoxArt() {
  // The backup stays allocated even when decoding fails.
  ConfirmBoxBackup.assign(PictureBufferBytes(), 0);
  return LoadFullScreenPicture(ConfirmBoxArt, 0, kConfirmBoxArtPicture);
}

void FreeConfirmBoxArt() {
  // Swapping with an empty temporary releases the memory too.
  PictureBuffer().swap(ConfirmBoxBackup);
  PictureBuffer().swap(ConfirmBoxArt);
}

}  // namespace tsumugi
