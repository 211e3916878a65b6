// The sound lines of a temp movie: streamed lines from an Ogg archive under
// snd\ and direct lines from a raw-PCM archive, the variant picked at each
// start, the restart by the poll, and the volumes of the settings at a
// start, on the options screen's return and on a resume.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kit/sound.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "media/sound_lines.h"
#include "state/settings.h"
#include "support/temp_game_folder.h"
#include "system/user_settings.h"

namespace tsumugi::test {
namespace {

// Variant k of either archive lasts 1000 + 100 k frames: its buffer tells
// which one plays.
constexpr int kVariants = 3;
constexpr size_t VariantFrames(int k) { return 1000 + 100 * static_cast<size_t>(k); }

// Streamed() and Direct() fill a line's variants, StartSoundLine() picks one, and VariantIn()
// tells from the buffer's size which it was. The line table is global, so each test begins and
// ends with it emptied.
class SoundLinesTest : public HeadlessTest {
 protected:
  SoundLinesTest() {
    std::vector<kit::OggSound> streamed;
    std::vector<kit::Bytes> direct;
    for (int k = 0; k < kVariants; ++k) {
      // Both archives get the same tones, so VariantIn() works for either kind of line.
      const kit::Pcm pcm = kit::SineTone(300.0 + 50 * k, 0.3, VariantFrames(k), 1);
      streamed.push_back(kit::MakeOggSound(pcm, 1));
      direct.push_back(kit::PcmBytes(pcm));
    }
    EXPECT_TRUE(
        kit::WriteFile(folder.File("snd/ambient.pkd"), kit::BuildOggSoundArchive(streamed)));
    EXPECT_TRUE(kit::WriteFile(folder.File("rain.pkd"), kit::BuildPcmSoundArchive(direct)));
    UserSettings = StartupDefaultSettings();
    // The levels differ, so a line's volume tells which setting it follows: on the voices' scale
    // music gives -1600, effects -600, voice 0 -1200 and voice 1 -200.
    UserSettings.MusicLevel = 4;
    UserSettings.EffectLevel = 14;
    UserSettings.VoiceLevel[0] = 8;
    UserSettings.VoiceLevel[1] = 18;
  }
  void SetUp() override {
    ASSERT_TRUE(InitAudio());
    ClearSoundLines();
  }
  void TearDown() override {
    // Lets go of the lines' buffers before the device is shut down; the global table would hold
    // them past it.
    for (int line = 0; line < kSoundLineCount; ++line) StopSoundLine(line);
    ShutdownAudio();
  }

