// The real program plays the sample's music, an effect and a voice through
// SDL's disk audio driver, and the file it wrote holds them: sound, not
// silence, on both sides.
#include <gtest/gtest.h>

#include <string>

#include "kit/game_folder.h"
#include "kit/sample_game.h"
#include "support/disk_audio.h"
#include "support/process.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

TEST(SampleSoundProgramTest, MusicEffectAndVoiceReachTheAudioDevice) {
  TempGameFolder folder;
  kit::GameSpec game;
  ASSERT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
  ASSERT_FALSE(game.files.empty()) << "the sample has no sounds";
  game.title = kit::UniqueTitle("sample-sound-e2e");
  // The two background fades hold the script about three seconds while the
  // sounds play; then the program ends by itself.
  game.systemScripts = {
      "%SetBGM(1);%SetSE(2,0);%SetCVEx(1,0,1);%SetBackGround(0,1);%ChangeBackGround(0,1,0);"
      "%Game_END(1);"};
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));

  const std::string output = folder.File("audio.raw");
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), DiskAudioEnv(output));
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(30000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();
  EXPECT_EQ(WithoutDiskDriverNotes(child.stderrText()), "");

  const AudioLevels levels = ReadDiskAudio(output);
  ASSERT_GE(levels.frames, 44100u) << "less than a second of audio";
  EXPECT_GT(levels.peak[0], 1000);
  EXPECT_GT(levels.peak[1], 1000);
  EXPECT_GT(levels.loudFrames, 44100u / 2) << "under half a second of sound";
}

}  // namespace
}  // namespace tsumugi::test
