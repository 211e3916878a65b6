// MoveAll: the click wait, its icon, the auto-mode delay table with the
// voice rule, and the results the skip loop acts on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "script/commands_flow.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "support/temp_game_folder.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

// Calls MoveAll with a click count and a voice flag, then reads the click wait, icon layer and
// auto-mode delay it leaves in the globals. The fixture sets a running script in text mode on an
// 800-wide screen, and each test changes just the inputs it is about. Delays are checked from
// tables of message lengths and voice conditions. A parameterised suite on the same fixture checks
// the step result under skipping, where mode, read state and the read-only option decide.
ScriptCommandArgs Args(int32_t clicks, int32_t voiceOn = 0) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  args.i[0] = clicks;
  args.i[1] = voiceOn;
  return args;
}

// The constructor writes the globals MoveAll reads or changes, so no test depends on what ran
// before it. The cleared message history matters for the delays: record 0 has no voice, so the
// delay follows the message length.
class MoveAllTest : public test::HeadlessTest {
 protected:
  MoveAllTest() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    GameMode = ModeText;
    ScriptRunning = 1;
    SkipMode = 0;
    AutoWaitStart = 0;
    AutoWaitDelay = 0;
    ClickWaitFlags = 0;
    UserSettings = StartupDefaultSettings();
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
    LayerTable[LayerClickIcon] = {};
  }
};

TEST_F(MoveAllTest, WaitsForTheGivenClicksWithTheIconShown) {
  platform.clock = 5000;
  EXPECT_EQ(CommandMoveAll(Args(2)), StepClick);
  EXPECT_EQ(ClickWaitCount, 2);
  EXPECT_EQ(ScriptRunning, 0);
  const LayerRecord& icon = LayerTable[LayerClickIcon];
  EXPECT_EQ(icon.state, LayerStateShown);
  EXPECT_EQ(icon.height, 32);
  // The icon's imageId takes the clock value at which it was shown, not a picture number.
  EXPECT_EQ(icon.imageId, 5000);
  EXPECT_EQ(AutoWaitStart, 5000u);
  EXPECT_EQ(ClickWaitFlags, 0);
}

TEST_F(MoveAllTest, ZeroClicksShowsTheIconWithoutWaiting) {
  // A count left from an earlier wait, which the command has to overwrite with 0 and not keep.
  ClickWaitCount = 3;
  EXPECT_EQ(CommandMoveAll(Args(0)), StepClick);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
}

// A count of -2 ends up as 0, so the counter never goes below zero and the script keeps running.
TEST_F(MoveAllTest, ANegativeCountWaitsForNothing) {
  CommandMoveAll(Args(-2));
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(ClickWaitCount, 0);
}

TEST_F(MoveAllTest, TheIconIsSmallerOnANarrowScreenAndOnlyInTextAndPanelModes) {
  ScreenWidth = 640;
  CommandMoveAll(Args(1));
  EXPECT_EQ(LayerTable[LayerClickIcon].height, 24);
  for (int32_t mode : {ModeTextFree, ModeButtonPanel, ModeButtonPanelFree}) {
    // Cleared for each mode, or the icon shown in the previous pass would satisfy the check.
    LayerTable[LayerClickIcon] = {};
    GameMode = mode;
    CommandMoveAll(Args(1));
    EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown) << mode;
  }
  for (int32_t mode : {ModeScriptOnly, ModeLoading, ModeTelop}) {
    LayerTable[LayerClickIcon] = {};
    GameMode = mode;
    CommandMoveAll(Args(1));
    EXPECT_EQ(LayerTable[LayerClickIcon].state, 0) << mode;
    // The missing icon does not cancel the wait: the click is still counted.
    EXPECT_EQ(ClickWaitCount, 1) << mode;
  }
}

// A start of 0 means that none is set, and then the clock is taken, as in the first test. Any
// other value stays, here 1234 although the clock says 9000.
TEST_F(MoveAllTest, AnEarlierAutoWaitStartIsKept) {
  AutoWaitStart = 1234;
  platform.clock = 9000;
  CommandMoveAll(Args(1));
  EXPECT_EQ(AutoWaitStart, 1234u);
}

TEST_F(MoveAllTest, TheVoiceFlagIsSetOnlyOutsideTheSkip) {
  CommandMoveAll(Args(1, 1));
  EXPECT_EQ(ClickWaitFlags & ClickWaitVoicePlaysOn, ClickWaitVoicePlaysOn);
  // The bit from the first call has to go, or it could not be told from one set during the skip.
  ClickWaitFlags = 0;
  SkipMode = 1;
  CommandMoveAll(Args(1, 1));
  EXPECT_EQ(ClickWaitFlags, 0);
}

// One row of the delay table: the rank setting, the message length and the expected delay in
// milliseconds.
struct DelayCase {
  int32_t autoRank;
  int32_t characters;
  uint32_t delay;
};

