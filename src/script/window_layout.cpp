#include "script/window_layout.h"

namespace tsumugi {

LayoutRecord WindowLayoutTable[kWindowLayoutRecords];
PictureBuffer WindowPicture;
PictureBuffer WindowPictureMask;

}  // namespace tsumugi
