// The background commands that set, erase, cross-fade, wipe and scroll the
// background, and what every timed command of the family shares: the speed
// argument, the wait, the lock and the missing archive.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <thread>

#include "background_fixture.h"
#include "common/render_lock.h"
#include "screen/slide_rule.h"
#include "screen/transition.h"
#include "script/commands_background.h"
#include "script/script_command.h"
#include "state/layers.h"
#include "state/movies.h"

namespace tsumugi {
namespace {

using test::BackgroundCommandTest;
using Handler = StepResult (*)(const ScriptCommandArgs&);

// Calls the background command handlers directly and checks the layer records, picture buffers,
// wait and lock they leave behind. A timed handler puts a state and a speed in a layer record,
// notes the start time and names the layer to wait for in WaitLayer; one test then runs
// StepTransition to follow a cross-fade to its end. The constructor writes the archives anew for
// each test, but the loops over case tables run inside one test, so they reset by hand what a
// round depends on.
class BackgroundSet : public BackgroundCommandTest {
 protected:
  BackgroundSet() { WriteArchives(); }
};

// One timed command: where its speed argument goes, the layer it moves and
// waits on, the state it fades with and the end state of speed 0.
struct TimedCase {
  const char* name;
  Handler handler;
  // Index into args.i of the speed argument. In slot 0 it replaces the 2 that the test passes; in
  // slot 1 the 2 stays as the first argument.
  int speedSlot;
  int layer;
  int32_t fadeState;
  // Speed 0 skips the fade and must leave the layer in this state at once, without a wait.
  int32_t zeroState;
  int32_t zeroAlpha;
  bool coverShownFirst;  // FadeIN needs a cover to take away
};

const TimedCase kTimedCases[] = {
    {"SetBackGround", CommandSetBackGround, 1, LayerBackground, LayerStateFadeIn, LayerStateShown,
     255, false},
    {"EraseBackGround", CommandEraseBackGround, 0, LayerBackground, LayerStateFadeOut,
     LayerStateHidden, 0, false},
    {"FadeOUT", CommandFadeOUT, 1, LayerScreenFade, LayerStateFadeIn, LayerStateShown, 255, false},
    {"FadeIN", CommandFadeIN, 0, LayerScreenFade, LayerStateFadeOut, LayerStateHidden, 0, true},
};

TEST_F(BackgroundSet, SpeedArgumentsSelectTheStandardSpeedsAndTheWait) {
  // Arguments 1, 2 and 3 have speeds of their own; the others tried here, a negative one too, get
  // the same 6200 as 4.
  const struct {
    int32_t argument;
    int32_t speed;
  } speeds[] = {{1, 1593}, {2, 2800}, {3, 4500}, {4, 6200}, {5, 6200}, {-2, 6200}};
  for (const TimedCase& c : kTimedCases) {
    for (const auto& s : speeds) {
      SCOPED_TRACE(std::string(c.name) + " speed " + std::to_string(s.argument));
      ClearLayerTable();
      if (c.coverShownFirst) LayerTable[c.layer].state = LayerStateShown;
      ScriptRunning = 1;
      WaitLayer = 0;
      // Moves the clock on so that a start time left over from the round before cannot pass for
      // the new one.
      platform.AdvanceMs(17);
      ScriptCommandArgs args = Args({2, 0, 0, 0});
      args.i[c.speedSlot] = s.argument;
      EXPECT_EQ(c.handler(args), StepContinue);
      const LayerRecord& r = LayerTable[c.layer];
      EXPECT_EQ(r.state, c.fadeState);
      EXPECT_EQ(r.speed, s.speed);
      EXPECT_EQ(WaitLayer, c.layer);
      EXPECT_EQ(ScriptRunning, 0);
      EXPECT_EQ(TransitionStart, platform.NowMs());
    }
    SCOPED_TRACE(std::string(c.name) + " speed 0");
    ClearLayerTable();
    if (c.coverShownFirst) LayerTable[c.layer].state = LayerStateShown;
    ScriptRunning = 1;
    WaitLayer = 0;
    // Without a fade the start time must not be written, so this marker has to survive the call.
    TransitionStart = 5;
    ScriptCommandArgs args = Args({2, 0, 0, 0});
    args.i[c.speedSlot] = 0;
    EXPECT_EQ(c.handler(args), StepContinue);
    EXPECT_EQ(LayerTable[c.layer].state, c.zeroState);
    EXPECT_EQ(LayerTable[c.layer].alpha, c.zeroAlpha);
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(ScriptRunning, 1);
    EXPECT_EQ(TransitionStart, 5u);
  }
}

TEST_F(BackgroundSet, SetBackGroundDecodesUnlessThePictureIsShown) {
  // Non-zero filler, so that the check below shows the whole state being cleared along with the
  // load.
  std::memset(JpegBackgroundState, 7, sizeof JpegBackgroundState);
  EXPECT_EQ(CommandSetBackGround(Args({3, 0})), StepContinue);
  EXPECT_TRUE(Holds(BackgroundPicture, Numbered(3)));
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 3);
  EXPECT_TRUE(std::all_of(std::begin(JpegBackgroundState), std::end(JpegBackgroundState),
                          [](uint8_t b) { return b == 0; }));
  // Shown already: nothing is decoded, and speed 0 shows it at 255.
  BackgroundPicture.assign(BackgroundPicture.size(), kSentinel);
  // A layer part of the way through a fade: speed 0 must still bring it to 255, although the
  // decode is left out.
  LayerTable[LayerBackground].alpha = 40;
  EXPECT_EQ(CommandSetBackGround(Args({3, 0})), StepContinue);
  EXPECT_TRUE(Untouched(BackgroundPicture));
  EXPECT_EQ(LayerTable[LayerBackground].alpha, 255);
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateShown);
  // The blank picture 8 is reloaded even then.
  CommandSetBackGround(Args({8, 0}));
  BackgroundPicture.assign(BackgroundPicture.size(), kSentinel);
  // The second request for 8 finds the sentinel in the buffer and, unlike the one for picture 3,
  // has to replace it.
  CommandSetBackGround(Args({8, 0}));
  EXPECT_TRUE(Holds(BackgroundPicture, Numbered(8)));
}

