// The telop on the running engine: its picture fading in over the scene, its
// text revealed by kind and taken away by effect, Ctrl cutting the effects
// short unless the script keeps them, and the return to the mode before.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "commands_mode_fixture.h"
#include "common/render_lock.h"
#include "platform/platform.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi::test {
namespace {

// Each test writes a story script, runs it to the mark with StartToMark, overwrites layer records
// and flags, then lets Step execute one telop command and reads the records back. The telop and
// text layers work as a pair, and their record fields also carry glyph counts, reveal steps and
// start times. The table tests put one command per row into a single script, so rows and commands
// run in the same order. Some tests go on with TurnUntil until the effect is over and flag 91
// shows that the script resumed.
constexpr kit::Bgr kBand{30, 60, 200};

// The decoded telop picture at (x, y) blended with its mask over black at
// alpha 255.
uint32_t TelopOverBlack(int x, int y) {
  // The rows are stored bottom up with three bytes to a pixel, so y = 0 is the last row. Both
  // buffers must still hold the telop picture when this is called.
  const size_t at = (size_t(ScreenHeight - 1 - y) * ScreenWidth + x) * 3;
  uint32_t pixel = 0;
  for (int c = 0; c < 3; ++c) {
    // Both divisions truncate, one after the other; a single combined division could come out one
    // higher. A byte of 200 under a mask of 255 gives 199, then 198.
    const int t = TransitionPicture[at + c] * TransitionMask[at + c] / 256;
    pixel |= uint32_t(t * 255 / 256) << (8 * c);
  }
  return pixel;
}

class TelopEngineTest : public ModeCommandsEngine {
 protected:
  // Only sprites[1] has the band, over x 96 to 703 and y 40 to 119. The pixel checks rely on this:
  // (400, 80) lies inside it and (400, 300) outside.
  TelopEngineTest() {
    game.sprites = {kit::Picture(800, 600, {}, 0), kit::Picture(800, 600, {}, 0)};
    for (int y = 40; y < 120; ++y)
      for (int x = 96; x < 704; ++x) game.sprites[1].Set(x, y, kBand);
  }

