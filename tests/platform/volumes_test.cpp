// The mount table and volume labels behind the disc checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "platform/linux/volumes.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

// A mount table as the kernel writes it: optional fields before "-", octal
// escapes in paths, a stacked mount, pseudo file systems.
constexpr std::string_view kMountInfo =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
    "23 22 0:21 / /proc rw,nosuid - proc proc rw\n"
    "24 22 0:5 / /dev rw shared:2 - devtmpfs udev rw,size=8g\n"
    "40 22 11:0 / /media/user/BRENDALO ro,nosuid,nodev shared:30 master:3 - iso9660 /dev/sr0 ro\n"
    "41 22 8:17 / /media/user/My\\040Stick rw - vfat /dev/sdb1 rw\n"
    "42 22 7:0 / /mnt/dvd\\011tab ro - udf /dev/loop0 ro\n"
    "43 22 253:0 / /home rw - xfs /dev/mapper/vg-home rw\n"
    "44 22 0:40 / /tmp rw - tmpfs tmpfs rw\n"
    "45 22 0:41 / /tmp rw - tmpfs tmpfs rw\n"
    "46 22 8:18 / /back\\134slash rw - ext4 /dev/sdb2 rw\n"
    "garbage line\n"
    "47 22 8:19 / relative rw - ext4 /dev/sdb3 rw\n";

// The entries match the table in two ways. Most are found by device path; HOME is found by its
// numbers, 253 and 0, which equal the 253:0 of the /home line although the paths differ. The last
// label is UTF-8 here and must come out as CP932.
std::vector<DiskLabel> Labels() {
  return {
      {"BRENDALO", "/dev/sr0", std::nullopt, std::nullopt},
      {"My Stick", "/dev/sdb1", std::nullopt, std::nullopt},
      {"HOME", "/dev/dm-0", 253u, 0u},  // spelt /dev/mapper/vg-home in the table
      {"ディスク", "/dev/loop0", std::nullopt, std::nullopt},
  };
}

// Twelve lines give nine volumes: the two /tmp mounts count once, and the garbage line and the one
// whose mount point is not absolute are dropped.
TEST(MountInfo, VolumesComeInTableOrderWithTypesAndLabels) {
  const std::vector<MountedVolume> volumes = ParseMountInfo(kMountInfo, Labels());
  struct Expected {
    std::string root;
    std::string label;
    VolumeType type;
  };
  // Roots end in exactly one slash, so a file name can be appended directly, and "/" itself gets
  // no second one.
  const std::vector<Expected> expected = {
      {"/", "", VolumeType::Fixed},
      {"/proc/", "", VolumeType::Other},
      {"/dev/", "", VolumeType::Other},
      {"/media/user/BRENDALO/", "BRENDALO", VolumeType::Optical},
      {"/media/user/My Stick/", "My Stick", VolumeType::Fixed},
      {"/mnt/dvd\ttab/", kit::ToCp932("ディスク"), VolumeType::Optical},
      {"/home/", "HOME", VolumeType::Fixed},
      {"/tmp/", "", VolumeType::Other},  // the later of the two stacked mounts
      {"/back\\slash/", "", VolumeType::Fixed},
  };
  // Stops the test on a wrong count, since the loop below indexes both lists by the expected size.
  ASSERT_EQ(volumes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].root);
    EXPECT_EQ(volumes[i].root, expected[i].root);
    EXPECT_EQ(volumes[i].label, expected[i].label);
    EXPECT_EQ(volumes[i].type, expected[i].type);
  }
}

TEST(MountInfo, TruncatedAndEmptyTablesGiveWhatIsComplete) {
  EXPECT_TRUE(ParseMountInfo("", Labels()).empty());
  // No separator, or nothing after it: the line is skipped.
  EXPECT_TRUE(ParseMountInfo("40 22 11:0 / /media/cd ro shared:30\n", Labels()).empty());
  // The file system type is there but the device after it is not, so the line does not count. The
  // next call adds the device and is accepted, even without a line break at the end.
  EXPECT_TRUE(ParseMountInfo("40 22 11:0 / /media/cd ro - iso9660", Labels()).empty());
  const auto volumes = ParseMountInfo("40 22 11:0 / /media/cd ro - iso9660 /dev/sr0", Labels());
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].label, "BRENDALO");
}