// A hidden layer has imageId 0, the same as the picture asked for. Comparing numbers alone would
// take picture 0 as shown already and leave the old pixels, so the layer state has to count too.
TEST_F(BackgroundSet, SetBackGroundOfPictureZeroOnAHiddenLayerDecodesIt) {
  // At start-up the layer is hidden with imageId 0; after EraseBackGround too.
  EXPECT_EQ(CommandSetBackGround(Args({0, 2})), StepContinue);
  EXPECT_TRUE(Holds(BackgroundPicture, Numbered(0)));
  EXPECT_EQ(LayerTable[LayerBackground].alpha, 0);
  CommandSetBackGround(Args({5, 0}));
  CommandEraseBackGround(Args({0}));
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 0);
  EXPECT_EQ(LayerTable[LayerBackground].state, 0);
  CommandSetBackGround(Args({0, 0}));
  EXPECT_TRUE(Holds(BackgroundPicture, Numbered(0)));
}

// The new picture goes to TransitionPicture while BackgroundPicture keeps the old one, as a
// cross-fade needs both. imageId names the new picture from the start, before the fade has ended.
TEST_F(BackgroundSet, ChangeBackGroundCrossFadesTheNewPicture) {
  std::memset(JpegBackgroundState, 7, sizeof JpegBackgroundState);
  EXPECT_EQ(CommandChangeBackGround(Args({4, 2, 0})), StepContinue);
  EXPECT_TRUE(Holds(TransitionPicture, Numbered(4)));
  EXPECT_TRUE(Untouched(BackgroundPicture));
  EXPECT_TRUE(Cleared(TransitionMask));
  EXPECT_EQ(JpegBackgroundState[0], 0);
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 4);
  const LayerRecord& second = LayerTable[LayerSecondBackground];
  EXPECT_EQ(second.state, LayerStateCrossFade);
  EXPECT_EQ(second.alpha, 0);
  EXPECT_EQ(second.speed, 2800);
  EXPECT_EQ(WaitLayer, LayerSecondBackground);
  EXPECT_EQ(ScriptRunning, 0);
}