  LayerRecord& Telop() { return LayerTable[LayerTelop]; }
  LayerRecord& Text() { return LayerTable[LayerMessageText]; }
};

TEST_F(TelopEngineTest, AtSpeedZeroThePictureIsShownWholeOverTheScene) {
  Story("%SetMode(0);", "%SetTelopMode(1,128,0);");
  ASSERT_TRUE(StartToMark());
  // The command keeps the text layer's y in the telop record, because the telop's own text moves
  // that layer. EndTelopMode puts it back.
  Text().y = 88;
  LayerTable[LayerMessageWindow].state = LayerStateShown;
  Text().state = LayerStateShown;
  EXPECT_EQ(Step(), StepContinue);
  EXPECT_FALSE(RenderLock.HeldByThisThread());
  EXPECT_EQ(Telop().state, LayerStateShown);
  // Speed 0 puts alpha straight at 255, whatever the second argument is. The 128 is found in
  // imageId, and it is the alpha at which the fade in the next test ends.
  EXPECT_EQ(Telop().alpha, 255);
  EXPECT_EQ(Telop().imageId, 128);
  EXPECT_EQ(Telop().y, 88);
  EXPECT_EQ(GameMode, ModeTelop);
  EXPECT_EQ(WindowButtonLock, 1);
  EXPECT_EQ(LayerTable[LayerMessageWindow].state, 0);
  EXPECT_EQ(Text().state, 0);
  EXPECT_EQ(ScriptRunning, 1);
  Render();
  ASSERT_FALSE(platform.frames.empty());
  // Without this the comparison below could pass on a black pixel, with no telop drawn at all.
  EXPECT_NE(TelopOverBlack(400, 80), 0u);
  EXPECT_EQ(platform.frames.back().at(400, 80) & 0xffffff, TelopOverBlack(400, 80));
  EXPECT_EQ(platform.frames.back().at(400, 300) & 0xffffff, 0u);
}

TEST_F(TelopEngineTest, AFadeRisesToTheFinalAlphaAndLetsTheScriptRunOn) {
  Story("%SetMode(0);", "%SetTelopMode(1,128,2);%SetFlag(91);");
  ASSERT_TRUE(StartToMark());
  // Cleared first, to show that the fade holds the script through ScriptRunning and names no layer
  // in WaitLayer.
  WaitLayer = 0;
  EXPECT_EQ(Step(), StepStop);
  EXPECT_EQ(Telop().state, LayerStateFadeIn);
  EXPECT_EQ(Telop().speed, 2800);
  EXPECT_EQ(Telop().alpha, 0);
  EXPECT_EQ(TransitionStart, platform.clock);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(WaitLayer, 0);
  int32_t last = 0;
  // The checks run before each turn, so a step back or an overshoot past 128 is caught during the
  // fade and not just at its end.
  ASSERT_TRUE(TurnUntil([&] {
    EXPECT_GE(Telop().alpha, last);
    EXPECT_LE(Telop().alpha, 128);
    last = Telop().alpha;
    return Telop().state == LayerStateShown;
  }));
  EXPECT_EQ(Telop().alpha, 128);
  EXPECT_TRUE(TurnUntil([] { return GameFlags[91] == 1; }));
}

// heldBefore tells whether the test's own thread already holds RenderLock when the command runs.
struct EndCase {
  int speed;
  StepResult result;
  bool heldBefore;
};

class EndTelopEngineTest : public TelopEngineTest,
                           public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTelopEngineTest, ReturnsToTheModeUnlockedAndLeavesTheLockAsItWas) {
  const EndCase& c = GetParam();
  Story("%SetMode(0);%SetTelopMode(1,255,0);",
        "%EndTelopMode(1," + std::to_string(c.speed) + ");%SetFlag(91);");
  ASSERT_TRUE(StartToMark());
  ASSERT_EQ(WindowButtonLock, 1);
  // The two y values differ, so the 88 found in the text layer afterwards must have come from the
  // telop record.
  Telop().y = 88;
  Text().y = 33;
  Text().state = LayerStateShown;
  Text().speed = 5;
  if (c.heldBefore) RenderLock.lock();
  EXPECT_EQ(Step(), c.result);
  EXPECT_EQ(RenderLock.HeldByThisThread(), c.heldBefore);
  // One unlock has to free the lock completely. If the command had locked once more without
  // unlocking, the next check would still find it held.
  if (c.heldBefore) RenderLock.unlock();
  EXPECT_FALSE(RenderLock.HeldByThisThread());
  EXPECT_EQ(GameMode, ModeTextFree);
  EXPECT_EQ(WindowButtonLock, 0);
  EXPECT_EQ(Text().y, 88);
  EXPECT_EQ(Text().state, 0);
  EXPECT_EQ(Text().speed, 0);
  if (c.speed == 0) {
    EXPECT_EQ(Telop().state, 0);
    EXPECT_EQ(Telop().alpha, 0);
    EXPECT_EQ(ScriptRunning, 1);
  } else {
    // Only the picture is still fading here. The mode, the button lock and the text layer were
    // checked above as already restored, before a single turn has run.
    EXPECT_EQ(Telop().state, LayerStateFadeOut);
    EXPECT_EQ(Telop().speed, 4500);
    EXPECT_EQ(TransitionStart, platform.clock);
    EXPECT_EQ(ScriptRunning, 0);
    ASSERT_TRUE(TurnUntil([&] { return Telop().state == 0; }));
    EXPECT_EQ(Telop().alpha, 0);
  }
  EXPECT_TRUE(TurnUntil([] { return GameFlags[91] == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Speeds, EndTelopEngineTest,
                         ::testing::Values(EndCase{0, StepContinue, false},
                                           EndCase{0, StepContinue, true},
                                           EndCase{3, StepStop, false},
                                           EndCase{3, StepStop, true}));

TEST_F(TelopEngineTest, ALongTextIsCutTo78Glyphs) {
  // 99 full-width glyphs: the longest text a string argument holds.
  std::string text;
  for (int k = 0; k < 99; ++k) text += "あ";
  Story("%SetMode(0);%SetTelopMode(1,255,0);",
        "%SetTelopMessage(255,255,255,40,90,24,28,0,0,\"" + text + "\");");
  ASSERT_TRUE(StartToMark());
  EXPECT_EQ(Step(), StepContinue);
  // For a telop text, height holds the number of glyphs and speed the number already shown. Kind 0
  // shows the whole text at once, so both stand at the limit of 78.
  EXPECT_EQ(Text().height, 78);
  EXPECT_EQ(Text().speed, 78);
  EXPECT_EQ(Text().state, LayerStateShown);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(WaitLayer, 0);
}

// Expected records after one SetTelopMessage. step is read from the text layer's srcX and shown
// from its speed; startedNow means that its width holds the time of the command, otherwise 0.
struct KindCase {
  int kind;
  int32_t textState;
  int32_t step;
  int32_t shown;
  int32_t waitLayer;
  uint8_t running;
  int32_t telopState;
  int32_t telopSpeed;
  bool startedNow;
};

TEST_F(TelopEngineTest, EachKindStartsItsReveal) {
  // Kind 0 leaves the script running. Kinds 1 to 4 and 9 stop it and wait on the text layer. Kinds
  // 5 to 7 put both layers into the character fade, with WaitLayer left at 0 and the fade's speed
  // in the telop record.
  const KindCase cases[] = {
      {0, LayerStateShown, 1, 3, 0, 1, LayerStateShown, 0, false},
      {1, LayerStateTextReveal, 3, 0, LayerMessageText, 0, LayerStateShown, 0, true},
      {2, LayerStateTextReveal, 6, 0, LayerMessageText, 0, LayerStateShown, 0, true},
      {3, LayerStateTextReveal, 12, 0, LayerMessageText, 0, LayerStateShown, 0, true},
      {4, LayerStateTextReveal, 6, 0, LayerMessageText, 0, LayerStateShown, 0, true},
      {5, TelopTextCharFadeIn, 0, 0, 0, 0, TelopTextCharFadeIn, 50, false},
      {6, TelopTextCharFadeIn, 0, 0, 0, 0, TelopTextCharFadeIn, 75, false},
      {7, TelopTextCharFadeIn, 0, 0, 0, 0, TelopTextCharFadeIn, 100, false},
      {9, LayerStateTextReveal, 0, 0, LayerMessageText, 0, LayerStateShown, 0, true},
  };
  std::string commands;
  for (const KindCase& c : cases)
    commands += "%SetTelopMessage(200,100,50,120,90,28,30," + std::to_string(c.kind) +
                ",0,\"あいう\");";
  Story("%SetMode(0);%SetTelopMode(1,255,0);", commands);
  ASSERT_TRUE(StartToMark());
  UserSettings.FontRank = 2;
  UserSettings.FontFlag = 1;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // The previous row may have left a fade state, a speed or a stopped script behind, so these
    // are reset before each command.
    Telop().state = LayerStateShown;
    Telop().speed = 0;
    Telop().srcX = 0;
    ScriptRunning = 1;
    WaitLayer = 0;
    EXPECT_EQ(Step(), StepContinue);
    EXPECT_FALSE(RenderLock.HeldByThisThread());
    EXPECT_EQ(Text().x, 120);
    EXPECT_EQ(Text().y, 90);
    EXPECT_EQ(Telop().width, 28);
    EXPECT_EQ(Telop().height, 30);
    // The command takes red, green, blue, but the sheet colour is kept in the reverse order:
    // 200,100,50 is stored as 50, 100, 200.
    EXPECT_EQ(TextSheetColor[0], 50);
    EXPECT_EQ(TextSheetColor[1], 100);
    EXPECT_EQ(TextSheetColor[2], 200);
    EXPECT_EQ(Text().height, 3);
    EXPECT_EQ(Text().alpha, 255);
    EXPECT_EQ(Text().state, c.textState);
    EXPECT_EQ(Text().srcX, c.step);
    EXPECT_EQ(Text().speed, c.shown);
    EXPECT_EQ(WaitLayer, c.waitLayer);
    EXPECT_EQ(ScriptRunning, c.running);
    EXPECT_EQ(Telop().state, c.telopState);
    EXPECT_EQ(Telop().speed, c.telopSpeed);
    EXPECT_EQ(Telop().srcX, 0);
    EXPECT_EQ(Text().width, c.startedNow ? static_cast<int32_t>(platform.clock) : 0);
  }
}

// keep is the command's argument after the kind, and telopSrcX is where it is stored. setup runs
// after the defaults of each row, so it can override them.
struct RevealCase {
  const char* name;
  int kind;
  int keep;
  bool ctrl;
  std::function<void()> setup;
  int32_t textState;
  int32_t step;
  int32_t shown;
  uint8_t running;
  int32_t telopSrcX;
  bool startedNow;
};

TEST_F(TelopEngineTest, CtrlShowsTheTextAtOnceUnlessKeptAndAReadMessageShowsWhole) {
  // Ctrl shows the text at once unless keep is set, while SkipMode does so even with keep set. A
  // read message is different again: it has all 3 glyphs shown but stays in the reveal state, with
  // the script still stopped.
  const RevealCase cases[] = {
      {"CtrlShowsAtOnce", 2, 0, true, [] {}, LayerStateShown, 1, 3, 1, 0, false},
      {"KeptAgainstCtrl", 2, 1, true, [] {}, LayerStateTextReveal, 6, 0, 0, 1, true},
      {"KeptWithoutCtrl", 1, 1, false, [] {}, LayerStateTextReveal, 3, 0, 0, 1, true},
      {"CtrlEndsTheFadeIn", 5, 0, true, [] {}, LayerStateShown, 1, 3, 1, 0, false},
      {"ReadMessageWhole", 4, 0, false,
       [] {
         // With FontFlag 0 the read mark decides: a marked message gets step 1 and all glyphs, an
         // unmarked one step 6 and none. The position is looked up here because the table is built
         // before the game starts.
         UserSettings.FontFlag = 0;
         SetReadTextAt(CurrentScriptNumber, MessageIndex, 1);
       },
       LayerStateTextReveal, 1, 3, 0, 0, false},
      {"UnreadMessageRevealed", 4, 0, false, [] { UserSettings.FontFlag = 0; },
       LayerStateTextReveal, 6, 0, 0, 0, true},
      {"SkippingShowsAtOnce", 4, 1, false, [] { SkipMode = 1; }, LayerStateShown, 1, 3, 1, 1,
       false},
  };
  std::string commands;
  for (const RevealCase& c : cases)
    commands += "%SetTelopMessage(255,255,255,40,90,28,30," + std::to_string(c.kind) + "," +
                std::to_string(c.keep) + ",\"あいう\");";
  Story("%SetMode(0);%SetTelopMode(1,255,0);", commands);
  ASSERT_TRUE(StartToMark());
  ASSERT_TRUE(IsStoryArchiveSelected());
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.name);
    UserSettings.FontRank = 2;
    UserSettings.FontFlag = 1;
    SkipMode = 0;
    // Clears the mark that ReadMessageWhole sets, which could otherwise turn the unread row into a
    // read one.
    SetReadTextAt(CurrentScriptNumber, MessageIndex, 0);
    Telop().srcX = 0;
    c.setup();
    platform.SetKey(VkControl, c.ctrl);
    EXPECT_EQ(Step(), StepContinue);
    platform.SetKey(VkControl, false);
    EXPECT_EQ(Text().state, c.textState);
    EXPECT_EQ(Text().srcX, c.step);
    EXPECT_EQ(Text().speed, c.shown);
    EXPECT_EQ(ScriptRunning, c.running);
    // WaitLayer is not reset between rows, so a row that shows the text at once also proves that
    // the command clears the wait left by the row before.
    EXPECT_EQ(WaitLayer, c.running ? 0 : (c.kind == 5 ? 0 : LayerMessageText));
    EXPECT_EQ(Telop().srcX, c.telopSrcX);
    EXPECT_EQ(Text().width, c.startedNow ? static_cast<int32_t>(platform.clock) : 0);
    ScriptRunning = 1;
  }
}

