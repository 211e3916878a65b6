// Game paths resolved without regard to case, and atomic writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "platform/files.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

namespace fs = std::filesystem;

// Checks how game paths, spelled with either slash, any case and CP932 bytes, are matched to real
// files, and how a file is replaced as a whole. The table of cases is run with one fresh folder
// per row, and game paths are relative, so each row depends on the process's current folder. The
// later tests make real files with the kit, go through the game-path functions with another
// spelling, then read the disk back directly. Folder listings prove that no temporary or second,
// differently spelled file is left behind.
struct PathCase {
  const char* what;
  std::vector<std::string> files;  // real files made first (UTF-8 names)
  std::string gamePath;            // as the game spells it (CP932)
  std::string expected;
};

std::vector<PathCase> PathCases() {
  // In CP932 the second bytes of セ and ブ are 5A and 75, the codes of ASCII letters. Folding case
  // byte by byte would turn them into other characters, so this folder name tests that double-byte
  // characters are kept whole.
  const std::string saveFolderCp932 = kit::ToCp932("セーブ");
  return {
      {"every component in another case", {"Data/System.PKD"}, "data\\system.pkd", "Data/System.PKD"},
      {"forward slashes too", {"Snd/Data00.pkd"}, "snd/DATA00.PKD", "Snd/Data00.pkd"},
      {"exact spelling wins over another case",
       {"data/save.pkd", "data/SAVE.pkd"},
       "data\\SAVE.pkd",
       "data/SAVE.pkd"},
      {"exact spelling wins, other order", {"data/SAVE.pkd", "data/save.pkd"}, "data\\save.pkd", "data/save.pkd"},
      {"a new file goes into the folder whose spelling exists", {"Data/x"}, "DATA\\new.pkd", "Data/new.pkd"},
      {"a missing folder keeps its spelling", {}, "NoFolder\\file.pkd", "NoFolder/file.pkd"},
      {"a CP932 folder name", {"セーブ/a.txt"}, saveFolderCp932 + "\\A.TXT", "セーブ/a.txt"},
  };
}

class GamePaths : public ::testing::Test {
 protected:
  test::TempGameFolder folder;
};

TEST_F(GamePaths, ResolvesComponentByComponentWithoutRegardToCase) {
  int index = 0;
  for (const PathCase& c : PathCases()) {
    SCOPED_TRACE(c.what);
    // Each case in a game folder of its own.
    const std::string game = folder.File("case" + std::to_string(index++));
    // Made explicitly because the missing-folder case lists no files, so nothing else would create
    // its folder.
    fs::create_directory(game);
    for (const std::string& file : c.files) ASSERT_TRUE(kit::WriteFile(game + "/" + file, file));
    ASSERT_TRUE(ChangeCurrentFolder(game));
    EXPECT_EQ(ResolveGamePath(c.gamePath), c.expected);
    // The current folder belongs to the whole process, so it is put back before the next case.
    ASSERT_TRUE(ChangeCurrentFolder(folder.path()));
  }
}

TEST_F(GamePaths, FilesAreOpenedThroughTheResolvedPath) {
  ASSERT_TRUE(kit::WriteFile(folder.File("Data/Flag.pkd"), std::string_view("flags")));
  const auto bytes = ReadGameFile("data\\FLAG.PKD");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "flags");
  EXPECT_EQ(GameFileSize("DATA\\flag.pkd"), 5u);
  // A folder of that name is not a file.
  EXPECT_EQ(OpenGameFile("data", "rb"), nullptr);
  // The name does resolve, to the folder Data made above, so this differs from the missing file
  // below.
  EXPECT_FALSE(GameFileSize("data").has_value());
  EXPECT_FALSE(ReadGameFile("data\\missing.pkd").has_value());
}

