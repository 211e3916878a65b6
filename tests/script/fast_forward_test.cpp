// The Ctrl fast-forward on a started engine: what each kind of command
// returns, the end states it puts in place at once, the arguments it reads
// exactly as normal play reads them, and a loop without a stop.
#include "script/fast_forward.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "kit/picture.h"
#include "platform/platform.h"
#include "script/interpreter.h"
#include "shell/frame_tick.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

class FastForwardTest : public EngineHarness {
 protected:
  FastForwardTest() {
    game.title = kit::UniqueTitle("fast-forward");
    for (int b = 0; b < 4; ++b)
      game.backgrounds.push_back(kit::Picture(800, 600, kit::Bgr{uint8_t(40 * b), 90, 200}));
    for (int s = 0; s < 3; ++s)
      game.sprites.push_back(kit::Picture(200, 300, kit::Bgr{10, uint8_t(60 * s), 30}));
  }
  // Every snippet is a system script of its own; script n is started at.
  void StartWith(const std::vector<std::string>& scripts) {
    game.systemScripts = scripts;
    ASSERT_TRUE(Start().running);
    GameMode = ModeText;
    ScriptRunning = 1;
  }
  static void At(int script) {
    SelectScriptArchive(0);
    ASSERT_TRUE(JumpToScript(script));
  }
  // Fast-forward commands until a stop; the number of calls made.
  static int RunToStop(int limit = 1000) {
    for (int n = 1; n <= limit; ++n)
      if (FastForwardScriptCommand() == FastForwardStop) return n;
    return limit + 1;
  }
};

struct ResultCase {
  const char* snippet;
  FastForwardResult result;
};

// One command of each kind: applied and continued, applied and fallen
// through like an unknown name, or the end of this frame's run.
TEST_F(FastForwardTest, EachCommandGivesTheResultOfItsRow) {
  const ResultCase cases[] = {
      {"%SetBackGround(1,2);", FastForwardDone},
      {"%ChangeBackGround(2,1,0);", FastForwardDone},
      {"%EraseBackGround(1);", FastForwardIgnored},
      {"%FadeOUT(1,2,0,0);", FastForwardDone},
      {"%FadeIN(2);", FastForwardDone},
      {"%SetCharactor(1,0,0,0,0,200,300,2,0);", FastForwardDone},
      {"%EraseCharaAll(1,0);", FastForwardDone},
      {"%SetNameWindow(2,1);", FastForwardDone},
      {"%SetMessage(255,255,255,0,0,\"abc\");", FastForwardDone},
      {"%EraseMessage(1);", FastForwardDone},
      {"%SetFontPosition(40,20);", FastForwardIgnored},
      {"%SetFlag(7);", FastForwardDone},
      {"%SubCount+(1,2,3);", FastForwardIgnored},
      {"%GetModeFlag();", FastForwardDone},
      {"%SetCV(12,1,0);", FastForwardDone},
      {"%SetSE(5,0);", FastForwardDone},
      {"%StopSE();", FastForwardIgnored},
      {"%StopBGM(1);", FastForwardDone},
      {"%StartMovieEx();", FastForwardDone},
      {"%System_Lock();", FastForwardIgnored},
      {"%NoSuchCommand(1);", FastForwardIgnored},
      {"%SetScriptPos(1);", FastForwardIgnored},  // the interpreter's, not the fast-forward's
      {"%MoveAll(1,0);", FastForwardStop},
      {"%SetMode(1);", FastForwardStop},
      {"%SetSelect(1,\"a\",\"b\");", FastForwardStop},
      {"%SetSelect++(1,\"a\",\"b\");", FastForwardStop},
      {"%EraseTelopMode();", FastForwardStop},
      {"%EndTelopMode(0,2);", FastForwardStop},
      {"%LoadMovieEx(0,0,0,0,\"op.mpg\");", FastForwardStop},
      {"%Game_END(1);", FastForwardStop},
      {"no command at all", FastForwardStop},  // the end of the buffer
  };
  std::vector<std::string> scripts;
  for (const ResultCase& c : cases) scripts.push_back(c.snippet);
  StartWith(scripts);
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(cases[n].snippet);
    At(static_cast<int>(n));
    GameMode = ModeText;
    QuitFlag = 0;
    const int32_t counter = CommandCounter;
    EXPECT_EQ(FastForwardScriptCommand(), cases[n].result);
    const bool parsed = cases[n].snippet[0] == '%';
    EXPECT_EQ(CommandCounter, counter + (parsed ? 1 : 0));
  }
  QuitFlag = 0;
}

