// Choices on the running engine: a generated game offers a text or a button
// choice of two to four options from ModeText or ModeTextFree; a click on
// option k, or the arrow keys and Enter, runs branch k, and the script goes
// on in the mode the choice was opened from.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kit/sound.h"
#include "platform/platform.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/run_state.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// Builds a small script for each case, starts the engine on it and drives it turn by turn through
// simulated input. The branches write their number to GameCounters[1] and then wait, so that
// counter tells which branch ran once ClickWaitCount rises above 0. The parameterised test picks
// an option by mouse or keyboard; the two tests after it give no input and let the time run out.
// Scripts must be put into the game before Start.
enum class Pick { Click, Keys };

struct ChoiceCase {
  const char* name;
  // Leading arguments belong here, with their comma: "%SetSelectEx(0," is followed directly by the
  // first option.
  const char* command;  // up to the options
  int32_t startMode;
  int options;
  // Also the value the branch leaves in GameCounters[1], where 0 means that no branch has run.
  int option;  // 1-based
  Pick pick;
  bool buttons;
};

class ChoiceEngine : public EngineHarness {
 protected:
  ChoiceEngine() {
    // The click, slide and time-out sounds come from the effects archive.
    std::vector<kit::OggSound> effects;
    for (int e = 0; e < 16; ++e)
      effects.push_back(kit::MakeOggSound(kit::SineTone(440.0, 0.1, 441, 1), 1));
    game.files.push_back({"data04.pkd", kit::BuildOggSoundArchive(effects)});
  }

  // The condition is tested before each turn and once more on return, so one that comes true in
  // the last turn still counts. A condition with side effects therefore runs an extra time.
  bool RunUntil(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit && !done(); ++i)
      if (!Turns(1)) break;
    return done();
  }
};

class ChoiceEngineTest : public ChoiceEngine, public ::testing::WithParamInterface<ChoiceCase> {
 protected:
  // Two options in mode 0 give %SetMode(0);%SetSelect("一","二"); and then the lines
  // #%SetCount(1,1);%MoveAll(1); and #%SetCount(1,2);%MoveAll(1); in that order.
  static std::string Script(const ChoiceCase& c) {
    // Four names, so a case can have at most four options.
    static const char* const kNames[] = {"\"一\"", "\"二\"", "\"三\"", "\"四\""};
    std::string script = "%SetMode(" + std::to_string(c.startMode) + ");" + c.command;
    for (int k = 0; k < c.options; ++k) script += std::string(k == 0 ? "" : ",") + kNames[k];
    script += ");\r\n";
    // Each branch leaves its number and waits; the branches after it are
    // never reached.
    for (int k = 1; k <= c.options; ++k)
      script += "#%SetCount(1," + std::to_string(k) + ");%MoveAll(1);\r\n";
    return script;
  }

  // Relies on the modes for two, three and four options being consecutive in both groups.
  static bool InChoice() {
    return (GameMode >= ModeChoice2 && GameMode <= ModeChoice4) ||
           (GameMode >= ModeChoice2Free && GameMode <= ModeChoice4Free);
  }

  // The turn lets the engine take in the new position before a click follows.
  void PointAt(int x, int y) {
    platform.cursorX = x;
    platform.cursorY = y;
    ASSERT_TRUE(Turns(1));
  }

  void Click() {
    platform.PushEvent({EventKind::LButtonDown});
    platform.PushEvent({EventKind::LButtonUp});
    ASSERT_TRUE(Turns(1));
  }

  // The key is held for one turn and released for another, so pressing Down twice in a row gives
  // two separate presses.
  void Press(int key) {
    platform.SetKey(key, true);
    ASSERT_TRUE(Turns(1));
    platform.SetKey(key, false);
    ASSERT_TRUE(Turns(1));
  }
};

