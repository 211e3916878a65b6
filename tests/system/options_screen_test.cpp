// The options screen on the running engine: opened by the script's
// SetOptionSetting, every kind of control clicked through the pointer, the
// level drags and their lock, the voice panel, and the lit rows drawn from
// the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kit/kit.h"
#include "kit/settings.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "system/options_screen.h"
#include "system/options_screen_fixture.h"
#include "system/options_screen_internal.h"

namespace tsumugi::test {
namespace {

// Clicks points on the running options screen and checks the globals the engine changes in answer.
// Single clicks are rows of a table: one parameterised test starts the game, puts the settings in
// a known state, clicks, and calls the row's check. Behaviour that takes several steps, such as
// drags, the voice panel, drawing and a restart, has tests of its own. All of them share
// UserSettings and UserWindowColor with the engine, so a test writes its settings after StartGame
// and before the click or frame that depends on them.
UserSettingsRecord& S() { return UserSettings; }

// Both steps are plain function pointers, so their lambdas cannot capture the fixture: they reach
// the settings through globals, and the check is handed the platform.
struct ClickCase {
  const char* name;
  void (*setup)();
  int x, y;
  void (*check)(const HeadlessPlatform& platform);
};

void Nothing() {}
// Turns the switch on along with the level, since a level row clicked while the switch is off
// changes nothing (MusicLevelWhileOff).
void MusicOnAt(int level) {
  S().MusicOn = 1;
  S().MusicLevel = level;
}

// The rows of controls lie 24 pixels apart in y and x picks the control: on the music row 66, 90
// and 114 are levels 4, 8 and 12. Where a control should act, the setup starts from a different
// value; where it is inert, from the value that must stay.
const ClickCase kClickCases[] = {
    {"MusicSwitchOff", [] { MusicOnAt(5); }, 10, 10,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().MusicOn, 0); }},
    {"MusicSwitchOn", [] { S().MusicOn = 0; }, 10, 10,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().MusicOn, 1); }},
    {"MusicLevel", [] { MusicOnAt(5); }, 90, 10,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().MusicLevel, 8); }},
    {"MusicLevelWhileOff",
     [] {
       MusicOnAt(5);
       // Has to follow MusicOnAt, which sets the switch to 1.
       S().MusicOn = 0;
     },
     90, 10, [](const HeadlessPlatform&) { EXPECT_EQ(S().MusicLevel, 5); }},
    {"EffectSwitch", [] { S().EffectOn = 1; }, 10, 34,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().EffectOn, 0); }},
    {"EffectLevel",
     [] {
       S().EffectOn = 1;
       S().EffectLevel = 3;
     },
     90, 34, [](const HeadlessPlatform&) { EXPECT_EQ(S().EffectLevel, 14); }},
    {"EffectLevelWhileOff",
     [] {
       S().EffectOn = 0;
       S().EffectLevel = 3;
     },
     90, 34, [](const HeadlessPlatform&) { EXPECT_EQ(S().EffectLevel, 3); }},
    {"VoiceSwitch", [] { S().VoiceOn[2] = 1; }, 10, 58,
     [](const HeadlessPlatform&) {
       EXPECT_EQ(S().VoiceOn[2], 0);
       // The neighbouring voice is checked too, so a click that switched more than voice 2 would
       // fail.
       EXPECT_EQ(S().VoiceOn[1], 1);
     }},
    {"VoiceLevel",
     [] {
       S().VoiceOn[2] = 1;
       S().VoiceLevel[2] = 1;
     },
     66, 58, [](const HeadlessPlatform&) { EXPECT_EQ(S().VoiceLevel[2], 9); }},
    {"VoiceLevelWhileOff",
     [] {
       S().VoiceOn[2] = 0;
       S().VoiceLevel[2] = 1;
     },
     66, 58, [](const HeadlessPlatform&) { EXPECT_EQ(S().VoiceLevel[2], 1); }},
    {"FontRank2", [] { S().FontRank = 0; }, 58, 82,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().FontRank, 2); }},
    {"FontRank3", [] { S().FontRank = 0; }, 82, 82,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().FontRank, 3); }},
    {"FontRank4IsInert", [] { S().FontRank = 1; }, 106, 82,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().FontRank, 1); }},
    {"FontFlag1", [] { S().FontFlag = 0; }, 34, 106,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().FontFlag, 1); }},
    {"SkipFlag0", [] { S().SkipReadTextOnly = 1; }, 58, 106,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().SkipReadTextOnly, 0); }},
    {"AutoRank2", [] { S().AutoRank = 0; }, 58, 130,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().AutoRank, 2); }},
    {"FontShadow", [] { S().FontShadow = 0; }, 10, 154,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().FontShadow, 1); }},
    {"AutoWait", [] { S().AutoWait = 1; }, 34, 154,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().AutoWait, 0); }},
    {"EffectFlag", [] { S().EffectFlag = 0; }, 58, 154,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().EffectFlag, 1); }},
    {"MovieMenu", [] { S().MovieMenu = 0; }, 82, 154,
     [](const HeadlessPlatform&) { EXPECT_EQ(S().MovieMenu, 1); }},
    {"FullScreen", [] { S().FullScreen = 0; }, 34, 178,
     [](const HeadlessPlatform& p) {
       EXPECT_EQ(S().FullScreen, 1);
       // The setting alone would not show that the change reached the display; the present
       // parameters do.
       EXPECT_FALSE(p.presentParams.windowed);
     }},
    {"TitleAsksFirst", Nothing, 10, 202,
     [](const HeadlessPlatform&) { EXPECT_EQ(GameMode, ModeConfirm); }},
    {"ExitAsksFirst", Nothing, 34, 202,
     [](const HeadlessPlatform&) { EXPECT_EQ(GameMode, ModeConfirm); }},
    {"Return", Nothing, 58, 202,
     [](const HeadlessPlatform&) {
       EXPECT_NE(GameMode, ModeOptions);
       EXPECT_EQ(ScriptRunning, 1);
     }},
    {"Reset",
     [] {
       // 3 is neither the 10 expected here nor the 12 expected of Default, so the two controls
       // cannot be confused with each other or with a click that did nothing.
       S().EffectLevel = 3;
       S().FontRank = 3;
     },
     82, 202, [](const HeadlessPlatform&) { EXPECT_EQ(S().EffectLevel, 10); }},
    {"Default",
     [] {
       S().EffectLevel = 3;
       UserWindowColor = {1, 2, 3, 4};
     },
     10, 226,
     [](const HeadlessPlatform&) {
       EXPECT_EQ(S().EffectLevel, 12);
       EXPECT_EQ(UserWindowColor, DefaultWindowColor);
     }},
    {"Row200IsInert", [] { S().FontRank = 1; }, 58, 226,
     [](const HeadlessPlatform&) {
       EXPECT_EQ(S().FontRank, 1);
       EXPECT_EQ(GameMode, ModeOptions);
     }},
    {"SliderFarRight", [] { UserWindowColor.g = 10; }, 600, 34,
     [](const HeadlessPlatform&) {
       // The slider starts at x 300, so x 600 would give 300; the value is held at 255. SliderNear
       // is the plain case: 340 - 300 = 40.
       EXPECT_EQ(UserWindowColor.g, 255);
       EXPECT_EQ(OptionsControls[251].value, 255);
     }},
    {"SliderNear", [] { UserWindowColor.b = 10; }, 340, 58,
     [](const HeadlessPlatform&) { EXPECT_EQ(UserWindowColor.b, 40); }},
};

