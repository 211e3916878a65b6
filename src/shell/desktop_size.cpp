#include "shell/desktop_size.h"

#include "platform/platform.h"
#include "shell/wide_mode.h"

namespace tsumugi {

int32_t DesktopWidth = 0;
int32_t DesktopHeight = 0;

void ReadDesktopSize() {
  const DesktopSize desktop = Os().GetDesktopSize();
  DesktopWidth = desktop.width;
  DesktopHeight = desktop.height;
  // Integer division, as the shape test has always been made: 1024x768 and
  // 1280x1024 block, 1280x800 and 1920x1080 do not.
  WideModeBlocked =
      (DesktopWidth / 4 == DesktopHeight / 3 || DesktopWidth / 5 == DesktopHeight / 4) ? 1 : 0;
}

int GetDesktopWidth() { return DesktopWidth; }
int GetDesktopHeight() { return DesktopHeight; }

}  // namespace tsumugi
