// Loading the two scenario archives: the scramble, the index checks and the
// two codes of a missing archive.
#include <sys/stat.h>

#include <filesystem>

#include "common/loop_flags.h"
#include "common/missing_file.h"
#include "common/script_scramble.h"
#include "common/texts.h"
#include "script_archive_fixture.h"

namespace tsumugi {
namespace {

using test::ScriptArchiveTest;

// Each byte is XORed with the complement of its position's low byte. At position 0 that is 0x41 ^
// 0xFF = 0xBE, at 1 it is 0x41 ^ 0xFE = 0xBF, and at 255 the mask is 0, so the byte is stored
// unchanged.
TEST(ScriptScrambleBytes, StoresTheComplementOfThePositionsLowByte) {
  struct Case {
    size_t position;
    uint8_t stored;
  };
  // 300 bytes reach past position 255, so position 256 can show the mask starting over.
  const kit::Bytes scrambled = kit::Scramble(kit::Bytes(300, 0x41));
  for (const Case& c : {Case{0, 0xBE}, Case{256, 0xBE}, Case{255, 0x41}, Case{1, 0xBF}}) {
    EXPECT_EQ(scrambled[c.position], c.stored) << c.position;
    // The same XOR undoes itself, so one function serves both directions.
    EXPECT_EQ(ScriptScrambleByte(c.position, c.stored), 0x41) << c.position;
  }
}

// After loading, ScriptPointer is at offset 0, which is the index and not the text of script 0, so
// a jump has to come before a script is read.
TEST_F(ScriptArchiveTest, LoadsBothAndStartsAtTheSystemArchivesFirstByte) {
  Load({"%SetFlag(1);", "sys one"}, {"%Story(0);", "故事"});
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_FALSE(IsStoryArchiveSelected());
  EXPECT_EQ(StoryArchiveSelected, 0);
  EXPECT_EQ(ScriptPointer, 0u);
  EXPECT_EQ(ScriptEntryCount(), 2);
  // The whole file is kept with the scramble undone, index included.
  const kit::Bytes plain = kit::BuildPlainScriptArchive({"%SetFlag(1);", "sys one"});
  EXPECT_EQ(std::vector<uint8_t>(ScriptArchiveBase().begin(), ScriptArchiveBase().end()), plain);

  ASSERT_TRUE(JumpToScript(1));
  EXPECT_EQ(Rest(), "sys one");
  // The jump above left the pointer inside the system archive. Selecting puts it back to 0, since
  // an offset into one archive means nothing in the other.
  SelectScriptArchive(1);
  EXPECT_TRUE(IsStoryArchiveSelected());
  EXPECT_EQ(ScriptPointer, 0u);
  ASSERT_TRUE(JumpToScript(1));
  EXPECT_EQ(Rest(), kit::ToCp932("故事"));
  SelectScriptArchive(0);
  EXPECT_FALSE(IsStoryArchiveSelected());
}

struct MissingCase {
  const char* name;
  bool systemPresent;
  bool storyPresent;
  // How a missing archive appears in the folder.
  enum Kind { Absent, EmptyFile, Directory } kind;
  // Expected error codes in the order of the message boxes, the system archive before the story
  // archive.
  std::vector<uint32_t> codes;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class ScriptArchiveMissingTest : public ScriptArchiveTest,
                                 public ::testing::WithParamInterface<MissingCase> {};

// An absent file and one of size zero share one code, while an entry that has a size but can't be
// read gets the other.
TEST_P(ScriptArchiveMissingTest, ReportsEachArchiveWithItsCode) {
  const MissingCase& c = GetParam();
  // Both archives are first written whole, then the ones marked as missing are taken away or
  // replaced.
  ASSERT_TRUE(kit::WriteScriptArchives(folder.path(), {"%A();"}, {"%B();"}));
  for (const auto& [present, file] : {std::pair{c.systemPresent, "data02.pkd"},
                                      std::pair{c.storyPresent, "data03.pkd"}}) {
    if (present) continue;
    const std::string path = folder.File(file);
    // The file has to go first, because a directory can't be created under a name that is still
    // taken.
    std::filesystem::remove(path);
    if (c.kind == MissingCase::EmptyFile) {
      ASSERT_TRUE(kit::WriteFile(path, std::string_view()));
    } else if (c.kind == MissingCase::Directory) {
      // A listed entry with a size that cannot be opened as a file.
      std::filesystem::create_directory(path);
      // Some file systems give an empty folder size 0, which would turn this into the empty-file
      // case. The file inside helps to give it a size, and the stat below confirms it.
      ASSERT_TRUE(kit::WriteFile(path + "/inside", std::string_view("x")));
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      ASSERT_GT(st.st_size, 0) << "this file system lists folders with size 0";
    }
  }
  // One missing archive is enough for false, yet the other is still tried: with both missing, two
  // boxes are expected.
  EXPECT_FALSE(LoadScriptArchives());
  EXPECT_NE(QuitFlag.load(), 0);
  ASSERT_EQ(platform.boxes.size(), c.codes.size());
  for (size_t i = 0; i < c.codes.size(); ++i) {
    char text[64];
    std::snprintf(text, sizeof text, kTextErrorCodeFormat, static_cast<unsigned>(c.codes[i]));
    EXPECT_EQ(platform.boxes[i].text, text);
    EXPECT_EQ(platform.boxes[i].caption, kTextFileMissingCaption);
    EXPECT_FALSE(platform.boxes[i].owned);
  }
  // The archive that did load is usable; the system one is current.
  EXPECT_FALSE(IsStoryArchiveSelected());
  // The system archive was written with one script, so the count is 1 when it loaded. Otherwise it
  // is 0 and even script 0 can't be reached.
  EXPECT_EQ(ScriptEntryCount(), c.systemPresent ? 1 : 0);
  EXPECT_EQ(JumpToScript(0), c.systemPresent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptArchiveMissingTest,
    ::testing::Values(
        MissingCase{"SystemNotListed", false, true, MissingCase::Absent,
                    {MissingScriptArchiveEmpty}},
        MissingCase{"StoryNotListed", true, false, MissingCase::Absent,
                    {MissingScriptArchiveEmpty}},
        MissingCase{"BothNotListed", false, false, MissingCase::Absent,
                    {MissingScriptArchiveEmpty, MissingScriptArchiveEmpty}},
        MissingCase{"SystemSizeZero", false, true, MissingCase::EmptyFile,
                    {MissingScriptArchiveEmpty}},
        MissingCase{"StoryListedUnreadable", true, false, MissingCase::Directory,
                    {MissingScriptArchive}},
        MissingCase{"BothListedUnreadable", false, false, MissingCase::Directory,
                    {MissingScriptArchive, MissingScriptArchive}}),
    [](const auto& info) { return std::string(info.param.name); });

// Broken indexes of a listed, readable archive.
struct BrokenIndexCase {
  const char* name;
  size_t at;      // byte of the plain archive to change
  uint8_t value;  // its new value
  // The changed byte is then the last one in the file.
  bool truncateAfter = false;  // cut the file right after that byte
};
void PrintTo(const BrokenIndexCase& c, std::ostream* os) { *os << c.name; }

class ScriptArchiveBrokenIndexTest : public ScriptArchiveTest,
                                     public ::testing::WithParamInterface<BrokenIndexCase> {};

// Every kind of index damage gives the code for an unreadable archive, not the one for an empty or
// absent file. The story archive is intact, so exactly one box appears, and the damaged archive
// offers no entries at all.
TEST_P(ScriptArchiveBrokenIndexTest, IsReportedAsUnreadable) {
  const BrokenIndexCase& c = GetParam();
  const std::vector<std::string> scripts = {"%A(1);", "%B(2);"};
  // The damage is done to the plain bytes and scrambled afterwards, so the loader sees exactly the
  // given value once it has undone the scramble.
  kit::Bytes plain = kit::BuildPlainScriptArchive(scripts);
  plain[c.at] = c.value;
  if (c.truncateAfter) plain.resize(c.at + 1);
  ASSERT_TRUE(kit::WriteFile(folder.File("data02.pkd"), kit::Scramble(plain)));
  ASSERT_TRUE(kit::WriteFile(folder.File("data03.pkd"), kit::BuildScriptArchive({"%C();"})));
  EXPECT_FALSE(LoadScriptArchives());
  ASSERT_EQ(platform.boxes.size(), 1u);
  char text[64];
  std::snprintf(text, sizeof text, kTextErrorCodeFormat, static_cast<unsigned>(MissingScriptArchive));
  EXPECT_EQ(platform.boxes[0].text, text);
  EXPECT_EQ(ScriptEntryCount(), 0);
  EXPECT_FALSE(JumpToScript(0));
}

// Two scripts take index entries 0 and 1, so the digits at 2 belong to the terminator. Digits run
// from +0 to +7, and +7 is the last. 'A' is refused although it is a hex digit, so lower case is
// required, and 'g' is the first letter past the hex range.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptArchiveBrokenIndexTest,
    ::testing::Values(
        // The terminator's last digit spoilt and the texts cut: no terminator.
        BrokenIndexCase{"NoTerminator", kit::ArchiveDigitsAt(2) + 7, '0', true},
        BrokenIndexCase{"UpperCaseDigit", kit::ArchiveDigitsAt(1) + 7, 'A'},
        BrokenIndexCase{"NotADigit", kit::ArchiveDigitsAt(0) + 3, 'g'},
        // Entry 1 pointing at 0x96, past the 12 text bytes.
        BrokenIndexCase{"OffsetBeyondTheFile", kit::ArchiveDigitsAt(1) + 6, '9'}),
    [](const auto& info) { return std::string(info.param.name); });

// The last script has no text, so its offset equals the archive's size. That is still accepted and
// the jump succeeds, unlike an offset past the end, which makes the whole archive unreadable.
TEST_F(ScriptArchiveTest, AnOffsetAtTheVeryEndIsAnEmptyScript) {
  Load({"%A();", ""}, {"%B();"});
  ASSERT_TRUE(JumpToScript(1));
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
}

TEST_F(ScriptArchiveTest, FreeEmptiesBothArchives) {
  Load({"%A();"}, {"%B();"});
  // Moves ScriptPointer off 0 first, so that the 0 expected after the free shows a real reset.
  ASSERT_TRUE(JumpToScript(0));
  FreeScriptArchives();
  EXPECT_TRUE(ScriptArchiveBase().empty());
  EXPECT_TRUE(SystemScriptArchive().empty());
  EXPECT_TRUE(StoryScriptArchive().empty());
  EXPECT_EQ(ScriptPointer, 0u);
  EXPECT_FALSE(JumpToScript(0));
  // With no archive, jumping and skipping both report failure and leave ScriptPointer at 0.
  EXPECT_FALSE(SkipCommands(1));
  EXPECT_EQ(ScriptPointer, 0u);
}

}  // namespace
}  // namespace tsumugi