TEST_P(ChoiceEngineTest, TheOptionPickedRunsItsBranchInTheModeBefore) {
  const ChoiceCase& c = GetParam();
  game.systemScripts = {Script(c)};
  ASSERT_TRUE(Start().running);
  ASSERT_TRUE(RunUntil(InChoice)) << "mode " << GameMode;
  // The mode follows the option count: three options from ModeText give ModeChoice2 + 3 - 2, one
  // above ModeChoice2.
  EXPECT_EQ(GameMode, (c.startMode == ModeText ? ModeChoice2 : ModeChoice2Free) + c.options - 2);
  // Extra turns with no input would expose a script that runs on into the first branch.
  ASSERT_TRUE(Turns(5));
  EXPECT_EQ(GameCounters[1], 0) << "the script waits for the pick";
  const int index = c.option - 1;
  if (c.pick == Pick::Click) {
    // Buttons are aimed at through their menu object, since their place depends on the layout.
    // Text options lie 32 apart from 504, so the third is clicked at 568.
    const int y = c.buttons ? MenuObject[index].y + 24 : 504 + 32 * index;
    PointAt(400, y);
    EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown) << "the option is lit";
    Click();
  } else {
    // Up goes to the first option, each Down one further.
    Press(VkUp);
    // Option 4 has index 3 and takes three Downs.
    for (int k = 0; k < index; ++k) Press(VkDown);
    Press(VkReturn);
  }
  // The wait comes after %SetCount in the branch, so the counter is final by now.
  ASSERT_TRUE(RunUntil([] { return ClickWaitCount > 0; })) << "mode " << GameMode;
  EXPECT_EQ(GameCounters[1], c.option);
  EXPECT_EQ(GameMode, c.startMode);
  EXPECT_EQ(LayerTable[LayerSelection].state, 0);
  EXPECT_EQ(Stop(), kExitOk);
  EXPECT_TRUE(platform.boxes.empty());
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChoiceEngineTest,
    ::testing::Values(
        ChoiceCase{"TextTwoFirstByClick", "%SetSelect(", 0, 2, 1, Pick::Click, false},
        ChoiceCase{"TextThreeThirdByClick", "%SetSelect(", 0, 3, 3, Pick::Click, false},
        ChoiceCase{"TextFourSecondByClick", "%SetSelect(", 0, 4, 2, Pick::Click, false},
        ChoiceCase{"TextFourFourthByKeys", "%SetSelect(", 0, 4, 4, Pick::Keys, false},
        ChoiceCase{"FreeTextTwoSecondByClick", "%SetSelect(", 1, 2, 2, Pick::Click, false},
        ChoiceCase{"FreeTextThreeThirdByKeys", "%SetSelect(", 1, 3, 3, Pick::Keys, false},
        ChoiceCase{"ButtonsAtOnceThirdByClick", "%SetSelectEx(0,", 0, 3, 3, Pick::Click, true},
        ChoiceCase{"ButtonsAtOnceFirstByKeys", "%SetSelectEx(0,", 0, 2, 1, Pick::Keys, true},
        ChoiceCase{"SpreadFourFourthByClick", "%SetSelectEx(1,", 0, 4, 4, Pick::Click, true},
        ChoiceCase{"FreeSpreadTwoSecondByClick", "%SetSelectEx(1,", 1, 2, 2, Pick::Click, true},
        ChoiceCase{"FreeDropThreeSecondByKeys", "%SetSelectEx(3,", 1, 3, 2, Pick::Keys, true},
        ChoiceCase{"UnrollSlidesOutThenThirdRuns", "%SetSelectEx(2,", 0, 3, 3, Pick::Click, true},
        ChoiceCase{"FreeUnrollSlidesOutThenFirstRuns", "%SetSelectEx(2,", 1, 2, 1, Pick::Keys, true},
        ChoiceCase{"TimedButtonsSecondByClick", "%SetSelectTM(1,1000,", 0, 2, 2, Pick::Click, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The branch after the last option is the time-out's.
constexpr char kTimeoutBranches[] =
    "#%SetCount(1,1);%MoveAll(1);#%SetCount(1,2);%MoveAll(1);#%SetCount(1,3);%MoveAll(1);";

// Two options make the third branch the time-out's, hence the 3 expected in the counter.
TEST_F(ChoiceEngine, ATimedTextChoiceThatRunsOutEntersTheBranchAfterItsOptions) {
  game.systemScripts = {std::string("%SetMode(1);%SetSelect++(0,0,0,500,\"一\",\"二\");") +
                        kTimeoutBranches};
  ASSERT_TRUE(Start().running);
  ASSERT_TRUE(RunUntil([] { return GameMode == ModeChoice2Free; }));
  ASSERT_TRUE(RunUntil([] { return ClickWaitCount > 0; })) << "mode " << GameMode;
  EXPECT_EQ(GameCounters[1], 3);
  EXPECT_EQ(GameMode, ModeTextFree);
  // A lower bound on the simulated clock: the choice may not end before its 500 have passed, but
  // may take longer.
  EXPECT_GE(platform.clock - HeadlessPlatform::kClockStart, 500u);
}

TEST_F(ChoiceEngine, AnUnrolledCountdownThatRunsOutSlidesOutIntoTheTimeOutBranch) {
  game.systemScripts = {std::string("%SetMode(0);%SetSelectTM(2,1,\"一\",\"二\");") +
                        kTimeoutBranches};
  ASSERT_TRUE(Start().running);
  // The countdown moves with the composed frames, one after each turn.
  for (int i = 0; i < 100 && GameMode != ModeChoice2; ++i) {
    ASSERT_TRUE(Turns(1));
    // No frame is composed once the choice has opened, so the checks below see the countdown as it
    // stood at that moment.
    if (GameMode != ModeChoice2) Render();
  }
  ASSERT_EQ(GameMode, ModeChoice2);
  EXPECT_EQ(MenuObject[kCountdownObject].value, 255) << "shown at full strength";
  EXPECT_EQ(MenuObject[kCountdownObject].aux1, 30);
  // Composing a frame inside the condition keeps the countdown moving; turns alone would not carry
  // it to its end.
  ASSERT_TRUE(RunUntil([&] {
    Render();
    return ClickWaitCount > 0;
  })) << "mode " << GameMode;
  EXPECT_EQ(GameCounters[1], 3);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(MenuObject[kCountdownObject].kind, 0);
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace tsumugi::test
