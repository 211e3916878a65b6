// The installation disc: the program refuses to run from it.
#include <string>

#include "common/texts.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "shell/startup.h"

namespace tsumugi {
namespace {

// The volume holding `path`: the mount with the longest root that prefixes it.
const MountedVolume* VolumeOf(const std::vector<MountedVolume>& volumes, const std::string& path) {
  const MountedVolume* best = nullptr;
  for (const MountedVolume& volume : volumes) {
    std::string root = volume.root;
    // The slash is dropped because the test below asks for one after the root: "/media/cd/" then
    // holds "/media/cd/game" but not "/media/cdrom". A root of "/" alone is kept.
    if (root.size() > 1 && root.back() == '/') root.pop_back();
    const bool inside = root == "/" || path == root ||
                        (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                         path[root.size()] == '/');
    // "/" holds every absolute path, so it wins only where no longer root fits.
    if (inside && (best == nullptr || volume.root.size() > best->root.size())) best = &volume;
  }
  return best;
}

}  // namespace

bool CheckNotRunFromDisc() {
  static const char* const kInstallFiles[] = {"install.exe", "install.dat", "uninstalla.dat",
                                              "uninstallb.dat", "redist\\dxsetup.exe"};
  int found = 0;
  for (const char* name : kInstallFiles) {
    GameFile file(name, "r");
    if (file) ++found;
  }
  // Only all five files together count as the disc's contents; with one absent the volumes are not
  // looked at.
  if (found != 5) return true;
  // VolumeOf returns a pointer into this vector, which must outlive its use.
  const std::vector<MountedVolume> volumes = Os().ListVolumes();
  const MountedVolume* volume = VolumeOf(volumes, CurrentFolder());
  if (volume == nullptr || volume->type != VolumeType::Optical) return true;
  Os().ShowMessageBox(kTextConfirmCaption, kTextNoDiscStart, BoxIcon::Warning, true);
  return false;
}

}  // namespace tsumugi