class OptionsClickTest : public OptionsScreenTest,
                         public ::testing::WithParamInterface<ClickCase> {};

// The setup runs on the started game, so starting it cannot overwrite what the setup sets.
TEST_P(OptionsClickTest, ChangesTheSettingOfTheControl) {
  const ClickCase& c = GetParam();
  StartGame();
  c.setup();
  ClickAt(c.x, c.y);
  c.check(platform);
}

// The case's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, OptionsClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsScreenTest, WindowedLeavesFullScreenAtTheScreenSize) {
  StartGame();
  ClickAt(34, 178);
  ASSERT_EQ(S().FullScreen, 1);
  ClickAt(10, 178);
  EXPECT_EQ(S().FullScreen, 0);
  EXPECT_TRUE(platform.presentParams.windowed);
}

TEST_F(OptionsScreenTest, HelpOpensOnlyTheGameFoldersReadme) {
  StartGame();
  ClickAt(34, 226);
  EXPECT_TRUE(platform.shellRequests.empty()) << "no readme.txt yet";
  { std::ofstream(folder.File("readme.txt")) << "help\n"; }
  // The braces around the stream close it, so the file is complete before this second click looks
  // for it.
  ClickAt(34, 226);
  ASSERT_EQ(platform.shellRequests.size(), 1u);
  EXPECT_EQ(platform.shellRequests[0].target, "readme.txt");
  EXPECT_EQ(platform.shellRequests[0].verb, ShellVerb::Open);
  EXPECT_TRUE(platform.minimized);
}