  static const SoundBufferRef& Buffer(int line) {
    return SoundLines[static_cast<size_t>(line)].buffer;
  }
  // The variant a line's buffer holds; -1 without one.
  static int VariantIn(int line) {
    const SoundBufferRef& b = Buffer(line);
    if (!b) return -1;
    // Accepts a size with or without the 16 spare bytes. The ranges 2000 to 2016, 2200 to 2216 and
    // 2400 to 2416 do not overlap, so at most one variant fits; -2 marks a size that belongs to
    // none.
    for (int k = 0; k < kVariants; ++k)
      if (b->Size() >= VariantFrames(k) * 2 && b->Size() <= VariantFrames(k) * 2 + 16) return k;
    return -2;
  }
  // Entry k goes into slot k of the line. The last argument of the call chooses streamed (0) or
  // direct (1).
  static void Streamed(int line, int variants, int playOnce = 1) {
    for (int k = 0; k < variants; ++k) AddSoundLineVariant(k, playOnce, line, k, "ambient.pkd", 0);
  }
  static void Direct(int line, int variants, int playOnce) {
    for (int k = 0; k < variants; ++k) AddSoundLineVariant(k, playOnce, line, k, "rain.pkd", 1);
  }
  // Plays the output for as long as the longest variant lasts, and more.
  void PlayPastTheEnd() { platform.PullAudio(static_cast<int>(VariantFrames(kVariants)) + 500); }
};

TEST_F(SoundLinesTest, AStreamedLineStartsAtTheVolumeOfItsKindOfSound) {
  UserSettings.VoiceOn[1] = 0;
  struct Case {
    int line;
    int32_t volume;
  };
  // The streamed lines use the voices' scale: 100 mB a step.
  const Case cases[] = {{0, -600}, {1, -1600}, {2, -600}, {3, -1200}, {4, MuteVolume}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Streamed(c.line, 1);
    ASSERT_TRUE(StartSoundLine(c.line));
    ASSERT_TRUE(Buffer(c.line));
    EXPECT_EQ(Buffer(c.line)->Volume(), c.volume);
    EXPECT_TRUE(Buffer(c.line)->IsPlaying());
    EXPECT_EQ(SoundLines[static_cast<size_t>(c.line)].variantCount, 0) << "one variant, once";
  }
  // Gives the line a variant again, so that the refusal below comes from its buffer and not from
  // having nothing to play.
  Streamed(0, 1);
  const SoundBufferRef playing = Buffer(0);
  EXPECT_FALSE(StartSoundLine(0)) << "a line that still has its buffer";
  EXPECT_EQ(Buffer(0), playing);
}

// Two variants are not used up by being started, unlike a single one that plays once, so all
// twelve rounds find something to play.
TEST_F(SoundLinesTest, TwoVariantsNeverPlayTheSameTwiceInARow) {
  Streamed(2, 2);
  std::set<int> seen;
  // No variant has this number, so the first round may pick either.
  int last = -1;
  for (int round = 0; round < 12; ++round) {
    ASSERT_TRUE(StartSoundLine(2));
    const int k = VariantIn(2);
    ASSERT_GE(k, 0);
    EXPECT_NE(k, last) << "round " << round;
    seen.insert(k);
    last = k;
    // Needed in each round, as a line that still has its buffer refuses to start.
    StopSoundLine(2);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SoundLinesTest, ThePollRestartsAnEndedLineUntilItsVariantsRunOut) {
  Streamed(0, 2);
  Streamed(3, 1);
  ASSERT_TRUE(StartSoundLine(0));
  ASSERT_TRUE(StartSoundLine(3));
  const int first = VariantIn(0);
  // Runs 1300 + 500 = 1800 frames, past the longest variant's 1200, so both lines have ended
  // whichever variant was picked.
  PlayPastTheEnd();
  ASSERT_FALSE(Buffer(0)->IsPlaying());
  PollSoundLines();
  ASSERT_TRUE(Buffer(0)) << "another variant";
  EXPECT_NE(VariantIn(0), first);
  EXPECT_TRUE(Buffer(0)->IsPlaying());
  EXPECT_FALSE(Buffer(3)) << "its one variant has been played";
}

TEST_F(SoundLinesTest, ADirectLineThatLoopsIsLeftPlayingByThePoll) {
  UserSettings.EffectOn = 0;
  Direct(1, 1, 0);
  ASSERT_TRUE(StartSoundLine(1));
  const SoundBufferRef started = Buffer(1);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->Volume(), MuteVolume) << "effects off mute every direct line";
  PlayPastTheEnd();
  // The variant was added with playOnce 0, so it loops and still plays after 1800 frames.
  EXPECT_TRUE(started->IsPlaying());
  PollSoundLines();
  EXPECT_EQ(Buffer(1), started);
}

TEST_F(SoundLinesTest, TheOptionsLevelsReachTheLinesThatFollowThem) {
  for (int line = 0; line < kSoundLineCount; ++line) {
    Streamed(line, 1, line == 2 ? 0 : 1);
    ASSERT_TRUE(StartSoundLine(line));
  }
  // Silences the lines but keeps their buffers, unlike StopSoundLine, so they can be started again
  // below.
  StopAllSoundLines();
  for (int line = 0; line < kSoundLineCount; ++line) EXPECT_FALSE(Buffer(line)->IsPlaying());
  // Neither scale can give -333, so finding it again later proves that the line was left out of
  // the update.
  SetSoundLineVolume(2, -333);
  EXPECT_EQ(Buffer(2)->Volume(), -333);
  UserSettings.EffectLevel = 20;
  UserSettings.MusicLevel = 20;
  UserSettings.VoiceLevel[0] = 10;
  UserSettings.VoiceOn[1] = 0;
  ApplySoundLineVolumes();
  // The effects', voice 0's and voice 1's lines on the sounds' scale; the
  // music's and the second effects' lines keep their volumes.
  const int32_t volumes[] = {0, -1600, -333, -1500, MuteVolume};
  for (int line = 0; line < kSoundLineCount; ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Buffer(line)->Volume(), volumes[line]);
    EXPECT_TRUE(Buffer(line)->IsPlaying());
  }
}

TEST_F(SoundLinesTest, AResumeMutesTheSwitchedOffAndPlaysOnWhatHadBegun) {
  Streamed(0, 1);
  Streamed(3, 1);
  ASSERT_TRUE(StartSoundLine(0));
  platform.PullAudio(200);
  ASSERT_TRUE(StartSoundLine(3));
  PauseSoundLines(false);
  EXPECT_FALSE(Buffer(0)->IsPlaying());
  ASSERT_GT(GetSoundLinePosition(0), 0);
  ASSERT_EQ(GetSoundLinePosition(3), 0);
  UserSettings.EffectOn = 0;
  PauseSoundLines(true);
  EXPECT_TRUE(Buffer(0)->IsPlaying());
  EXPECT_EQ(Buffer(0)->Volume(), MuteVolume);
  EXPECT_FALSE(Buffer(3)->IsPlaying()) << "it had not begun";
  EXPECT_EQ(Buffer(3)->Volume(), -1200);
}

TEST_F(SoundLinesTest, LinesAndSlotsOutsideTheTableAndMissingFilesPlayNothing) {
  AddSoundLineVariant(0, 1, 5, 0, "ambient.pkd", 0);
  AddSoundLineVariant(0, 1, 0, 32, "ambient.pkd", 0);
  AddSoundLineVariant(0, 1, -1, 0, "ambient.pkd", 0);
  // The line numbers 5 and -1 and slot 32 are out of range, and such a variant is dropped without
  // changing any record.
  for (const SoundLineRecord& r : SoundLines) EXPECT_EQ(r.variantCount, 0);
  // A line outside the table counts as success; false is what a line that still has its buffer
  // returns.
  EXPECT_TRUE(StartSoundLine(5));
  EXPECT_EQ(GetSoundLinePosition(7), 0);
  AddSoundLineVariant(0, 1, 1, 0, "missing.pkd", 0);
  AddSoundLineVariant(0, 1, 2, 0, std::string(60, 'a'), 1);
  // A file that can't be found is no failure for the caller either; the line just stays without a
  // buffer.
  EXPECT_TRUE(StartSoundLine(1));
  EXPECT_TRUE(StartSoundLine(2));
  EXPECT_FALSE(Buffer(1));
  EXPECT_FALSE(Buffer(2));
}

}  // namespace
}  // namespace tsumugi::test