// The end states the rows put in place, each after a fresh start of its
// snippet; none of them leaves a wait or a fade behind.
TEST_F(FastForwardTest, RowsPutTheirEndStateInPlaceAtOnce) {
  StartWith({
      "%SetBackGround(2,3);",                                     // 0
      "%SetCharactor(1,100,50,0,0,200,300,3,1);",                 // 1
      "%SetCV(12,1,2);%SetSE(5,0);%SetMessage(10,20,30,0,0,\"hi\");",  // 2
      "%MoveAll(0,0);",                                           // 3
      "%MoveAll(2,0);",                                           // 4
      "%SetMode(1);",                                             // 5
      "%ShowCharactorALL(0,2);",                                  // 6
      "%EraseTelopMode();",                                       // 7
      "%SetNameWindow(6,2);",                                     // 8
      "%SetBGRandam(1,1,20,3,0);",                                // 9
      "%LoadMovieEx(0,0,0,0,\"op.mpg\");",                        // 10
  });
  // The picture already shown is decoded again.
  At(0);
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 2, LayerStateShown, 0};
  BackgroundPicture.assign(BackgroundPicture.size(), 0);
  RunToStop();
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 2);
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateShown);
  EXPECT_EQ(BackgroundPicture[0], 80);  // blue of picture 2
  EXPECT_EQ(WaitLayer, 0);

  At(1);
  RunToStop();
  const LayerRecord& chara = LayerTable[LayerCharacterB];
  EXPECT_EQ(chara.imageId, 1);
  EXPECT_EQ(chara.state, LayerStateShown);
  EXPECT_EQ(chara.alpha, 255);
  EXPECT_EQ(chara.x, 100);
  EXPECT_EQ(chara.y, 50);
  EXPECT_EQ(chara.width, 200);
  EXPECT_EQ(chara.height, 300);
  EXPECT_EQ(LayerTable[LayerCharacterChange].state, 0);

  // The voice stays with the message, the effect does not.
  At(2);
  RunToStop();
  const MessageRecord& record = MessageHistory.records[0];
  EXPECT_EQ(record.voice, 12);
  EXPECT_EQ(record.voiceCharacter, 1);
  EXPECT_EQ(record.voicePan, 2);
  EXPECT_EQ(record.soundEffect, 0);
  EXPECT_STREQ(record.text, "hi");
  EXPECT_EQ(record.colour[0], 30);
  EXPECT_EQ(record.colour[2], 10);
  const LayerRecord& text = LayerTable[LayerMessageText];
  EXPECT_EQ(text.state, LayerStateShown);
  EXPECT_GT(text.height, 0);
  EXPECT_EQ(text.speed, text.height);  // every glyph shown
  EXPECT_EQ(WaitLayer, 0);

  struct WaitCase {
    int script;
    int32_t clicks;
    uint8_t running;
  };
  for (const WaitCase& c : {WaitCase{3, 0, 1}, WaitCase{4, 2, 0}}) {
    SCOPED_TRACE(c.script);
    At(c.script);
    ScriptRunning = 1;
    LayerTable[LayerClickIcon].state = 0;
    EXPECT_EQ(FastForwardScriptCommand(), FastForwardStop);
    EXPECT_EQ(ClickWaitCount, c.clicks);
    EXPECT_EQ(ScriptRunning, c.running);
    EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
  }
  // A read message skipped as read: no click icon.
  UserSettings.SkipReadTextOnly = 1;
  SetReadTextAt(CurrentScriptNumber, MessageIndex, 1);
  At(4);
  LayerTable[LayerClickIcon].state = 0;
  EXPECT_EQ(FastForwardScriptCommand(), FastForwardStop);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  UserSettings.SkipReadTextOnly = 0;

  At(5);
  SkipMode = 1;
  ScriptRunning = 0;
  EXPECT_EQ(FastForwardScriptCommand(), FastForwardStop);
  EXPECT_EQ(GameMode, ModeTextFree);
  EXPECT_EQ(SkipMode, 0);
  EXPECT_EQ(ScriptRunning, 1);

  // Empty slots stay as they are.
  At(6);
  LayerTable[40] = {0, 0, 0, 0, 0, 0, 0, 7, 0, 0};
  LayerTable[41] = {};
  RunToStop();
  EXPECT_EQ(LayerTable[40].state, LayerStateShown);
  EXPECT_EQ(LayerTable[40].alpha, 255);
  EXPECT_EQ(LayerTable[41].state, 0);
  EXPECT_EQ(LayerTable[41].alpha, 0);

  At(7);
  GameMode = ModeText;
  LayerTable[LayerTelop].state = LayerStateShown;
  LayerTable[LayerMessageText].state = LayerStateShown;
  EXPECT_EQ(FastForwardScriptCommand(), FastForwardStop);
  EXPECT_EQ(LayerTable[LayerTelop].state, 0);
  EXPECT_EQ(LayerTable[LayerMessageText].state, 0);
  EXPECT_EQ(GameMode, ModeText);

  // The name at its place at once, with no fade to wait on.
  At(8);
  WaitLayer = 0;
  ScriptRunning = 1;
  RunToStop();
  const LayerRecord& name = LayerTable[LayerNameWindow];
  EXPECT_EQ(name.imageId, 6);
  EXPECT_EQ(name.state, LayerStateShown);
  EXPECT_EQ(name.alpha, 255);
  EXPECT_EQ(name.srcX, 136);  // cell 6: column 1 of 136-wide cells
  EXPECT_EQ(name.srcY, 34);
  EXPECT_EQ(MessageHistory.records[0].speaker, 6);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);

  // A filtered pick with no flag set changes nothing.
  At(9);
  LayerTable[LayerBackground].imageId = 2;
  for (int f = 20; f < 23; ++f) GameFlags[f] = 0;
  EXPECT_EQ(FastForwardScriptCommand(), FastForwardDone);
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 2);

  At(10);
  EXPECT_EQ(FastForwardScriptCommand(), FastForwardStop);
  EXPECT_STREQ(CurrentMoviePath, "snd\\op.mpg");
}

