// The sample game played by the real program under SDL's dummy video driver
// and disk audio driver, by clicks, from the title's fades through the story
// and the branch its choice leads to, to its end with exit 0, with its
// music, effects and voices in the sound; and once more taking both branches
// through the quick save and quick load of the message window.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "kit/game_folder.h"
#include "kit/kit.h"
#include "kit/sample_game.h"
#include "kit/save.h"
#include "kit/settings.h"
#include "support/disk_audio.h"
#include "support/process.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

// The title's fades take about eight seconds, the story a click a message.
constexpr int kSceneLimitMs = 30000;

// The sample played to its end by clicks: the real program reads a timed
// list of clicks (TSUMUGI_INPUT_SCRIPT) and takes each one through its own
// event pump, window procedure and click road. Every click lies on the
// second line of the text, where the choice shows its second option.
TEST(SampleSceneProgramTest, PlaysToTheEndByClicks) {
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-clicks-e2e");
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const std::string inputScript = folder.File("clicks.txt");
  {
    std::ofstream out(inputScript);
    out << "# a click on the second line of the text every 400 ms\n";
    for (int ms = 500; ms < kSceneLimitMs; ms += 400) out << ms << " click 400 536\n";
  }
  const std::string audio = folder.File("audio.raw");
  auto env = DiskAudioEnv(audio);
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  const auto start = std::chrono::steady_clock::now();
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  // Without the clicks the story would wait at its first message for ever.
  ASSERT_TRUE(child.Wait(kSceneLimitMs + 5000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();
  // The title's fades ran at their speeds rather than being clicked away.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(WithoutDiskDriverNotes(child.stderrText()), "");
  // The music plays through the title and the story, the voices on their
  // speakers' sides.
  const AudioLevels levels = ReadDiskAudio(audio);
  EXPECT_GT(levels.frames, 44100u * 5);
  EXPECT_GT(levels.peak[0], 1000);
  EXPECT_GT(levels.peak[1], 1000);
  EXPECT_GT(levels.loudFrames, levels.frames / 2) << "sound for under half the play";
  // The automatic save at the start of the scene: its own command to resume
  // at (after the eight set-up commands), with the music that plays.
  const kit::Bytes autoSave = kit::ReadFile(folder.File("data/Auto.pkd"));
  ASSERT_EQ(autoSave.size(), kit::kShortSaveFileBytes);
  const kit::SaveFields saved = kit::ReadSave(autoSave);
  EXPECT_EQ(saved.commandCounter, 8);
  EXPECT_EQ(saved.bgmTrack, 2);
  // The flags written at the end know which scene was read: the second
  // option's (story script 2), not the first's.
  const kit::FlagImage flags = kit::ReadFlagPkd(kit::ReadFile(folder.File("data/Flag.pkd")),
                                                kit::KeyOfTitle(kit::ToCp932(game.title)));
  EXPECT_EQ(flags.readText[2 * 1024 + 0], 1) << "the second branch's first message";
  EXPECT_EQ(flags.readText[2 * 1024 + 1], 1) << "the second branch's last message";
  EXPECT_EQ(flags.readText[1 * 1024 + 0], 0) << "the first branch was not taken";
}

// The message window's buttons and the confirmation box, in game pixels.
constexpr int kQuickSaveX = 760, kQuickSaveY = 489;
constexpr int kQuickLoadX = 760, kQuickLoadY = 513;
constexpr int kYesX = 300, kYesY = 317;
// The title menu's first item (はじめから).
constexpr int kStartX = 400, kStartY = 528;
// A click on the text that lies on no option of the choice.
constexpr int kAdvanceX = 400, kAdvanceY = 300;
// The two lines of the choice.
constexpr int kOptionX = 400, kFirstOptionY = 504, kSecondOptionY = 536;

// Both branches in one run: a quick save at the message before the choice,
// the first option and its first message, the quick load through its
// confirmation, then the second option to the end. Every message is shown
// whole at once, so that each click on the text passes exactly one; the
// clicks on the text start once the title menu's item and the fades after it
// (some twelve seconds in all) are surely over.
TEST(SampleSceneProgramTest, TakesBothBranchesThroughAQuickSaveAndLoad) {
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  game.title = kit::UniqueTitle("sample-quick-e2e");
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  const kit::SettingsKeyBytes key = kit::KeyOfTitle(kit::ToCp932(game.title));
  kit::SettingsImage settings;
  settings.musicOn = settings.effectOn = 1;
  settings.musicLevel = settings.effectLevel = 10;
  settings.voiceOn.fill(1);
  settings.voiceLevels.fill(10);
  settings.fontRank = 0;
  ASSERT_TRUE(kit::WriteFile(folder.File("data/System.pkd"), kit::BuildSystemPkd(settings, key)));
  ASSERT_TRUE(kit::WriteFile(folder.File("data/Flag.pkd"), kit::BuildFlagPkd({}, key)));

  struct Click {
    int ms, x, y;
  };
  const Click clicks[] = {
      {4000, kStartX, kStartY},              // the title menu's first item
      {19000, kAdvanceX, kAdvanceY},         // past the first message
      {20000, kQuickSaveX, kQuickSaveY},     // saved at the second
      {21000, kAdvanceX, kAdvanceY},         // the choice
      {22000, kOptionX, kFirstOptionY},      // the promise
      {23000, kAdvanceX, kAdvanceY},         // its first message read
      {24000, kQuickLoadX, kQuickLoadY},     // load?
      {25000, kYesX, kYesY},                 // yes: the two fades
      {28000, kAdvanceX, kAdvanceY},         // the choice again
      {29000, kOptionX, kSecondOptionY},     // the way home
      {30000, kAdvanceX, kAdvanceY},         // its first message
      {33000, kAdvanceX, kAdvanceY}};        // its last: the end
  const std::string inputScript = folder.File("input.txt");
  {
    std::ofstream out(inputScript);
    // The pointer goes to each place a while before its click, so that the
    // game has polled it there even when its frames come slowly.
    for (const Click& c : clicks)
      out << c.ms - 400 << " move " << c.x << " " << c.y << "\n"
          << c.ms << " click " << c.x << " " << c.y << "\n";
  }
  auto env = DummyDriverEnv();
  env.emplace_back("TSUMUGI_INPUT_SCRIPT", inputScript);
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), env);
  ASSERT_TRUE(child.started());
  // The last click comes at 33 s; a slow build may take a while longer.
  ASSERT_TRUE(child.Wait(90000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();
  EXPECT_EQ(WithoutDiskDriverNotes(child.stderrText()), "");

  // The quick save holds the message before the choice (text mode, the
  // opening scene), and the settings remember that it exists.
  const kit::Bytes quick = kit::ReadFile(folder.File("data/save99.pkd"));
  ASSERT_EQ(quick.size(), kit::kShortSaveFileBytes);
  const kit::SaveFields saved = kit::ReadSave(quick);
  EXPECT_EQ(saved.gameMode, 0);
  EXPECT_EQ(saved.scriptNumber, 0);
  EXPECT_EQ(saved.messageIndex, 1);
  EXPECT_EQ(kit::ReadSystemPkd(kit::ReadFile(folder.File("data/System.pkd")), key).quickSaveExists, 1);
  // Both branches were read: the promise's first message before the load,
  // both messages of the way home after it.
  const kit::FlagImage flags = kit::ReadFlagPkd(kit::ReadFile(folder.File("data/Flag.pkd")), key);
  EXPECT_EQ(flags.readText[0 * 1024 + 0], 1) << "the opening's first message";
  EXPECT_EQ(flags.readText[0 * 1024 + 1], 1) << "the message before the choice";
  EXPECT_EQ(flags.readText[1 * 1024 + 0], 1) << "the first branch's first message";
  EXPECT_EQ(flags.readText[1 * 1024 + 1], 0) << "the load came before its second";
  EXPECT_EQ(flags.readText[2 * 1024 + 0], 1) << "the second branch's first message";
  EXPECT_EQ(flags.readText[2 * 1024 + 1], 1) << "the second branch's last message";
}

}  // namespace
}  // namespace tsumugi::test