TEST_F(OptionsScreenTest, RightClickClicksTheReturnControl) {
  StartGame();
  // The mode to go back to is read while the screen is still open. The pointer then rests away
  // from the return control, so the right button alone has to cause the return.
  const int32_t before = OptionsReturnState.gameMode;
  PointAt(700, 500);
  Push(EventKind::RButtonDown);
  EXPECT_EQ(GameMode, before);
  EXPECT_EQ(ActiveWindowColor, UserWindowColor);
}

TEST_F(OptionsScreenTest, AMusicDragKeepsItsLockOverAnEffectRow) {
  StartGame();
  MusicOnAt(0);
  S().EffectOn = 1;
  S().EffectLevel = 3;
  // The drag takes its lock from the first level row it reaches. From here the music goes from 0
  // to 4, stays out of the effect row, and reaches 12 in the same drag.
  DragTo(66, 10);
  EXPECT_EQ(S().MusicLevel, 4);
  EXPECT_EQ(OptionsDragLock, OptionsDragMusic);
  DragTo(90, 34);
  EXPECT_EQ(S().EffectLevel, 3) << "the lock stays on the music";
  EXPECT_EQ(OptionsHoverRecord().value, 6);
  DragTo(114, 10);
  EXPECT_EQ(S().MusicLevel, 12);
  // Releasing away from the level rows must still clear the lock, or the next drag would go on
  // belonging to the music.
  Release(700, 500);
  EXPECT_EQ(OptionsDragLock, 0);
  DragTo(90, 34);
  EXPECT_EQ(S().EffectLevel, 14) << "a new drag after the release";
}

TEST_F(OptionsScreenTest, AColourDragStaysInsideTheSlidersRange) {
  StartGame();
  ClickAt(310, 10);
  EXPECT_EQ(UserWindowColor.r, 10);
  // x - 300 is 500 here and -300 at x 0; the drag goes on outside the slider, and the value stops
  // at its ends, 255 and 0.
  DragTo(800, 10);
  EXPECT_EQ(UserWindowColor.r, 255);
  DragTo(0, 10);
  EXPECT_EQ(UserWindowColor.r, 0);
  Release(700, 500);
  EXPECT_EQ(OptionsPressedColourRow, -1);
}

TEST_F(OptionsScreenTest, SelectAllAndTheBaseCopyVoice20sSwitch) {
  StartGame();
  for (int c = 0; c <= 20; ++c) S().VoiceOn[c] = 1;
  // One voice starts off to tell copying from toggling: voice 20 goes from 1 to 0 and voice 5 must
  // be 0 as well, where toggling each voice would have turned it on.
  S().VoiceOn[5] = 0;
  ClickAt(562, 302);
  ASSERT_EQ(VoicePanelSelection(), 20);
  ClickAt(410, 310);
  EXPECT_EQ(S().VoiceOn[20], 0);
  for (int c = 0; c < 20; ++c) EXPECT_EQ(S().VoiceOn[c], 0) << c;
  ClickAt(410, 310);
  for (int c = 0; c <= 20; ++c) EXPECT_EQ(S().VoiceOn[c], 1) << c;
  EXPECT_EQ(S().VoiceOn[21], 0) << "only the offered voices";
  ClickAt(506, 342);
  for (int c = 0; c <= 20; ++c) EXPECT_EQ(S().VoiceLevel[c], 10) << c;
}