std::vector<std::string> Listing(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
  // Directory iteration has no set order; sorting makes the comparison with a literal list stable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(GamePaths, AtomicWriteReplacesTheFileWhole) {
  ASSERT_TRUE(kit::WriteFile(folder.File("Data/System.pkd"), std::string_view("old settings, longer")));
  // Shorter than the 20 bytes it replaces, so a leftover tail would show, and with a zero inside,
  // so a length taken as for a C string would too.
  const std::vector<uint8_t> bytes = {1, 2, 3, 0, 5};
  ASSERT_TRUE(WriteGameFileAtomic("data\\system.pkd", bytes));
  EXPECT_EQ(kit::ReadFile(folder.File("Data/System.pkd")), bytes);
  EXPECT_EQ(Listing(folder.File("Data")), std::vector<std::string>{"System.pkd"});
}

TEST_F(GamePaths, AtomicWriteCreatesANewFileInTheExistingFolder) {
  fs::create_directory(folder.File("Data"));
  const std::vector<uint8_t> bytes(70000, 0xab);  // more than one write chunk
  ASSERT_TRUE(WriteGameFileAtomic("DATA\\save01.pkd", bytes));
  EXPECT_EQ(kit::ReadFile(folder.File("Data/save01.pkd")), bytes);
  EXPECT_EQ(Listing(folder.File("Data")), std::vector<std::string>{"save01.pkd"});
}

// The user's own permission bits survive a save; a new file gets 0644
// whatever the process's umask.
TEST_F(GamePaths, AtomicWriteKeepsTheReplacedFilesMode) {
  // Under this mask a plainly created file with 0644 would end up as 0600, so the new-file case
  // passes only if the mode is set regardless of the mask.
  const ::mode_t previousMask = ::umask(0077);
  struct ModeCase {
    const char* name;
    ::mode_t before;  // 0: no file yet
    ::mode_t after;
  };
  // The 0444 row works because a rename needs write permission on the folder, not on the file it
  // replaces.
  const ModeCase cases[] = {{"group-readable", 0640, 0640}, {"private", 0600, 0600},
                            {"read-only", 0444, 0444},      {"executable", 0755, 0755},
                            {"new file", 0, 0644}};
  for (const ModeCase& c : cases) {
    const std::string path = folder.File(std::string("data/") + c.name);
    if (c.before != 0) {
      ASSERT_TRUE(kit::WriteFile(path, std::string_view("old")));
      // chmod ignores the umask, so the old file has exactly the mode of the row.
      ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
    } else {
      fs::create_directories(folder.File("data"));
    }
    ASSERT_TRUE(WriteGameFileAtomic(std::string("data\\") + c.name, std::vector<uint8_t>{1, 2}))
        << c.name;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << c.name;
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, c.after) << c.name;
    EXPECT_EQ(kit::ReadFile(path), (std::vector<uint8_t>{1, 2})) << c.name;
  }
  ::umask(previousMask);
}

TEST_F(GamePaths, FailedAtomicWriteLeavesEverythingAsItWas) {
  // The target name is taken by a folder: the rename fails.
  ASSERT_TRUE(kit::WriteFile(folder.File("data/Auto.pkd/inside.txt"), std::string_view("keep")));
  const std::vector<uint8_t> bytes = {9, 9, 9};
  EXPECT_FALSE(WriteGameFileAtomic("data\\auto.pkd", bytes));
  EXPECT_TRUE(fs::is_directory(folder.File("data/Auto.pkd")));
  EXPECT_EQ(kit::ReadFile(folder.File("data/Auto.pkd/inside.txt")),
            (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  // The failed attempt must also clean up its temporary file.
  EXPECT_EQ(Listing(folder.File("data")), std::vector<std::string>{"Auto.pkd"});

  // No folder to put the file in.
  EXPECT_FALSE(WriteGameFileAtomic("nofolder\\save.pkd", bytes));
  EXPECT_FALSE(fs::exists(folder.File("nofolder")));
}

}  // namespace
}  // namespace tsumugi