// The arguments are read by the interpreter's reader: a counter named with
// a '-' in its arguments is the one normal play writes.
TEST_F(FastForwardTest, ArgumentsReadAsNormalPlayReadsThem) {
  const char* const texts[] = {"%SetCount(3,-5);", "%SetCount(3-5);", "%SetCount(10-5,3);",
                               "%SetCount(4,7);", "%AddCount(4,-2);"};
  std::vector<std::string> scripts(std::begin(texts), std::end(texts));
  StartWith(scripts);
  for (size_t n = 0; n < scripts.size(); ++n) {
    SCOPED_TRACE(scripts[n]);
    std::memset(GameCounters, 0, sizeof GameCounters);
    std::memset(GameCounters + 4, 9, 1);
    At(static_cast<int>(n));
    ExecuteScriptCommand();
    std::vector<uint8_t> normal(std::begin(GameCounters), std::end(GameCounters));
    std::memset(GameCounters, 0, sizeof GameCounters);
    std::memset(GameCounters + 4, 9, 1);
    At(static_cast<int>(n));
    FastForwardScriptCommand();
    EXPECT_EQ(std::vector<uint8_t>(std::begin(GameCounters), std::end(GameCounters)), normal);
  }
}

// A telop with a fade: it fades in on its own, at the Ctrl speeds, while the
// run goes on past it.
TEST_F(FastForwardTest, ATelopFadesInAtTheCtrlSpeedsAndTheRunGoesOn) {
  struct SpeedCase {
    int32_t argument;
    int32_t speed;
  };
  const SpeedCase cases[] = {{1, 1593}, {2, 2800}, {3, 4500}, {4, 4500}, {9, 4500}};
  std::vector<std::string> scripts;
  for (const SpeedCase& c : cases)
    scripts.push_back("%SetTelopMode(1,200," + std::to_string(c.argument) + ");%SetFlag(7);");
  StartWith(scripts);
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(cases[n].argument);
    At(static_cast<int>(n));
    GameMode = ModeText;
    ScriptRunning = 1;
    GameFlags[7] = 0;
    EXPECT_EQ(FastForwardScriptCommand(), FastForwardIgnored);
    const LayerRecord& telop = LayerTable[LayerTelop];
    EXPECT_EQ(telop.state, LayerStateFadeIn);
    EXPECT_EQ(telop.speed, cases[n].speed);
    EXPECT_EQ(telop.imageId, 200);
    EXPECT_EQ(telop.alpha, 0);
    EXPECT_EQ(GameMode, ModeTelop);
    EXPECT_EQ(ScriptRunning, 1);
    EXPECT_EQ(FastForwardScriptCommand(), FastForwardDone) << "the run goes on";
    EXPECT_EQ(GameFlags[7], 1);
  }
}

