// The real program asked to close: the window manager's close request opens
// the quit question, and a click on its yes button ends the program with
// exit 0. Without the click the game would wait at its click waits for ever.
#include <gtest/gtest.h>

#include <fstream>

#include "kit/game_folder.h"
#include "support/process.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

TEST(ConfirmBoxProgramTest, YesToTheCloseRequestEndsTheProgram) {
  TempGameFolder folder;
  kit::GameSpec game;
  game.title = kit::UniqueTitle("confirm-e2e");
  game.systemScripts = {"%MoveAll(1);%MoveAll(1);%MoveAll(1);%MoveAll(1);"};
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("input.txt");
  {
    std::ofstream out(inputScript);
    out << "500 close\n";
    out << "900 move 300 317\n";
    out << "1300 click 300 317\n";
  }
  auto env = DummyDriverEnv();
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(15000)) << "still running: " << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();
}

}  // namespace
}  // namespace tsumugi::test
