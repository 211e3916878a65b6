// What the options screen changes takes effect at once on the running
// engine: a new music level is the music channel's volume and the mixed
// output's loudness while the screen is still up, a new effect level the
// first sound line's volume, and the window colour set
// on the sliders is what the message window is drawn with once the screen
// is left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/sound.h"
#include "media/sound_dispatcher.h"
#include "media/sound_dispatcher_fixture.h"
#include "media/sound_lines.h"
#include "platform/mixer.h"
#include "state/layers.h"
#include "state/settings.h"
#include "state/sound.h"
#include "system/options_screen_fixture.h"

namespace tsumugi::test {
namespace {

constexpr double kToneAmplitude = 0.3;
constexpr int kWindowFrames = 4410;  // 22 periods of 220 Hz

// The RMS (fraction of full scale) of the left side of interleaved stereo.
double LeftRms(const std::vector<int16_t>& stereo) {
  double sum = 0;
  for (size_t n = 0; n + 1 < stereo.size(); n += 2) {
    const double v = stereo[n] / 32767.0;
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}

// The left tone's RMS at a volume in hundredths of a decibel.
double ExpectedRms(int32_t volumeMb) {
  return kToneAmplitude * std::pow(10.0, volumeMb / 2000.0) / std::sqrt(2.0);
}

TEST_F(OptionsScreenTest, AMusicLevelClickedIsTheChannelsVolumeAndTheMixesLoudness) {
  const std::vector<kit::OggSound> music = {
      kit::MakeOggSound(kit::SineTone(100.0, 0.1, 4410, 2), 2),
      kit::MakeOggSound(kit::StereoTones(220.0, 330.0, kToneAmplitude, 3 * 44100), 2)};
  ASSERT_TRUE(kit::WriteFile(folder.File("data05.pkd"), kit::BuildOggSoundArchive(music)));
  ASSERT_NO_FATAL_FAILURE(StartGame(kOptionsPage, "%SetBGM(1);"));
  ASSERT_TRUE(BgmBuffer);
  WaitForSoundDecodeJobs();
  // The first run's level 10: -1500 mB.
  ASSERT_EQ(UserSettings.MusicLevel, 10);
  EXPECT_EQ(BgmBuffer->Volume(), -1500);
  // Within 8%: the Ogg coding is lossy.
  EXPECT_NEAR(LeftRms(platform.PullAudio(kWindowFrames)), ExpectedRms(-1500),
              0.08 * ExpectedRms(-1500));

  ClickAt(90, 10);  // the level row of value 8
  ASSERT_EQ(UserSettings.MusicLevel, 8);
  EXPECT_EQ(BgmBuffer->Volume(), -1800);
  EXPECT_NEAR(LeftRms(platform.PullAudio(kWindowFrames)), ExpectedRms(-1800),
              0.08 * ExpectedRms(-1800));

  // Switched off, the channel is silent; on again, it is back at its level.
  ClickAt(10, 10);
  EXPECT_EQ(BgmBuffer->Volume(), MuteVolume);
  EXPECT_LT(LeftRms(platform.PullAudio(kWindowFrames)), 0.001);
  ClickAt(10, 10);
  EXPECT_EQ(BgmBuffer->Volume(), -1800);
}

TEST_F(OptionsScreenTest, AnEffectLevelClickedIsTheFirstSoundLinesVolume) {
  const std::vector<kit::OggSound> ambient = {
      kit::MakeOggSound(kit::SineTone(300.0, 0.3, 3 * 44100, 1), 1)};
  ASSERT_TRUE(kit::WriteFile(folder.File("snd/ambient.pkd"), kit::BuildOggSoundArchive(ambient)));
  ASSERT_NO_FATAL_FAILURE(StartGame());
  UserSettings.EffectOn = 1;
  UserSettings.EffectLevel = 3;
  AddSoundLineVariant(0, 1, 0, 0, "ambient.pkd", 0);
  ASSERT_TRUE(StartSoundLine(0));
  const SoundBufferRef& line = SoundLines[0].buffer;
  ASSERT_TRUE(line);
  ClickAt(90, 34);  // the effect level row of value 14
  ASSERT_EQ(UserSettings.EffectLevel, 14);
  EXPECT_EQ(line->Volume(), -900);
}

// The window of the interface sheet 1 (opaque) over a black background, its
// body the sheet's bottom rows drawn at the window colour's alpha; the
// options page on sheet 3.
constexpr const char* kColourPage =
    "%SetOptionState(0,3);"
    "%SetWindowColor_R(300,8,48,10,0,540);"
    "%SetWindowColor_G(300,32,48,10,0,540);"
    "%SetWindowColor_B(300,56,48,10,0,540);"
    "%SetWindowColor_A(300,80,48,10,0,540);"
    "%SetWindowSample(300,104,256,20,300,300);"
    "%SetReturn(56,200,16,10,0,500,29);"
    "$";

// Sprite 1 the opaque interface sheet, 3 the options sheet.
void UseColourSprites(kit::GameSpec& game) {
  game.sprites = {kit::Picture(800, 600, kBaseColour), kit::Picture(800, 600, {90, 90, 90}),
                  OptionsOverlayPicture(), OptionsSheet()};
}

TEST_F(OptionsScreenTest, TheWindowColourOfTheSlidersIsTheWindowsDrawnColour) {
  UseColourSprites(game);
  ASSERT_NO_FATAL_FAILURE(
      StartGame(kColourPage, "%SetBackGround(1,0);%SetBuffer(1);%SetWindow(0,1,0);"));
  ASSERT_EQ(UserWindowColor, (WindowColorRecord{0, 0, 0, 0}));
  // Each slider pressed, then moved with the button held: the drag paints.
  const struct {
    int y, value;
  } sliders[] = {{10, 200}, {34, 100}, {58, 50}, {82, 128}};
  for (const auto& s : sliders) {
    ClickAt(300 + s.value, s.y);
    DragTo(300 + s.value, s.y);
    Release(300 + s.value, s.y);
  }
  EXPECT_EQ(UserWindowColor, (WindowColorRecord{200, 100, 50, 128}));
  // The sample on the screen, all its rows: the colour at alpha 128 over
  // the page's base (which the blends leave at 28).
  PointAt(700, 500);
  Render();
  for (const int y : {104, 114, 123}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(Near(FramePixel(310, y), {39, 64, 114}));
    EXPECT_TRUE(Near(FramePixel(555, y), {39, 64, 114}));
  }
  ClickAt(58, 202);  // return
  ASSERT_NE(GameMode, ModeOptions);
  ASSERT_EQ(LayerTable[LayerMessageWindow].state, LayerStateShown);
  Render();
  // Over the black background at alpha 128: each component about halved.
  for (const int y : {440, 560, 599}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(Near(FramePixel(100, y), {25, 50, 100}));
  }
}

TEST_F(OptionsScreenTest, AClickWithEnterHeldPaintsTheSampleAtOnce) {
  UseColourSprites(game);
  ASSERT_NO_FATAL_FAILURE(StartGame(kColourPage));
  ClickAt(300 + 255, 82);  // alpha 255
  platform.SetKey(VkReturn, true);
  ClickAt(300 + 160, 10);
  platform.SetKey(VkReturn, false);
  PointAt(700, 500);
  Render();
  // At 255 a step below the colour, over the base of 28.
  EXPECT_TRUE(Near(FramePixel(310, 110), {0, 0, 159}));
}

}  // namespace
}  // namespace tsumugi::test
