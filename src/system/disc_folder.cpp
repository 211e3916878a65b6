// A script can open a folder of the game disc (found by its volume label) in
// the desktop's file manager; without the disc the confirmation box asks
// for it.
#include "system/disc_folder.h"

#include <string>

#include "platform/platform.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/settings.h"
#include "state/upcalls.h"
#include "system/confirm_box.h"
#include "system/confirm_box_open.h"

namespace tsumugi {
namespace {

constexpr char kDiscLabel[] = "BRENDALO";

}  // namespace

bool OpenDiscFolder(const char* folder) {
  for (const MountedVolume& volume : Os().ListVolumes()) {
    if (volume.type != VolumeType::Fixed && volume.type != VolumeType::Optical) continue;
    if (volume.label != kDiscLabel) continue;
    // The file manager's window is to be seen: full screen gives way to the
    // minimised window.
    if (UserSettings.FullScreen != 0) CallReturnToWindow(true);
    // The folder is named with the game's '\' separators.
    std::string path = volume.root;
    if (path.empty() || path.back() != '/') path += '/';
    for (const char* p = folder; *p != '\0'; ++p) path += *p == '\\' ? '/' : *p;
    path += '/';
    return Os().ShellOpen(path, ShellVerb::Explore);
  }
  // No disc: the confirmation box asks for it, and its "yes" tries again
  // with the folder kept here.
  if (GameMode != ModeConfirm) {
    OpenConfirmBox(ConfirmDiscRetry, 0);
    RememberDiscFolder(folder);
  }
  return false;
}

}  // namespace tsumugi
