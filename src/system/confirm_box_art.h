// The artwork of the confirmation box (picture 29 of the background archive,
// in ConfirmBoxArt) and the backup picture that holds the frozen screen with
// the box pasted in.
#pragma once

#include "state/pictures.h"

namespace tsumugi {

inline constexpr int kConfirmBoxArtPicture = 29;

extern PictureBuffer ConfirmBoxBackup;

// Allocates the backup picture and decodes the artwork into ConfirmBoxArt
// (which the screen set-up has allocated). False when the art could not be
// decoded.
bool LoadConfirmBoxArt();
// Frees the backup picture and the artwork.
void FreeConfirmBoxArt();

}  // namespace tsumugi