// Speed 0 does not bypass the transition: the fade is set up with alpha already at 255 and start
// time 0, and the script still waits for it. The reveal argument of 1 has no effect.
TEST_F(BackgroundSet, ChangeBackGroundAtSpeedZeroEndsNextFrameWithoutAReveal) {
  EXPECT_EQ(CommandChangeBackGround(Args({4, 0, 1})), StepContinue);
  const LayerRecord& second = LayerTable[LayerSecondBackground];
  EXPECT_EQ(second.state, LayerStateCrossFade);
  EXPECT_EQ(second.alpha, 255);
  EXPECT_EQ(second.speed, 255);
  EXPECT_EQ(TransitionStart, 0u);
  EXPECT_EQ(WaitLayer, LayerSecondBackground);
  EXPECT_EQ(BlockRevealKind, 0);
  // The next step finishes it: the new picture becomes the background.
  platform.AdvanceMs(33);
  // The command leaves WaitLayer set; clearing it and letting the script go on is the work of this
  // step.
  EXPECT_EQ(StepTransition(), TransitionFinished);
  EXPECT_TRUE(Holds(BackgroundPicture, Numbered(4)));
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

// For a block reveal the speed field holds a small number instead of a standard speed. Kinds 1 and
// 2 fit 3 minus the argument, so speed 1 gives 2 and speed 3 gives 0; kind 3 is one higher and
// gives 3 for speed 1. Kinds 0 and 4 cross-fade.
TEST_F(BackgroundSet, ChangeBackGroundRevealKinds) {
  const struct {
    int32_t reveal;
    int32_t speed;
    int32_t state;
    // Expected source position and height of a reveal; shift is the expected speed field, in the
    // cross-fade rows too.
    int32_t srcX, srcY, height, shift;
  } cases[] = {
      {1, 1, LayerStateBlockReveal, 32, 0, kHeight, 2},
      {1, 3, LayerStateBlockReveal, 32, 0, kHeight, 0},
      {2, 2, LayerStateBlockReveal, 0, 32, 0, 1},
      {3, 1, LayerStateBlockReveal, 0, 0, 0, 3},
      {0, 2, LayerStateCrossFade, 0, 0, 0, 2800},
      {4, 2, LayerStateCrossFade, 0, 0, 0, 2800},
      // Speeds outside 0-4 cross-fade at the fastest standard speed.
      {0, 4, LayerStateCrossFade, 0, 0, 0, 6200},
      {0, 5, LayerStateCrossFade, 0, 0, 0, 6200},
      {0, -2, LayerStateCrossFade, 0, 0, 0, 6200},
      {4, INT32_MAX, LayerStateCrossFade, 0, 0, 0, 6200},
      {4, INT32_MIN, LayerStateCrossFade, 0, 0, 0, 6200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "reveal " << c.reveal << " speed " << c.speed);
    ClearLayerTable();
    BlockRevealKind = 0;
    // A stale position, to show that a block reveal sets x back to 0 itself.
    LayerTable[LayerSecondBackground].x = 9;
    EXPECT_EQ(CommandChangeBackGround(Args({4, c.speed, c.reveal})), StepContinue);
    const LayerRecord& second = LayerTable[LayerSecondBackground];
    EXPECT_EQ(second.state, c.state);
    EXPECT_EQ(second.speed, c.shift);
    EXPECT_EQ(WaitLayer, LayerSecondBackground);
    if (c.state != LayerStateBlockReveal) {
      EXPECT_EQ(BlockRevealKind, 0);
      EXPECT_EQ(second.alpha, 0);
      continue;
    }
    EXPECT_EQ(BlockRevealKind, c.reveal);
    EXPECT_EQ(second.alpha, 255);
    EXPECT_EQ(second.x, 0);
    EXPECT_EQ(second.width, 0);
    EXPECT_EQ(second.srcX, c.srcX);
    EXPECT_EQ(second.srcY, c.srcY);
    EXPECT_EQ(second.height, c.height);
  }
}

TEST_F(BackgroundSet, ChangeBackGroundRevealIsLeftOutWhenSkippingOrWithCtrl) {
  // One trigger is on in each round: first Ctrl with SkipMode 0, then SkipMode 1 with the key up.
  // Either turns the reveal into a cross-fade at the standard speed of argument 1.
  for (bool ctrl : {true, false}) {
    ClearLayerTable();
    platform.SetKey(VkControl, ctrl);
    SkipMode = ctrl ? 0 : 1;
    CommandChangeBackGround(Args({4, 1, 1}));
    EXPECT_EQ(LayerTable[LayerSecondBackground].state, LayerStateCrossFade) << ctrl;
    EXPECT_EQ(LayerTable[LayerSecondBackground].speed, 1593) << ctrl;
    EXPECT_EQ(BlockRevealKind, 0) << ctrl;
  }
}

TEST_F(BackgroundSet, EffectBackGroundStartsTheRuleWipe) {
  // Indexed by the kind argument, so kind 1 must give RuleKindSoft and kind 2 the value 0x12.
  const int32_t kinds[] = {RuleKindHard, RuleKindSoft, 0x12, 0x14, RuleKindGraded};
  for (int32_t kind = 0; kind < 5; ++kind) {
    SCOPED_TRACE(kind);
    ClearLayerTable();
    RulePicture.assign(RulePicture.size(), kSentinel);
    ScriptRunning = 1;
    EXPECT_EQ(CommandEffectBackGround(Args({5, 2, 17, kind})), StepStop);
    const LayerRecord& wipe = LayerTable[LayerRuleTransition];
    EXPECT_EQ(wipe.state, kinds[kind]);
    EXPECT_EQ(wipe.alpha, 255);
    // The wipe stores its speed argument as given, without the lookup that the fades use.
    EXPECT_EQ(wipe.speed, 17);
    EXPECT_EQ(wipe.imageId, 2);
    EXPECT_EQ(LayerTable[LayerBackground].imageId, 5);
    EXPECT_TRUE(Holds(TransitionPicture, Numbered(5)));
    EXPECT_TRUE(Holds(RulePicture, Rule(2)));
    EXPECT_TRUE(Untouched(BackgroundPicture));
    EXPECT_TRUE(Cleared(TransitionMask));
    EXPECT_EQ(WaitLayer, LayerRuleTransition);
    EXPECT_EQ(ScriptRunning, 0);
  }
}

// The quick paths of the two rule-wipe commands: which triggers cut the wipe
// and which leave it.
struct QuickCase {
  const char* name;
  bool effectFlag;
  bool skip;
  bool ctrl;
  // The EffectFlag and SkipMode rows use kinds 3 and 4, which Ctrl does not cut, so they also show
  // that these two reach further than the key. Kind 9 names no wipe and is quick without a
  // trigger.
  int32_t kind;
  // Expected outcome: true when the picture goes straight to BackgroundPicture and neither a wipe
  // nor a wait starts.
  bool quick;
};
const QuickCase kQuickCases[] = {
    {"EffectFlag", true, false, false, 3, true}, {"SkipMode", false, true, false, 4, true},
    {"CtrlKind0", false, false, true, 0, true},  {"CtrlKind2", false, false, true, 2, true},
    {"CtrlKind3", false, false, true, 3, false}, {"CtrlKind4", false, false, true, 4, false},
    {"None", false, false, false, 1, false},     {"UnknownKind", false, false, false, 9, true},
};

TEST_F(BackgroundSet, EffectBackGroundQuickPaths) {
  for (const QuickCase& c : kQuickCases) {
    SCOPED_TRACE(c.name);
    ClearLayerTable();
    BackgroundPicture.assign(BackgroundPicture.size(), kSentinel);
    // The three triggers are written in each round, the false ones too, so that a row does not
    // inherit the setting of the row before.
    UserSettings.EffectFlag = c.effectFlag ? 1 : 0;
    SkipMode = c.skip ? 1 : 0;
    platform.SetKey(VkControl, c.ctrl);
    WaitLayer = 0;
    ScriptRunning = 1;
    const StepResult result = CommandEffectBackGround(Args({6, 1, 30, c.kind}));
    EXPECT_EQ(LayerTable[LayerBackground].imageId, 6);
    if (c.quick) {
      EXPECT_EQ(result, StepContinue);
      EXPECT_TRUE(Holds(BackgroundPicture, Numbered(6)));
      EXPECT_EQ(LayerTable[LayerRuleTransition].state, 0);
      EXPECT_EQ(WaitLayer, 0);
      EXPECT_EQ(ScriptRunning, 1);
    } else {
      EXPECT_EQ(result, StepStop);
      EXPECT_TRUE(Untouched(BackgroundPicture));
      EXPECT_NE(LayerTable[LayerRuleTransition].state, 0);
      EXPECT_EQ(WaitLayer, LayerRuleTransition);
    }
  }
}

// A scroll is spread over two records: LayerBackground carries the state and is waited for,
// LayerSecondBackground carries direction, speed and position. One field starts at a full width or
// height: x for direction 0, srcX for 1, srcY for 2 and y for 3.
TEST_F(BackgroundSet, ScrollBackGroundDirections) {
  const struct {
    int32_t direction;
    int32_t x, y, srcX, srcY, width;
  } cases[] = {
      {0, kWidth, 0, 0, 0, 0},
      {1, 0, 0, kWidth, 0, 0},
      {2, 0, 0, 0, kHeight, 77},
      {3, 0, kHeight, 0, 0, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    ClearLayerTable();
    // Filler that shows which fields the command writes: the 5s must be replaced, while 77 remains
    // in height and, for directions 2 and 3, in width.
    LayerTable[LayerSecondBackground] = {5, 5, 5, 5, 77, 77, 5, 5, 5, 5};
    EXPECT_EQ(CommandScrollBackGround(Args({7, c.direction, 4})), StepStop);
    const LayerRecord& slide = LayerTable[LayerSecondBackground];
    EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateSlide);
    EXPECT_EQ(LayerTable[LayerBackground].imageId, 7);
    // Stored as direction plus one, so direction 0 reads as 1.
    EXPECT_EQ(slide.alpha, c.direction + 1);
    EXPECT_EQ(slide.speed, 4);
    EXPECT_EQ(slide.x, c.x);
    EXPECT_EQ(slide.y, c.y);
    EXPECT_EQ(slide.srcX, c.srcX);
    EXPECT_EQ(slide.srcY, c.srcY);
    EXPECT_EQ(slide.width, c.width);
    EXPECT_EQ(slide.height, 77);  // not the command's
    EXPECT_TRUE(Holds(TransitionPicture, Numbered(7)));
    EXPECT_TRUE(Untouched(BackgroundPicture));
    EXPECT_EQ(WaitLayer, LayerBackground);
    EXPECT_EQ(ScriptRunning, 0);
  }
}

// Ctrl does not cut a slide, unlike a rule wipe of kind 0 or 2. A direction outside 0-3 has no
// slide to run, and a slide with step 0 would never arrive and end the wait, so both show the
// picture at once.
TEST_F(BackgroundSet, ScrollBackGroundQuickPaths) {
  const struct {
    const char* name;
    bool effectFlag, skip, ctrl;
    int32_t direction, step;
    bool quick;
  } cases[] = {
      {"EffectFlag", true, false, false, 0, 4, true},
      {"SkipMode", false, true, false, 1, 4, true},
      {"CtrlSlides", false, false, true, 2, 4, false},
      {"UnknownDirection", false, false, false, 4, 4, true},
      {"NegativeDirection", false, false, false, -1, 4, true},
      {"StepThatDoesNotMove", false, false, false, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLayerTable();
    BackgroundPicture.assign(BackgroundPicture.size(), kSentinel);
    UserSettings.EffectFlag = c.effectFlag ? 1 : 0;
    SkipMode = c.skip ? 1 : 0;
    platform.SetKey(VkControl, c.ctrl);
    WaitLayer = 0;
    ScriptRunning = 1;
    const StepResult result = CommandScrollBackGround(Args({9, c.direction, c.step}));
    EXPECT_EQ(LayerTable[LayerBackground].imageId, 9);
    EXPECT_EQ(result, c.quick ? StepContinue : StepStop);
    // For a started slide this must be false, since the new picture is still in TransitionPicture.
    EXPECT_EQ(Holds(BackgroundPicture, Numbered(9)), c.quick);
    EXPECT_EQ(LayerTable[LayerBackground].state, c.quick ? 0 : LayerStateSlide);
    EXPECT_EQ(WaitLayer, c.quick ? 0 : LayerBackground);
  }
}

// A number out of range is not treated as an error: the buffer stays as it was, but the number is
// recorded and the layer is shown. kBackgrounds itself is already out of range.
TEST_F(BackgroundSet, BadPictureNumbersLeaveTheBufferAndTheProgramRuns) {
  for (int32_t picture : {kBackgrounds, 5000, -1}) {
    SCOPED_TRACE(picture);
    ClearLayerTable();
    EXPECT_EQ(CommandSetBackGround(Args({picture, 0})), StepContinue);
    EXPECT_TRUE(Untouched(BackgroundPicture));
    EXPECT_EQ(LayerTable[LayerBackground].imageId, picture);
    EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateShown);
    CommandChangeBackGround(Args({picture, 1, 0}));
    EXPECT_TRUE(Untouched(TransitionPicture));
  }
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_TRUE(platform.boxes.empty());
}

// Unlike a bad picture number, a missing archive sets QuitFlag and adds an entry to
// platform.boxes. The fade and the wait still start as if the picture had been read.
TEST_F(BackgroundSet, AMissingArchiveIsReportedAndTheCommandGoesOn) {
  std::filesystem::remove(folder.File(BackgroundArchive));
  EXPECT_EQ(CommandSetBackGround(Args({2, 1})), StepContinue);
  EXPECT_TRUE(Untouched(BackgroundPicture));
  EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateFadeIn);
  EXPECT_EQ(WaitLayer, LayerBackground);
  EXPECT_NE(QuitFlag.load(), 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
}

// Every handler of the family leaves RenderLock as it found it.
TEST_F(BackgroundSet, EveryCommandReleasesTheLock) {
  // A new handler has to be added here by hand, or the lock check passes it by.
  const Handler handlers[] = {CommandSetBackGround,
                              CommandEraseBackGround,
                              CommandChangeBackGround,
                              CommandEffectBackGround,
                              CommandSetBGRandam,
                              CommandEffectBGRandam,
                              CommandScreenBackGround,
                              CommandScreenMaskBackGround,
                              CommandScreenMaskBackGroundEx,
                              CommandScreenBackGroundRnd,
                              CommandScreenMaskBackGroundRnd,
                              CommandStopScreen,
                              CommandEraseScreen,
                              CommandScrollBackGround,
                              CommandFadeOUT,
                              CommandFadeIN,
                              CommandEffectFadeOut,
                              CommandEffectFadeIn};
  for (const int32_t first : {0, 1}) {
    for (Handler handler : handlers) {
      // Set again before each call, since cover commands in the list change this state themselves.
      LayerTable[LayerScreenFade].state = first;  // both branches of the covers
      handler(Args({first, 1, 1, 1, 1, 1, 1, 1}));
      std::atomic<bool> free{false};
      // The attempt has to come from a second thread: the owner of a recursive lock would get in
      // again, and for a plain mutex a try by its owner is undefined.
      std::thread other([&free] {
        if (RenderLock.try_lock()) {
          free = true;
          // Given back before the thread ends; otherwise the next handler that takes the lock
          // would block for good.
          RenderLock.unlock();
        }
      });
      other.join();
      EXPECT_TRUE(free.load());
    }
  }
}

}  // namespace
}  // namespace tsumugi
