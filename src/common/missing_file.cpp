#include "common/missing_file.h"

#include <cstdio>

#include "common/loop_flags.h"
#include "common/texts.h"
#include "platform/platform.h"

namespace tsumugi {

bool MissingFileError(uint32_t code) {
  QuitFlag = 1;
  char text[64];
  std::snprintf(text, sizeof text, kTextErrorCodeFormat, static_cast<unsigned>(code));
  Os().ShowMessageBox(kTextFileMissingCaption, text, BoxIcon::None, Os().HasMainWindow());
  return false;
}

}  // namespace tsumugi