// The rows fit a floor for up to 22 characters plus a step for each one beyond: 1600 and 75 for
// rank 1, 2400 and 125 for rank 2, 800 and 25 for rank 0 and for ranks outside the table. Rank 1
// with 30 characters gives 1600 + 8 * 75 = 2200. At the top, 57266231 characters give 4294967275,
// and one more would pass UINT32_MAX, so the delay stays there.
TEST_F(MoveAllTest, TheAutoDelayFollowsTheRankAndTheMessageLength) {
  const DelayCase cases[] = {
      {1, 22, 1600}, {1, 23, 1675}, {1, 30, 2200}, {1, 0, 1600},  {2, 22, 2400},
      {2, 23, 2525}, {2, 78, 9400}, {0, 22, 800},  {0, 23, 825},  {0, 78, 2200},
      {3, 40, 1250}, {-1, 5, 800},
      // Lengths no message has: the products do not wrap, the delay stops
      // at the largest wait.
      {1, 57266231, 4294967275u}, {1, 57266232, UINT32_MAX}, {1, INT32_MAX, UINT32_MAX},
      {2, 34359741, 4294967275u}, {2, 34359742, UINT32_MAX}, {2, INT32_MAX, UINT32_MAX},
      {0, 171798681, 4294967275u}, {0, 171798682, UINT32_MAX}, {0, INT32_MAX, UINT32_MAX},
      {1, INT32_MIN, 1600},
  };
  for (const DelayCase& c : cases) {
    UserSettings.AutoRank = c.autoRank;
    // The message text layer keeps its character count in height, which is where MoveAll takes the
    // length from.
    LayerTable[LayerMessageText].height = c.characters;
    CommandMoveAll(Args(1));
    EXPECT_EQ(AutoWaitDelay, c.delay) << c.autoRank << " " << c.characters;
    // The helper called directly has to agree with what the command stored, so the command adds
    // nothing of its own for a message without voice.
    EXPECT_EQ(AutoWaitDelayFor(c.autoRank, c.characters), c.delay);
  }
}

// One row of the voice table. The first row meets all the conditions, and each later row breaks
// one of them.
struct VoiceCase {
  const char* name;
  int32_t voice;
  int32_t voiceCharacter;
  uint8_t autoWait;
  uint8_t voiceOn;
  bool waitsForVoice;
};

TEST_F(MoveAllTest, AVoicedMessageWaitsForItsVoiceWhenAutoWaitIsOn) {
  const VoiceCase cases[] = {
      {"all three", 12, 3, 1, 1, true},
      {"no voice", 0, 3, 1, 1, false},
      {"auto wait off", 12, 3, 0, 1, false},
      {"voice switched off", 12, 3, 1, 0, false},
      {"character outside the switches", 12, 29, 1, 1, false},
      {"negative character", 12, -1, 1, 1, false},
  };
  UserSettings.AutoRank = 1;
  LayerTable[LayerMessageText].height = 10;
  for (const VoiceCase& c : cases) {
    MessageHistory.records[0].voice = c.voice;
    MessageHistory.records[0].voiceCharacter = c.voiceCharacter;
    UserSettings.AutoWait = c.autoWait;
    // All switches go on first, so for a character number outside the array the range alone can be
    // what prevents the wait.
    for (uint8_t& on : UserSettings.VoiceOn) on = 1;
    if (c.voiceCharacter >= 0 && c.voiceCharacter < kVoiceChannels)
      UserSettings.VoiceOn[c.voiceCharacter] = c.voiceOn;
    CommandMoveAll(Args(1));
    // A delay of 0 stands for waiting on the voice. Otherwise the length rule applies: rank 1 with
    // 10 characters gives the floor of 1600.
    EXPECT_EQ(AutoWaitDelay, c.waitsForVoice ? 0u : 1600u) << c.name;
  }
}

// One row of the skip table. Skipping can come from the skip mode or from a held Ctrl key, so the
// two are separate inputs.
struct SkipCase {
  const char* name;
  bool skipMode;
  bool ctrl;
  int32_t mode;
  bool read;
  uint8_t readTextOnly;
  StepResult result;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class MoveAllSkipTest : public MoveAllTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(MoveAllSkipTest, GivesTheSkipLoopItsResult) {
  const SkipCase& c = GetParam();
  SkipMode = c.skipMode ? 1 : 0;
  platform.SetKey(VkControl, c.ctrl);
  GameMode = c.mode;
  CurrentScriptNumber = 7;
  MessageIndex = 3;
  // The whole table is cleared so that only the entry for script 7, message 3 can mark the text as
  // read, and only in rows that ask for it.
  std::memset(ReadTextTable, 0, sizeof ReadTextTable);
  if (c.read) ReadTextTable[7][3] = 1;
  UserSettings.SkipReadTextOnly = c.readTextOnly;
  EXPECT_EQ(CommandMoveAll(Args(1)), c.result);
  // The wait is set up all the same; the skip loop's click answers it.
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(ScriptRunning, 0);
}

// The mode matters only while skipping: without a skip even a menu gives StepClick. The rows that
// expect StepStop use read text with the option off, which would be clicked in text mode, so only
// the mode can explain the stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveAllSkipTest,
    ::testing::Values(
        SkipCase{"NotSkipping", false, false, ModeText, false, 1, StepClick},
        SkipCase{"NotSkippingInAMenu", false, false, ModeMenu, false, 1, StepClick},
        SkipCase{"UnreadTextEndsTheSkip", true, false, ModeText, false, 1, StepEndSkip},
        SkipCase{"UnreadTextUnderCtrlEndsTheSkip", false, true, ModeText, false, 1, StepEndSkip},
        SkipCase{"ReadTextIsClicked", true, false, ModeText, true, 1, StepClick},
        SkipCase{"EverythingIsSkippedWithoutTheOption", true, false, ModeText, false, 0, StepClick},
        SkipCase{"FreeTextModeIgnoresTheReadState", true, false, ModeTextFree, false, 1, StepClick},
        SkipCase{"OtherModesStop", true, false, ModeButtonPanel, true, 0, StepStop},
        SkipCase{"CtrlInOtherModesStops", false, true, ModeScriptOnly, true, 0, StepStop}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi
