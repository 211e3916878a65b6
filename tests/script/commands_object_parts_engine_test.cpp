// The free part, the object part, the screen effects and the timed wait on
// the running engine: what each command leaves in its layers, whether the
// script waits, and that the wait ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kit/archive.h"
#include "kit/picture.h"
#include "platform/platform.h"
#include "script/commands_object.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// Three different non-zero channels, so a decoded part pixel cannot be taken for a cleared buffer
// or for the even grey of the background.
constexpr kit::Bgr kPartColour{10, 180, 250};

class ObjectPartsEngineTest : public EngineHarness {
 protected:
  ObjectPartsEngineTest() {
    game.backgrounds = {kit::Picture(800, 600), kit::Picture(800, 600, {30, 30, 30})};
    // A parts picture far larger than the free-parts buffers of the tests.
    const std::vector<kit::Bytes> parts = {kit::EncodeRle32(kit::Picture(8, 8)),
                                           kit::EncodeRle32(kit::Picture(200, 150, kPartColour))};
    // Entry 1, the 200 x 150 picture, is the one the free-part tests name; entry 0 has another
    // size and colour, so reading the wrong entry shows.
    game.files.push_back({"data08.pkd", kit::BuildArchive(parts, kit::OffsetBase::FileStart)});
    const std::vector<kit::Bytes> high = {kit::EncodeRle32(kit::Picture(16, 8, kPartColour))};
    game.files.push_back({"data05.pkd", kit::BuildArchive(high, kit::OffsetBase::FileStart)});
  }

  // Starts `script` and runs it to its closing MoveAll, or to a wait.
  void Run(const std::string& script) {
    // The script has to be in place before Start. MoveAll comes last because its click wait is the
    // sign that everything before it was executed.
    game.systemScripts = {"%SetBackGround(1,0);" + script + "%MoveAll(1);"};
    // A fatal assertion leaves only this helper, not the calling test, so the tests check
    // ClickWaitCount or WaitLayer themselves after Run.
    ASSERT_TRUE(Start().running);
    RunOn();
  }
  // Gives the engine at most 60 turns. Running out of them is no failure here; the caller's check
  // of the wait state catches it.
  void RunOn() {
    for (int i = 0; i < 60; ++i) {
      // A layer wait counts only once the script has halted as well; WaitLayer alone is not taken
      // as a stop.
      if (ClickWaitCount != 0 || (WaitLayer != 0 && ScriptRunning == 0)) return;
      ASSERT_TRUE(Turns(1));
    }
  }
  // Turns until the wait ends (the script runs on, or has reached its
  // closing MoveAll); false when it did not within `turns`.
  static bool Ended() { return WaitLayer == 0 && (ScriptRunning == 1 || ClickWaitCount != 0); }
  bool WaitEnds(int turns) {
    for (int i = 0; i < turns; ++i) {
      if (Ended()) return true;
      if (!Turns(1)) return false;
    }
    // The loop tests before each turn, so the outcome of the last turn still has to be looked at
    // here.
    return Ended();
  }
};

TEST_F(ObjectPartsEngineTest, WithoutCreateFreeSpaceSetFreePartsDoesNothing) {
  Run("%SetFreeParts(1,10,10,200,150,0,0,0);");
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(FreePartsLayer.state, 0);
  EXPECT_EQ(FreePartsLayer.imageId, 0);
  EXPECT_TRUE(FreePartsPicture.empty());
  // Drawing a frame must also work while the free-part buffers are empty.
  Render();
}

TEST_F(ObjectPartsEngineTest, ALargerFreePartNeverWritesPastTheBuffers) {
  // The second decode is at the 200 x 150 the first one named, into buffers
  // of 16 x 8.
  Run("%CreateFreeSpace(16,8);%SetFreeParts(1,10,10,200,150,0,0,0);"
      "%SetFreeParts(1,10,10,200,150,0,0,0);");
  ASSERT_EQ(ClickWaitCount, 1);
  // 384 bytes: 128 pixels of three bytes each, for the picture and for the mask alike.
  constexpr size_t kBytes = 16 * 8 * 3;
  ASSERT_EQ(FreePartsPicture.size(), kBytes);
  ASSERT_EQ(FreePartsMask.size(), kBytes);
  // One byte per pixel is enough to show that the whole small buffer was filled, right up to its
  // end.
  for (size_t i = 0; i < kBytes; i += 3) {
    ASSERT_EQ(FreePartsPicture[i], kPartColour.b) << i;
    ASSERT_EQ(FreePartsMask[i], 255) << i;
  }
  const LayerRecord& parts = FreePartsLayer;
  // The layer keeps the 200 x 150 the script named although the buffers hold 16 x 8; Render below
  // has to cope with exactly this mismatch.
  EXPECT_EQ(std::vector<int32_t>({parts.x, parts.y, parts.width, parts.height, parts.alpha,
                                  parts.imageId, parts.state}),
            std::vector<int32_t>({10, 10, 200, 150, 255, 1, LayerStateShown}));
  Render();  // draws from the small buffers without reading past them
}

