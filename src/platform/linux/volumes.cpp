/*
 * Builds the list of mounted volumes from the kernel's mount table and the udev label links.
 * ListMountedVolumes reads both sources, and ParseMountInfo splits each line, undoes its escapes,
 * classifies the file system and looks up a label by device path or number. Labels stay UTF-8
 * until they are copied into a volume, where they become CP932. The parsing helpers keep no state
 * between calls.
 */
#include "platform/linux/volumes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/text.h"

namespace tsumugi {
namespace {

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// The fields are views into the line, so its text must outlive them. Runs of spaces count as one
// separator, so no field is empty.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    if (pos >= line.size()) break;
    size_t end = line.find(' ', pos);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(pos, end - pos));
    pos = end;
  }
  return fields;
}

bool ParseDeviceNumber(std::string_view field, uint32_t& major, uint32_t& minor) {
  const size_t colon = field.find(':');
  if (colon == std::string_view::npos) return false;
  const char* begin = field.data();
  const char* mid = begin + colon;
  const char* end = begin + field.size();
  // Both halves must be used up entirely: "8:1" passes, "8:" and "8:1x" fail. A failure can still
  // leave major set, so callers must check the result first.
  const auto high = std::from_chars(begin, mid, major);
  const auto low = std::from_chars(mid + 1, end, minor);
  return high.ec == std::errc() && high.ptr == mid && low.ec == std::errc() && low.ptr == end;
}

const DiskLabel* FindLabel(const std::vector<DiskLabel>& labels, const std::string& source,
                           bool hasNumber, uint32_t major, uint32_t minor) {
  // The path is tried against all labels before any number is compared, so an exact source name
  // wins. A label without a number can match only here.
  for (const DiskLabel& label : labels)
    if (!source.empty() && label.devicePath == source) return &label;
  if (!hasNumber || major == 0) return nullptr;  // major 0: no real block device
  for (const DiskLabel& label : labels)
    if (label.major && label.minor && *label.major == major && *label.minor == minor)
      return &label;
  return nullptr;
}

}  // namespace

std::string UnescapeMountField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
        IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
      // For "\040" this gives 0 * 64 + 4 * 8 + 0 = 32, a space. "\777" would be 511, more than a
      // byte, so its characters are kept as they stand.
      const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      if (value <= 0xff) {
        out.push_back(static_cast<char>(value));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::string UnescapeLabelName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
      // "\x20" gives 2 * 16 + 0 = 32, a space. If either digit is not hexadecimal, the backslash
      // is copied and scanning goes on with the next character.
      const int high = HexValue(name[i + 2]);
      const int low = HexValue(name[i + 3]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 3;
        continue;
      }
    }
    out.push_back(name[i]);
  }
  return out;
}