// args holds the kind, the speed and the keep value. step, shown and width are read from the text
// layer's srcX, speed and width.
struct EraseCase {
  const char* args;
  bool ctrl;
  StepResult result;
  int32_t telopState;
  int32_t textState;
  int32_t step;
  int32_t telopSpeed;
  uint8_t running;
  int32_t telopSrcX;
  int32_t shown;
  int32_t width;  // -1: the time of the command
};

TEST_F(TelopEngineTest, EraseTelopMessageStartsItsEffectByKind) {
  // The second argument sets the step: 0 gives 3, 1 gives 6, 2 and 3 give 12. Any nonzero third
  // argument used with an effect is stored as 1, yet its size still matters for kind 3, where 0, 1
  // and 5 give telop speeds 12, 6 and 3.
  const EraseCase cases[] = {
      {"0,0,0", false, StepContinue, 0, 0, 2, 0, 1, 0, 3, 77},
      {"0,2,1", false, StepContinue, 0, 0, 2, 0, 1, 0, 3, 77},
      {"1,0,0", false, StepStop, TelopTextFadeOut, TelopTextFadeOut, 3, 1593, 0, 0, 3, 77},
      {"2,1,0", false, StepStop, TelopTextTypewriter, TelopTextTypewriter, 6, 2800, 0, 0, 0, -1},
      {"3,2,0", false, StepStop, TelopTextTypewriterTail, TelopTextTypewriterTail, 12, 12, 0, 0, 0,
       -1},
      {"3,2,1", false, StepStop, TelopTextTypewriterTail, TelopTextTypewriterTail, 12, 6, 0, 1, 0,
       -1},
      {"3,2,5", false, StepStop, TelopTextTypewriterTail, TelopTextTypewriterTail, 12, 3, 0, 1, 0,
       -1},
      {"4,3,1", false, StepStop, TelopTextCharFadeOut, TelopTextCharFadeOut, 12, 75, 0, 1, 0, 255},
      {"9,3,0", false, StepStop, TelopTextCharFadeOut, TelopTextCharFadeOut, 12, 100, 0, 0, 0,
       255},
      {"1,7,0", false, StepStop, LayerStateShown, LayerStateShown, 3, 1593, 0, 0, 3, 77},
      {"1,0,0", true, StepStop, LayerStateShown, 0, 3, 1593, 1, 0, 3, 77},
      {"1,0,2", true, StepStop, TelopTextFadeOut, TelopTextFadeOut, 3, 1593, 0, 1, 3, 77},
  };
  std::string commands;
  for (const EraseCase& c : cases) commands += std::string("%EraseTelopMessage(") + c.args + ");";
  Story("%SetMode(0);%SetTelopMode(1,255,0);%SetTelopMessage(255,255,255,40,90,28,30,0,0,\"あいう\");",
        commands);
  ASSERT_TRUE(StartToMark());
  for (const EraseCase& c : cases) {
    SCOPED_TRACE(std::string(c.args) + (c.ctrl ? " ctrl" : ""));
    // These odd values tell untouched fields from written ones. Kind 0, for example, leaves 2, 3
    // and 77 in the text layer but clears the telop's 9.
    Telop().state = LayerStateShown;
    Telop().srcX = 0;
    Telop().speed = 9;
    Text().state = LayerStateShown;
    Text().srcX = 2;
    Text().speed = 3;
    Text().width = 77;
    ScriptRunning = 1;
    TransitionStart = 5;
    platform.SetKey(VkControl, c.ctrl);
    EXPECT_EQ(Step(), c.result);
    // Released at once, so that the key does not cut short the effect of the next row.
    platform.SetKey(VkControl, false);
    EXPECT_FALSE(RenderLock.HeldByThisThread());
    EXPECT_EQ(Telop().state, c.telopState);
    EXPECT_EQ(Text().state, c.textState);
    EXPECT_EQ(Text().srcX, c.step);
    EXPECT_EQ(Telop().speed, c.telopSpeed);
    EXPECT_EQ(ScriptRunning, c.running);
    EXPECT_EQ(Telop().srcX, c.telopSrcX);
    EXPECT_EQ(Text().speed, c.shown);
    EXPECT_EQ(Text().width, c.width < 0 ? static_cast<int32_t>(platform.clock) : c.width);
    // The seed of 5 never survives: a plain erase clears the start time, and a command that stops
    // sets it to now, even where Ctrl has already ended the effect.
    EXPECT_EQ(TransitionStart, c.result == StepContinue ? 0u : platform.clock);
  }
}

// Runs kind 7 to its end with no help from the test. Flag 91 can only be set once the fade has let
// the script go on, and by then both layers must be back in the shown state with all 3 glyphs
// counted.
TEST_F(TelopEngineTest, TheTextFadesInCharacterByCharacterAndTheScriptRunsOn) {
  Story("%SetMode(0);%SetTelopMode(1,255,0);",
        "%SetTelopMessage(255,255,255,120,90,28,30,7,0,\"あいう\");%SetFlag(91);");
  ASSERT_TRUE(StartToMark());
  ASSERT_TRUE(TurnUntil([] { return GameFlags[91] == 1; }));
  EXPECT_EQ(Text().state, LayerStateShown);
  EXPECT_EQ(Text().speed, 3);
  EXPECT_EQ(Telop().state, LayerStateShown);
}

}  // namespace
}  // namespace tsumugi::test