TEST(MountInfo, Unescaping) {
  // The kernel writes a backslash and three octal digits: 040 is 32, a space; 011 a tab; 012 a
  // line break; 134 is 92, the backslash itself.
  EXPECT_EQ(UnescapeMountField("a\\040b\\011c\\012d\\134e"), "a b\tc\nd\\e");
  EXPECT_EQ(UnescapeMountField("end\\04"), "end\\04");  // too short: kept
  // 9 is no octal digit, so the text stays as it is.
  EXPECT_EQ(UnescapeMountField("\\999"), "\\999");
  // Label links use a backslash, x and two hex digits instead. 2f is the slash, which could not
  // appear in a file name unescaped.
  EXPECT_EQ(UnescapeLabelName("My\\x20Disc\\x2f1"), "My Disc/1");
  EXPECT_EQ(UnescapeLabelName("bad\\xZZ\\x2"), "bad\\xZZ\\x2");
  // A relative target counts from the link's folder: two steps up from /dev/disk/by-label is /dev.
  // An absolute target, as below, ignores the folder and only loses its "." parts.
  EXPECT_EQ(NormaliseLinkTarget("/dev/disk/by-label", "../../sr0"), "/dev/sr0");
  EXPECT_EQ(NormaliseLinkTarget("/dev/disk/by-label", "/dev/./sdb1"), "/dev/sdb1");
}

TEST(MountInfo, FileSystemTypes) {
  EXPECT_EQ(VolumeTypeOfFileSystem("iso9660"), VolumeType::Optical);
  EXPECT_EQ(VolumeTypeOfFileSystem("udf"), VolumeType::Optical);
  for (const char* disk : {"ext4", "btrfs", "xfs", "vfat", "exfat", "ntfs3"})
    EXPECT_EQ(VolumeTypeOfFileSystem(disk), VolumeType::Fixed) << disk;
  // Network, memory and layered file systems, and an empty name, are neither a disc nor a fixed
  // disk.
  for (const char* other : {"tmpfs", "proc", "overlay", "nfs", "fuse.sshfs", ""})
    EXPECT_EQ(VolumeTypeOfFileSystem(other), VolumeType::Other) << other;
}

TEST(DiskLabels, ReadsLinkNamesAndTheirTargets) {
  test::TempGameFolder folder;
  const std::string byLabel = folder.File("dev/disk/by-label");
  std::filesystem::create_directories(byLabel);
  // The links point at files that do not exist, so the names and targets have to be read from the
  // links themselves without opening what they lead to.
  ASSERT_EQ(::symlink("../../sr0", (byLabel + "/BRENDALO").c_str()), 0);
  ASSERT_EQ(::symlink("../../sdb1", (byLabel + "/My\\x20Stick").c_str()), 0);
  std::vector<DiskLabel> labels = ReadDiskLabels(byLabel);
  // A folder is listed in no particular order, so the labels are sorted before they are checked by
  // index.
  std::sort(labels.begin(), labels.end(),
            [](const DiskLabel& a, const DiskLabel& b) { return a.label < b.label; });
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].label, "BRENDALO");
  EXPECT_EQ(labels[0].devicePath, folder.File("dev/sr0"));
  EXPECT_FALSE(labels[0].major.has_value());  // the target is no device
  EXPECT_EQ(labels[1].label, "My Stick");
  EXPECT_EQ(labels[1].devicePath, folder.File("dev/sdb1"));
  EXPECT_TRUE(ReadDiskLabels(folder.File("missing")).empty());
}

TEST(DiskLabels, TheRealTableHasTheRootFolder) {
  // This reads the running system's own table. Only the root is checked, because the other mounts
  // differ from machine to machine.
  const std::vector<MountedVolume> volumes = ListMountedVolumes();
  bool root = false;
  for (const MountedVolume& v : volumes) root = root || v.root == "/";
  EXPECT_TRUE(root);
}

}  // namespace
}  // namespace tsumugi
