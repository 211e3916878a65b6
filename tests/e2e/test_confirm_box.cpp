// The real program asked to close: the window manager's close request opens
// the quit question, and a click on its yes button ends the program with
// exit 0. Without the click the game would wait at its click waits for ever;
// a script cut inside a command leaves it idle, and the question still works.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kit/game_folder.h"
#include "kit/script_archive.h"
#include "support/process.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

// Starts the game of the folder, which is asked to close and answers yes.
std::unique_ptr<ChildProcess> RunAnsweringTheCloseRequest(const TempGameFolder& folder) {
  const std::string inputScript = folder.File("input.txt");
  {
    std::ofstream out(inputScript);
    out << "500 close\n";
    out << "900 move 300 317\n";
    out << "1300 click 300 317\n";
  }
  auto env = DummyDriverEnv();
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  return std::make_unique<ChildProcess>(TSUMUGI_BINARY, std::vector<std::string>{},
                                        folder.path(), env);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ConfirmBoxProgramTest, YesToTheCloseRequestEndsTheProgram) {
  TempGameFolder folder;
  kit::GameSpec game;
  game.title = kit::UniqueTitle("confirm-e2e");
  game.systemScripts = {"%MoveAll(1);%MoveAll(1);%MoveAll(1);%MoveAll(1);"};
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const auto child = RunAnsweringTheCloseRequest(folder);
  ASSERT_TRUE(child->started());
  ASSERT_TRUE(child->Wait(15000)) << "still running: " << child->stderrText();
  EXPECT_EQ(child->exitStatus(), 0) << child->stderrText();
}

TEST(ConfirmBoxProgramTest, ACutScriptIsReportedOnceAndTheProgramStillQuits) {
  TempGameFolder folder;
  kit::GameSpec game;
  game.title = kit::UniqueTitle("script-end-e2e");
  game.systemScripts = {"%SetFlag(1);%SetFlag(2"};
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const kit::Bytes plain = kit::BuildPlainScriptArchive(game.systemScripts);
  const size_t offset = std::string(plain.begin(), plain.end()).rfind("%SetFlag(2");
  char line[160];
  std::snprintf(line, sizeof line,
                "tsumugi: script 0 ran off its end at offset 0x%zx of data02.pkd (the archive "
                "ends inside a command)\n",
                offset);

  const auto child = RunAnsweringTheCloseRequest(folder);
  ASSERT_TRUE(child->started());
  ASSERT_TRUE(child->Wait(15000)) << "still running: " << child->stderrText();
  EXPECT_EQ(child->exitStatus(), 0) << child->stderrText();
  EXPECT_EQ(Count(child->stderrText(), line), 1u) << child->stderrText();
  EXPECT_EQ(Count(child->stderrText(), "ran off its end"), 1u) << child->stderrText();
}

}  // namespace
}  // namespace tsumugi::test
