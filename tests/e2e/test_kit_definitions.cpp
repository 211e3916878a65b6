// The kit's command line builds a definition archive from a folder of
// numbered texts, and the engine's reader finds each entry's commands in it.
#include <gtest/gtest.h>

#include <string>

#include "common/definition_archive.h"
#include "common/definition_language.h"
#include "kit/kit.h"
#include "support/process.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

TEST(KitDefinitionsProgramTest, NumberedTextsBecomeTheEntriesOfTheArchive) {
  TempGameFolder folder;
  ASSERT_TRUE(kit::WriteFile(folder.File("texts/0.txt"), std::string("%First(1);$")));
  ASSERT_TRUE(kit::WriteFile(folder.File("texts/02.txt"), std::string("題 %Third(3,4);$")));
  ChildProcess kit(TSUMUGI_KIT_BINARY,
                   {"definitions", folder.File("texts"), folder.File("data06.pkd")}, folder.path(),
                   {});
  ASSERT_TRUE(kit.started());
  ASSERT_TRUE(kit.Wait(10000));
  ASSERT_EQ(kit.exitStatus(), 0) << kit.stderrText();

  const kit::Bytes file = kit::ReadFile(folder.File("data06.pkd"));
  const auto first = [&](int32_t entry) {
    ScreenDefinition definition;
    OpenScreenDefinitionBytes(file, entry, definition);
    DefinitionCommand command;
    if (NextDefinitionCommand(definition, 20, command) != DefinitionStep::Command)
      return std::string();
    return std::string(command.Name()) + ":" + std::to_string(command.args[0]) + "," +
           std::to_string(command.args[1]);
  };
  EXPECT_EQ(first(0), "First:1,0");
  EXPECT_EQ(first(1), "Third:3,4");  // entry 1 has no text of its own
  EXPECT_EQ(first(2), "Third:3,4");
  EXPECT_EQ(first(3), "");

  // A text not named by a number is refused.
  ASSERT_TRUE(kit::WriteFile(folder.File("texts/menu.txt"), std::string("%X(1);$")));
  ChildProcess refused(TSUMUGI_KIT_BINARY,
                       {"definitions", folder.File("texts"), folder.File("other.pkd")},
                       folder.path(), {});
  ASSERT_TRUE(refused.Wait(10000));
  EXPECT_EQ(refused.exitStatus(), 1);
}

}  // namespace
}  // namespace tsumugi::test