TEST_F(ObjectPartsEngineTest, AFreePartFadesInWhileTheScriptWaitsAndEraseHidesIt) {
  // The closing 2 makes the part fade in, where the 0 of the test above showed it at once.
  Run("%CreateFreeSpace(16,8);%SetFreeParts(1,10,10,16,8,0,0,2);");
  EXPECT_EQ(WaitLayer, WaitFreeParts);
  EXPECT_EQ(FreePartsLayer.state, LayerStateFadeIn);
  ASSERT_TRUE(WaitEnds(60));
  EXPECT_EQ(FreePartsLayer.state, LayerStateShown);
  EXPECT_EQ(FreePartsLayer.alpha, 255);

  // The command is called directly, so its effect can be read before another turn changes the
  // layers.
  ScriptCommandArgs args{};
  EXPECT_EQ(CommandEraseFreeParts(args), StepContinue);
  EXPECT_EQ(FreePartsLayer.state, 0);
  EXPECT_EQ(WaitLayer, 0);
}

TEST_F(ObjectPartsEngineTest, AnObjectPartAtSpeedZeroShowsAtOnceAndTheScriptRuns) {
  Run("%SetObjParts(0,20,30,16,8,0,0,0,1,2);");
  ASSERT_EQ(ClickWaitCount, 1);
  const LayerRecord& part = LayerTable[LayerObjectPart];
  EXPECT_EQ(part.alpha, 255);
  // An exact comparison, so the two high bits must be set beside the shown state and no other bit
  // may be.
  EXPECT_EQ(part.state, LayerStateShown | 0x10000000 | 0x4000000);
  EXPECT_EQ(ObjectPartPicture.size(), 16u * 8 * 3);
  EXPECT_EQ(ObjectPartPicture[0], kPartColour.b);
}

// One move from (20, 30): x and y are where the part must end up, and waits tells whether the
// script has to halt on the target layer on the way.
struct MoveCase {
  const char* name;
  const char* move;
  int32_t x, y;
  bool waits;
};

class ObjectMoveTest : public ObjectPartsEngineTest,
                       public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ObjectMoveTest, ThePartArrivesAtItsTarget) {
  const MoveCase& c = GetParam();
  // Speed 0 shows the part at once, so the only wait that can follow is the one of the move.
  Run(std::string("%SetObjParts(0,20,30,16,8,0,0,0,0,0);") + c.move);
  EXPECT_EQ(WaitLayer == LayerObjectTarget, c.waits);
  // A move that does not wait has already let the script reach its click wait, and then this
  // returns true without a turn.
  ASSERT_TRUE(WaitEnds(30));
  // After a real wait the script still has its MoveAll to execute.
  RunOn();
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(LayerTable[LayerObjectPart].x, c.x);
  EXPECT_EQ(LayerTable[LayerObjectPart].y, c.y);
  EXPECT_EQ(LayerTable[LayerObjectTarget].state, 0);
}