// Of a run of background changes only the picture shown last needs its
// pixels, but a command that writes the picture itself comes after them: its
// picture stays.
TEST_F(FastForwardTest, ACommandThatLoadsTheBackgroundItselfKeepsItsPicture) {
  StartWith({"%SetBackGround(1,0);%ChangeBackGround(2,0,0);%SetupRChart(0,3,0,0,0);"});
  At(0);
  BackgroundPicture.assign(BackgroundPicture.size(), 0);
  RunToStop();
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 2);
  EXPECT_EQ(BackgroundPicture[6], 120);  // blue of picture 3, past the bytes it clears
  EXPECT_EQ(GameMode, ModeRChartIntro);
}

// A script that jumps back on itself with no stop ends the frame all the
// same, after the frame's budget of commands.
TEST_F(FastForwardTest, ALoopWithoutAStopEndsTheFrame) {
  StartWith({"%AddLCount(1,1);%SkipScript(0);%LoadScript(0);"});
  At(0);
  GameMode = ModeTextFree;
  ScriptRunning = 1;
  LongCounters[1] = 0;
  platform.SetKey(VkControl, true);
  EXPECT_TRUE(RunFrameTick());
  platform.SetKey(VkControl, false);
  EXPECT_EQ(LongCounters[1], (kFastForwardCommandBudget + 2) / 3);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(GameMode, ModeTextFree);
}

// Out of budget with no stop, the frame still gets the picture the loop
// shows last, even when the budget ends between a change and the jump that
// would have paid for it.
TEST_F(FastForwardTest, ALoopWithoutAStopLeavesItsLastBackgroundDecoded) {
  StartWith({"%SetBackGround(1,0);%SetBackGround(2,0);%LoadScript(0);"});
  At(0);
  GameMode = ModeTextFree;
  ScriptRunning = 1;
  BackgroundPicture.assign(BackgroundPicture.size(), 0);
  platform.SetKey(VkControl, true);
  EXPECT_TRUE(RunFrameTick());
  platform.SetKey(VkControl, false);
  // The frame's last command: the first change, the second, or the jump.
  const int32_t last = (kFastForwardCommandBudget - 1) % 3;
  const int32_t picture = last == 0 ? 1 : 2;
  EXPECT_EQ(LayerTable[LayerBackground].imageId, picture);
  EXPECT_EQ(BackgroundPicture[0], 40 * picture);
}

}  // namespace
}  // namespace tsumugi::test
