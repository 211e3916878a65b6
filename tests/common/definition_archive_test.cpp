// The definition archive as the kit writes it: each entry opens on its own
// text, a broken index or offset opens as an empty script, and a missing
// archive is reported by its code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/definition_archive.h"
#include "common/definition_language.h"
#include "common/loop_flags.h"
#include "kit/archive.h"
#include "kit/definition_archive.h"
#include "kit/kit.h"
#include "kit/script_archive.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

const std::vector<std::string> kTexts = {"%Zero(0);$", "%One(1);$", "", "%Three(3);$"};

// The name of the first command of `entry` in the archive, "" when its
// script is empty.
std::string FirstName(const kit::Bytes& file, int32_t entry) {
  ScreenDefinition definition;
  OpenScreenDefinitionBytes(file, entry, definition);
  DefinitionCommand command;
  if (NextDefinitionCommand(definition, 20, command) != DefinitionStep::Command) return "";
  return std::string(command.Name());
}

TEST(DefinitionArchiveTest, EachEntryOpensOnItsOwnText) {
  const kit::Bytes file = kit::BuildDefinitionArchive(kTexts);
  EXPECT_EQ(FirstName(file, 0), "Zero");
  EXPECT_EQ(FirstName(file, 1), "One");
  // An empty entry runs on into the next one: only its own end mark ends it.
  EXPECT_EQ(FirstName(file, 2), "Three");
  EXPECT_EQ(FirstName(file, 3), "Three");
}

TEST(DefinitionArchiveTest, BrokenIndexesAndOffsetsOpenAsEmptyScripts) {
  const kit::Bytes plain = kit::BuildPlainDefinitionArchive(kTexts);
  const auto spoiled = [&](size_t entry, const char* digits) {
    kit::Bytes b = plain;
    std::memcpy(b.data() + kit::ArchiveDigitsAt(entry), digits, 8);
    return kit::Scramble(b);
  };
  const kit::Bytes file = kit::Scramble(plain);
  struct Case {
    const char* name;
    kit::Bytes file;
    int32_t entry;
  } cases[] = {
      {"beyond the index", file, 4},
      {"far beyond the index", file, 1 << 30},
      {"a negative entry", file, -1},
      {"an offset past the file", spoiled(1, "00100000"), 1},
      {"a negative offset", spoiled(1, "80000000"), 1},
      {"no terminator", spoiled(4, "00000000"), 0},
      {"an empty file", kit::Bytes{}, 0},
      {"a file shorter than an entry", kit::Bytes(plain.begin(), plain.begin() + 10), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenDefinition definition;
    OpenScreenDefinitionBytes(c.file, c.entry, definition);
    EXPECT_TRUE(definition.AtEnd());
    DefinitionCommand command;
    EXPECT_EQ(NextDefinitionCommand(definition, 20, command), DefinitionStep::End);
  }
}

TEST(DefinitionArchiveTest, UpperCaseDigitsFindAWrongEntry) {
  // Entry 0 is 10 bytes long, so entry 1 lies at offset 0000000a; written
  // as 0000000A the digit reads as 17 and the text is entered 7 bytes late.
  const std::vector<std::string> texts = {"%Zero(0);$", "%One(1);%Two(2);$"};
  kit::Bytes plain = kit::BuildPlainDefinitionArchive(texts);
  std::memcpy(plain.data() + kit::ArchiveDigitsAt(1), "0000000A", 8);
  EXPECT_EQ(FirstName(kit::Scramble(plain), 1), "Two");
  const uint8_t upper[8] = {'0', '0', '0', '0', '0', '0', '0', 'A'};
  EXPECT_EQ(DecodeDefinitionOffset(upper), 17);
  const uint8_t lower[8] = {'7', 'f', 'f', 'f', 'f', 'f', 'f', 'f'};
  EXPECT_EQ(DecodeDefinitionOffset(lower), INT32_MAX);
}

class DefinitionArchiveFileTest : public test::HeadlessTest {};

TEST_F(DefinitionArchiveFileTest, TheArchiveIsReadFromTheGameFolder) {
  ASSERT_TRUE(kit::WriteFile(folder.File("DATA06.PKD"), kit::BuildDefinitionArchive(kTexts)));
  ScreenDefinition definition;
  ASSERT_TRUE(OpenScreenDefinition(1, definition));
  DefinitionCommand command;
  ASSERT_EQ(NextDefinitionCommand(definition, 20, command), DefinitionStep::Command);
  EXPECT_EQ(command.Name(), "One");
  EXPECT_EQ(NextDefinitionCommand(definition, 20, command), DefinitionStep::End);
  CloseScreenDefinition(definition);
  EXPECT_TRUE(definition.buffer.empty());
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(DefinitionArchiveFileTest, AMissingArchiveIsReportedOrLeftToTheCaller) {
  ScreenDefinition definition;
  EXPECT_FALSE(OpenScreenDefinition(0, definition, MissingDefinitionReport::Silent));
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_FALSE(OpenScreenDefinition(0, definition));
  EXPECT_EQ(QuitFlag.load(), 1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, kit::ToCp932("エラーコード[0x17854606]"));
  EXPECT_EQ(platform.boxes[0].caption, kit::ToCp932("ファイルが存在しません。"));
}

}  // namespace
}  // namespace tsumugi