struct LitCase {
  const char* name;
  int x, y;
  bool lit;
};

TEST_F(OptionsScreenTest, DrawsTheLitRowsFromTheSettings) {
  StartGame();
  MusicOnAt(8);
  S().EffectOn = 0;
  // A high level behind a switch that is off: its level row must still be drawn unlit.
  S().EffectLevel = 20;
  S().FontRank = 2;
  S().FontShadow = 1;
  S().FullScreen = 0;
  S().VoiceOn[2] = 1;
  S().VoiceLevel[2] = 9;
  // The pointer is parked away from the tested rows, so what is lit comes from the settings and
  // not from hovering.
  PointAt(700, 500);
  Render();
  const LitCase cases[] = {
      {"music switch", 10, 10, true},   {"music 4", 66, 10, true},
      {"music 8", 90, 10, true},        {"music 12", 114, 10, false},
      {"effects switch", 10, 34, false}, {"effects 6 while off", 66, 34, false},
      {"voice 2 switch", 10, 58, true}, {"voice 2 level 9", 66, 58, true},
      {"rank 0", 10, 82, false},        {"rank 2", 58, 82, true},
      {"rank 4", 106, 82, false},       {"shadow", 10, 154, true},
      {"windowed", 10, 178, true},      {"full screen", 34, 178, false},
      {"return", 58, 202, false},
  };
  for (const LitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::Bgr got = FramePixel(c.x, c.y);
    // Level rows light up in a colour of their own. They are the points right of x 60 and above y
    // 60: (66, 10) is a level, while (10, 10) and (58, 82) are not.
    const bool level = c.x > 60 && c.y < 60;
    EXPECT_EQ(Near(got, level ? kLevelColour : kLitColour), c.lit);
    if (!c.lit) {
      EXPECT_TRUE(Near(got, kBaseColour));
    }
  }
  // The knob at its value, the pop-up of the hovered row.
  EXPECT_TRUE(Near(FramePixel(300 + UserWindowColor.r, 10), kKnobColour));
  PointAt(90, 10);
  Render();
  EXPECT_TRUE(Near(FramePixel(602, 10), kLitColour)) << "pop-up 2";
}

TEST_F(OptionsScreenTest, TheSettingsSurviveARestart) {
  StartGame();
  S().FontRank = 0;
  MusicOnAt(0);
  ClickAt(82, 82);
  ClickAt(90, 10);
  ClickAt(58, 202);
  ASSERT_EQ(Stop(), 0);
  // The file as it stands between the runs: the music level at byte 0
  // under K0, the text speed at byte 64 under K1.
  const kit::Bytes file = kit::ReadFile(folder.File("data/System.pkd"));
  ASSERT_EQ(file.size(), kit::kSystemPkdBytes);
  const kit::SettingsKeyBytes key = kit::KeyOfTitle(kit::ToCp932(game.title));
  // Each stored byte is the setting exclusive-or a key byte derived from the title, so the clicked
  // level 8 is stored as 8 ^ key[0] and the rank 3 as 3 ^ key[1].
  EXPECT_EQ(file[0], 8 ^ key[0]);
  EXPECT_EQ(file[64], 3 ^ key[1]);
  // Clears the settings in memory, so what the second start shows cannot be left over from the
  // first run.
  S() = {};
  ASSERT_TRUE(Start().running);
  EXPECT_EQ(S().FontRank, 3);
  EXPECT_EQ(S().MusicLevel, 8);
  Turns(3);
  ASSERT_EQ(GameMode, ModeOptions);
  PointAt(700, 500);
  Render();
  EXPECT_TRUE(Near(FramePixel(82, 82), kLitColour));
  EXPECT_TRUE(Near(FramePixel(90, 10), kLevelColour));
  // The row of level 12 stays unlit, which shows the bar filled up to the restored 8 and no
  // further.
  EXPECT_FALSE(Near(FramePixel(114, 10), kLevelColour));
}

}  // namespace
}  // namespace tsumugi::test
