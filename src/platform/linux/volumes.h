// Mounted volumes with their labels and types, for the engine's disc checks:
// the mount table comes from /proc/self/mountinfo, the labels from the links
// in /dev/disk/by-label. The parsers are pure functions over text so that
// they can be checked against fixture text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tsumugi {

// One link of /dev/disk/by-label: the label (unescaped, UTF-8) and the
// device it names.
struct DiskLabel {
  std::string label;
  std::string devicePath;  // absolute, lexically normalised link target
  // The device number of the target when it could be read, so that a mount
  // whose source is spelt another way (/dev/mapper/x for /dev/dm-0) matches.
  std::optional<uint32_t> major;
  std::optional<uint32_t> minor;
};

// "\040" style octal escapes of the mount table.
std::string UnescapeMountField(std::string_view field);
// "\x20" style hex escapes of udev link names.
std::string UnescapeLabelName(std::string_view name);
// Joins a relative link target to its (absolute) folder and removes "." and
// "..".
std::string NormaliseLinkTarget(const std::string& folder, const std::string& target);

VolumeType VolumeTypeOfFileSystem(std::string_view fileSystem);

// The volumes of a mount table in its order. A mount hidden by a later mount
// on the same point is left out. Roots are file-system paths (as the current
// folder is given); labels are CP932 bytes like the other strings of the
// platform interface.
std::vector<MountedVolume> ParseMountInfo(std::string_view mountInfo,
                                          const std::vector<DiskLabel>& labels);

// The links of a by-label folder; empty when it does not exist.
std::vector<DiskLabel> ReadDiskLabels(const std::string& folder);

// The volumes of this process's mount namespace.
std::vector<MountedVolume> ListMountedVolumes();

}  // namespace tsumugi