std::string NormaliseLinkTarget(const std::string& folder, const std::string& target) {
  // "/dev/disk/by-label" with "../../sda1" gives "/dev/sda1". Only the text is worked on, so
  // further links inside the path are not followed.
  const std::string joined = (!target.empty() && target[0] == '/') ? target : folder + "/" + target;
  std::vector<std::string> parts;
  std::stringstream stream(joined);
  std::string part;
  while (std::getline(stream, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // A ".." at the root has nothing to remove and is dropped.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

// Names must match exactly, including case; one in neither list, such as "tmpfs", gives Other.
VolumeType VolumeTypeOfFileSystem(std::string_view fileSystem) {
  static constexpr std::string_view kOptical[] = {"iso9660", "udf"};
  static constexpr std::string_view kDisk[] = {
      "ext2", "ext3",  "ext4",    "xfs",     "btrfs", "vfat", "msdos", "exfat",    "ntfs",
      "ntfs3", "f2fs", "jfs",     "reiserfs", "zfs",  "hfs",  "hfsplus", "nilfs2", "bcachefs"};
  for (std::string_view name : kOptical)
    if (fileSystem == name) return VolumeType::Optical;
  for (std::string_view name : kDisk)
    if (fileSystem == name) return VolumeType::Fixed;
  return VolumeType::Other;
}

std::vector<MountedVolume> ParseMountInfo(std::string_view mountInfo,
                                          const std::vector<DiskLabel>& labels) {
  std::vector<MountedVolume> volumes;
  size_t pos = 0;
  while (pos < mountInfo.size()) {
    size_t end = mountInfo.find('\n', pos);
    if (end == std::string_view::npos) end = mountInfo.size();
    const std::string_view line = mountInfo.substr(pos, end - pos);
    // Moved on before the checks below, so that a skipped line cannot be read again forever.
    pos = end + 1;

    // id parent major:minor root mountpoint options [optional...] - type source superoptions
    const std::vector<std::string_view> fields = SplitFields(line);
    // Fields 0 to 5 are fixed, and the optional ones run up to "-". With one optional field the
    // "-" is at 7, the type at 8 and the source at 9; with none it is at 6.
    size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-") ++separator;
    if (fields.size() < 6 || separator + 2 >= fields.size()) continue;

    uint32_t major = 0;
    uint32_t minor = 0;
    const bool hasNumber = ParseDeviceNumber(fields[2], major, minor);
    std::string mountPoint = UnescapeMountField(fields[4]);
    if (mountPoint.empty() || mountPoint[0] != '/') continue;
    // "/mnt/cd" becomes "/mnt/cd/" while "/" stays as it is. The search for an earlier mount below
    // compares roots in this form.
    if (mountPoint.back() != '/') mountPoint.push_back('/');
    const std::string fileSystem = UnescapeMountField(fields[separator + 1]);
    const std::string source = UnescapeMountField(fields[separator + 2]);

    MountedVolume volume;
    volume.root = mountPoint;
    volume.type = VolumeTypeOfFileSystem(fileSystem);
    if (const DiskLabel* label = FindLabel(labels, source, hasNumber, major, minor)) {
      volume.label = IsAscii(label->label) ? label->label : Utf8ToCp932(label->label);
    }
    // A later mount on the same point hides the earlier one.
    for (auto it = volumes.begin(); it != volumes.end(); ++it) {
      if (it->root == volume.root) {
        // Erasing invalidates the iterator, so the loop must stop here. One removal is enough,
        // because this search precedes each push and roots stay unique.
        volumes.erase(it);
        break;
      }
    }
    volumes.push_back(std::move(volume));
  }
  return volumes;
}

std::vector<DiskLabel> ReadDiskLabels(const std::string& folder) {
  std::vector<DiskLabel> labels;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return labels;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string linkPath = folder + "/" + name;
    char target[4096];
    const ssize_t n = ::readlink(linkPath.c_str(), target, sizeof target - 1);
    // An entry that is not a symbolic link makes readlink fail and is skipped. readlink adds no
    // terminating NUL, so n gives the length of the target.
    if (n <= 0) continue;
    DiskLabel label;
    label.label = UnescapeLabelName(name);
    label.devicePath = NormaliseLinkTarget(folder, std::string(target, static_cast<size_t>(n)));
    struct stat st {};
    // stat follows the link, so st_rdev is the number of the device itself. If this fails, the
    // label is kept and can still match by path.
    if (::stat(linkPath.c_str(), &st) == 0 && S_ISBLK(st.st_mode)) {
      label.major = ::major(st.st_rdev);
      label.minor = ::minor(st.st_rdev);
    }
    labels.push_back(std::move(label));
  }
  ::closedir(dir);
  return labels;
}

std::vector<MountedVolume> ListMountedVolumes() {
  std::ifstream file("/proc/self/mountinfo", std::ios::binary);
  if (!file) return {};
  std::stringstream text;
  text << file.rdbuf();
  // The temporary text lives until the call returns, which the views used in parsing need; the
  // volumes returned own their strings.
  return ParseMountInfo(text.str(), ReadDiskLabels("/dev/disk/by-label"));
}

}  // namespace tsumugi