// The part has 20 pixels to go at step 5 in the first case, and 20 down at step 4 in the last, so
// both take time. A zero step could never cover a distance, so such an axis jumps to its target;
// on an axis already in place it changes nothing, and the other axis decides about the wait.
INSTANTIATE_TEST_SUITE_P(
    Moves, ObjectMoveTest,
    ::testing::Values(MoveCase{"Stepped", "%MoveObjParts(40,30,5,0);", 40, 30, true},
                      MoveCase{"ZeroStepOnAMovingAxis", "%MoveObjParts(100,30,0,0);", 100, 30,
                               false},
                      MoveCase{"ZeroStepOnBoth", "%MoveObjParts(60,90,0,0);", 60, 90, false},
                      MoveCase{"ZeroStepOnAStillAxis", "%MoveObjParts(20,50,0,4);", 20, 50,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPartsEngineTest, EraseObjPartsFadesThePartOut) {
  Run("%SetObjParts(0,20,30,16,8,0,0,0,0,0);%EraseObjParts(3);");
  EXPECT_EQ(WaitLayer, LayerObjectTarget);
  // The target layer carries the command's argument in its alpha field while the part fades.
  EXPECT_EQ(LayerTable[LayerObjectTarget].alpha, 3);
  ASSERT_TRUE(WaitEnds(60));
  EXPECT_EQ(LayerTable[LayerObjectPart].state, 0);
  EXPECT_EQ(LayerTable[LayerObjectPart].alpha, 0);
}

// ---- SetEffect and SetWait ----

enum class Skip { None, SkipMode, Ctrl };

// One call of SetEffect under a given skip state; state is what the effect layer must hold right
// after the call.
struct EffectCase {
  const char* name;
  int32_t kind;
  Skip skip;
  bool noSkipSection;
  int32_t state;  // 0: cancelled, no wait
};

class SetEffectTest : public ObjectPartsEngineTest,
                      public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SetEffectTest, RunsOrIsCancelled) {
  const EffectCase& c = GetParam();
  // An empty script brings the engine to its click wait; the skip state is set only afterwards, so
  // it cannot disturb the start.
  Run("");
  ASSERT_EQ(ClickWaitCount, 1);
  NoSkipSection = c.noSkipSection ? 1 : 0;
  SkipMode = c.skip == Skip::SkipMode ? 1 : 0;
  platform.SetKey(VkControl, c.skip == Skip::Ctrl);
  ScriptCommandArgs args{};
  args.i[0] = c.kind;
  args.i[1] = 1;
  args.i[2] = 500;
  EXPECT_EQ(CommandSetEffect(args), StepContinue);
  // Skipping ends as soon as the command has returned, so only the command's own check is tested
  // and not the turns that follow.
  platform.SetKey(VkControl, false);
  SkipMode = 0;
  const LayerRecord& effect = LayerTable[LayerEffect];
  EXPECT_EQ(effect.state, c.state);
  if (c.state == 0) {
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(ScriptRunning, 1);
    return;
  }
  // The second argument, 1, becomes 8 in x, y keeps the 500 ms, and alpha holds the start time,
  // compared unsigned like the clock.
  EXPECT_EQ(effect.x, 8);
  EXPECT_EQ(effect.y, 500);
  EXPECT_EQ(static_cast<uint32_t>(effect.alpha), platform.NowMs());
  EXPECT_EQ(WaitLayer, LayerEffect);
  EXPECT_EQ(ScriptRunning, 0);
  // Run left a click wait that would satisfy half of Ended; without it the script itself has to go
  // on.
  ClickWaitCount = 0;
  Render();
  Turns(10);  // 330 ms: still running
  EXPECT_EQ(WaitLayer, LayerEffect);
  // Ten more turns bring the total to 660 ms, past the 500 of the effect.
  ASSERT_TRUE(WaitEnds(10));
  EXPECT_EQ(effect.state, 0);
}

// A no-skip section overrides both Ctrl and skip mode. The last two cases have no skip active, so
// their 0 comes from the kind alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SetEffectTest,
    ::testing::Values(
        EffectCase{"VerticalShake", 0, Skip::None, false, LayerStateShakeVertical},
        EffectCase{"HorizontalShake", 1, Skip::None, false, LayerStateShakeHorizontal},
        EffectCase{"Jitter", 2, Skip::None, false, LayerStateJitter},
        EffectCase{"Inversion", 3, Skip::None, false, LayerStateInvert},
        EffectCase{"SkipModeCancels", 0, Skip::SkipMode, false, 0},
        EffectCase{"CtrlCancels", 3, Skip::Ctrl, false, 0},
        EffectCase{"CtrlInANoSkipSectionShakes", 1, Skip::Ctrl, true, LayerStateShakeHorizontal},
        EffectCase{"SkipModeInANoSkipSectionJitters", 2, Skip::SkipMode, true, LayerStateJitter},
        EffectCase{"AnUnknownKindEndsAtOnce", 4, Skip::None, false, 0},
        EffectCase{"ANegativeKindEndsAtOnce", -1, Skip::None, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPartsEngineTest, SetWaitWaitsOnTheClockUnlessSkipping) {
  Run("");
  ASSERT_EQ(ClickWaitCount, 1);
  ClickWaitCount = 0;
  ScriptCommandArgs args{};
  args.i[0] = 200;
  // While skipping, the command must leave both the wait and the effect layer untouched.
  SkipMode = 1;
  EXPECT_EQ(CommandSetWait(args), StepContinue);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(LayerTable[LayerEffect].state, 0);
  SkipMode = 0;

  const int32_t mode = GameMode;
  // The second argument ends up in ClickWaitCount. As that is then non-zero, WaitEnds below
  // depends on WaitLayer alone.
  args.i[1] = 2;
  EXPECT_EQ(CommandSetWait(args), StepContinue);
  EXPECT_EQ(LayerTable[LayerEffect].state, LayerStateTimedWait);
  // Here alpha holds the time at which the wait ends, whereas SetEffect stores the start.
  EXPECT_EQ(static_cast<uint32_t>(LayerTable[LayerEffect].alpha), platform.NowMs() + 200);
  EXPECT_EQ(WaitLayer, LayerEffect);
  EXPECT_EQ(GameMode, ModeTimedWait);
  EXPECT_EQ(SavedGameMode, mode);
  EXPECT_EQ(ClickWaitCount, 2);
  // At 33 ms a turn, 200 ms have passed after the seventh turn (231 ms).
  ASSERT_TRUE(WaitEnds(10));
  EXPECT_EQ(GameMode, mode);
}

TEST_F(ObjectPartsEngineTest, ThePartsEffectAndTheObjectAnimationsAreSwitchedOn) {
  Run("%StartObjectAnime();");
  EXPECT_EQ(LayerTable[LayerObjectAnime].state, LayerStateShown);
  ScriptCommandArgs args{};
  args.i[0] = 6;
  // StepStop goes with a halted script: the parts effect takes over the game mode.
  EXPECT_EQ(CommandStartPatrsEffect(args), StepStop);
  EXPECT_EQ(LayerTable[LayerParts].state, LayerStateShown);
  EXPECT_EQ(LayerTable[LayerParts].speed, 6);
  EXPECT_EQ(GameMode, ModePartsEffect);
  EXPECT_EQ(ScriptRunning, 0);
}

}  // namespace
}  // namespace tsumugi::test
