// The default sets and the three copies of the window colour.
#include "system/user_settings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "state/run_state.h"
#include "state/settings.h"
#include "state/variables.h"



namespace tsumugi {
namespace {

// One run of the parameterised test: `user` is in place first, `set` is then applied as the new
// default, and the last two members say what each copy must hold afterwards.
struct ColourCase {
  const char* name;
  WindowColorRecord user;  // the user copy before
  WindowColorRecord set;
  WindowColorRecord expectedUser;
  WindowColorRecord expectedDefault;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ColourCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class DefaultWindowColorTest : public ::testing::TestWithParam<ColourCase> {};

// The default copy takes the new colour in every case, while the user copy takes it only when all
// four of its channels are zero. With user {10, 20, 30, 200} and set {5, 5, 5, 5} the user copy
// stays as it was; with user {0, 0, 0, 0} and set {1, 2, 3, 4} both end as {1, 2, 3, 4}. The
// active copy and the four getters must follow the user copy, not the default.
TEST_P(DefaultWindowColorTest, TakesOverOnlyAFirstOrSameColour) {
  const ColourCase& c = GetParam();
  SetUserWindowColor(c.user.r, c.user.g, c.user.b, c.user.a);
  SetDefaultWindowColor(c.set.r, c.set.g, c.set.b, c.set.a);
  EXPECT_EQ(UserWindowColor, c.expectedUser);
  EXPECT_EQ(ActiveWindowColor, c.expectedUser);
  EXPECT_EQ(DefaultWindowColor, c.expectedDefault);
  EXPECT_EQ(GetWindowRed(), c.expectedUser.r);
  EXPECT_EQ(GetWindowGreen(), c.expectedUser.g);
  EXPECT_EQ(GetWindowBlue(), c.expectedUser.b);
  EXPECT_EQ(GetWindowAlpha(), c.expectedUser.a);
}

// The generator turns each case name into part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultWindowColorTest,
    ::testing::Values(
        ColourCase{"BlackOverAUserColour", {10, 20, 30, 200}, {0, 0, 0, 0}, {10, 20, 30, 200},
                   {0, 0, 0, 0}},
        ColourCase{"OtherOverAUserColour", {10, 20, 30, 200}, {5, 5, 5, 5}, {10, 20, 30, 200},
                   {5, 5, 5, 5}},
        ColourCase{"FirstRun", {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        ColourCase{"SameColour", {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        // Only an all-zero user copy counts as a first run.
        ColourCase{"AlphaOnly", {0, 0, 0, 9}, {1, 2, 3, 4}, {0, 0, 0, 9}, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Values none of the default sets uses.
void FillOdd() {
  UserSettings.FontRank = 0;
  UserSettings.FontFlag = 0;
  UserSettings.AutoRank = 2;
  UserSettings.FontShadow = 0;
  UserSettings.SkipReadTextOnly = 1;
  UserSettings.AutoWait = 0;
  UserSettings.EffectFlag = 1;
  UserSettings.FullScreen = 1;
  UserSettings.WideFullScreen = 1;
  UserSettings.MovieMenu = 1;
  UserSettings.MovieModeAutoMatic = 0;
  UserSettings.ModeFlag = 0;
  UserSettings.QuickSaveExists = 1;
  UserSettings.MusicOn = 0;
  UserSettings.EffectOn = 0;
  UserSettings.MusicLevel = 3;
  UserSettings.EffectLevel = 3;
  for (int c = 0; c < kVoiceChannels; ++c) {
    UserSettings.VoiceOn[c] = 0;
    UserSettings.VoiceLevel[c] = 3;
  }
  AutoWaitStart = 5;
  AutoWaitDelay = 6;
  // One non-zero cell stands in for each table: the tests look at just this cell to tell a cleared
  // table from a kept one.
  ReadTextTable[2][3] = 1;
  OmakeTable[1][1] = 1;
  // The user and default colours differ in each channel, so a test can tell which one a default
  // set left in the user copy. The default is assigned directly, which leaves the user copy alone.
  SetUserWindowColor(10, 20, 30, 200);
  DefaultWindowColor = {7, 8, 9, 10};
}

// Holds only the values on which all three default sets agree. EffectLevel, the screen modes,
// MovieMenu, QuickSaveExists, the voices, the tables and the colours differ between sets or are
// kept by some, so each test checks those itself.
void ExpectCommonDefaults() {
  EXPECT_EQ(UserSettings.FontRank, 2);
  EXPECT_EQ(UserSettings.FontFlag, 1);
  EXPECT_EQ(UserSettings.AutoRank, 1);
  EXPECT_EQ(UserSettings.FontShadow, 1);
  EXPECT_EQ(UserSettings.SkipReadTextOnly, 0);
  EXPECT_EQ(UserSettings.AutoWait, 1);
  EXPECT_EQ(UserSettings.EffectFlag, 0);
  EXPECT_EQ(UserSettings.MovieModeAutoMatic, 1);
  EXPECT_EQ(UserSettings.ModeFlag, 1);
  EXPECT_EQ(UserSettings.MusicOn, 1);
  EXPECT_EQ(UserSettings.EffectOn, 1);
  EXPECT_EQ(UserSettings.MusicLevel, 10);
  EXPECT_EQ(AutoWaitStart, 0u);
  EXPECT_EQ(AutoWaitDelay, 0u);
}

// Channels below `on` must be switched on at level 10, the others off at `keptLevel`. After
// FillOdd, ExpectVoices(4, 3) wants channels 0 to 3 on at 10 and the later ones off, still at the
// level 3 they had before.
void ExpectVoices(int on, int keptLevel) {
  for (int c = 0; c < kVoiceChannels; ++c) {
    EXPECT_EQ(UserSettings.VoiceOn[c], c < on ? 1 : 0) << c;
    EXPECT_EQ(UserSettings.VoiceLevel[c], c < on ? 10 : keptLevel) << c;
  }
}

TEST(DefaultSetsTest, StartupDefaultsResetEverythingButTheColour) {
  FillOdd();
  StartupDefaults();
  ExpectCommonDefaults();
  EXPECT_EQ(UserSettings.EffectLevel, 12);
  EXPECT_EQ(UserSettings.FullScreen, 0);
  EXPECT_EQ(UserSettings.WideFullScreen, 0);
  EXPECT_EQ(UserSettings.MovieMenu, 0);
  EXPECT_EQ(UserSettings.QuickSaveExists, 0);
  // A level of 0 rather than FillOdd's 3 shows that startup also clears the level of channels it
  // leaves off.
  ExpectVoices(21, 0);
  EXPECT_EQ(ReadTextTable[2][3], 0);
  EXPECT_EQ(OmakeTable[1][1], 0);
  EXPECT_EQ(UserWindowColor, (WindowColorRecord{10, 20, 30, 200}));
  EXPECT_EQ(DefaultWindowColor, (WindowColorRecord{7, 8, 9, 10}));
}

TEST(DefaultSetsTest, DefaultButtonKeepsTheDisplayAndTheTables) {
  FillOdd();
  DefaultButtonDefaults();
  ExpectCommonDefaults();
  EXPECT_EQ(UserSettings.EffectLevel, 12);
  EXPECT_EQ(UserSettings.FullScreen, 1);
  EXPECT_EQ(UserSettings.WideFullScreen, 1);
  EXPECT_EQ(UserSettings.MovieMenu, 1);
  EXPECT_EQ(UserSettings.QuickSaveExists, 1);
  ExpectVoices(21, 3);
  EXPECT_EQ(ReadTextTable[2][3], 1);
  EXPECT_EQ(OmakeTable[1][1], 1);
  // This set copies the default colour into the user and active copies, replacing {10, 20, 30,
  // 200}; the other two sets leave the user colour alone.
  EXPECT_EQ(UserWindowColor, (WindowColorRecord{7, 8, 9, 10}));
  EXPECT_EQ(ActiveWindowColor, (WindowColorRecord{7, 8, 9, 10}));
}

TEST(DefaultSetsTest, ResetTurnsOnFourVoices) {
  FillOdd();
  ResetDefaults();
  ExpectCommonDefaults();
  // The effect level is 10 here, against 12 in the other two sets.
  EXPECT_EQ(UserSettings.EffectLevel, 10);
  EXPECT_EQ(UserSettings.FullScreen, 0);
  EXPECT_EQ(UserSettings.WideFullScreen, 1);
  EXPECT_EQ(UserSettings.MovieMenu, 0);
  EXPECT_EQ(UserSettings.QuickSaveExists, 1);
  ExpectVoices(4, 3);
  EXPECT_EQ(ReadTextTable[2][3], 1);
  EXPECT_EQ(OmakeTable[1][1], 1);
  EXPECT_EQ(UserWindowColor, (WindowColorRecord{10, 20, 30, 200}));
}

}  // namespace
}  // namespace tsumugi
