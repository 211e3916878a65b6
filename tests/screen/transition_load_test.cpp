// The load fades, the after-load hand-over and the return to the title.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "common/random.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "media/sound_dispatcher_fixture.h"
#include "state/messages.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/sound.h"
#include "transition_fixture.h"

namespace tsumugi {
namespace {

using test::TransitionTest;

class LoadFadeTest : public TransitionTest {
 protected:
  void SetUp() override {
    TransitionTest::SetUp();
    MessageHistory.records[3].voice = 5;
    MessageHistory.choiceMessageCopy.voice = 6;
    TextSheetGlyphs[100] = 7;
    TextSheetGlyphs[kTextSheetBytes - 1] = 8;  // past the 422,400 bytes cleared
    AutoMode = 1;
    SkipMode = 1;
    TextLineStarts[0] = 40;
  }
  void ExpectCommonAfterLoad() {
    EXPECT_EQ(MessageHistory.records[3].voice, 0);
    EXPECT_EQ(MessageHistory.choiceMessageCopy.voice, 0);
    EXPECT_EQ(AutoMode, 0);
    EXPECT_EQ(SkipMode, 0);
    EXPECT_EQ(TextLineStarts[0], 0);
    EXPECT_EQ(LayerTable[LayerNameWindow].state, LayerStateShown);
    EXPECT_EQ(LayerTable[LayerNameWindow].alpha, 255);
  }
};

TEST_F(LoadFadeTest, SlotLoadHandsOverToTheAfterLoadFade) {
  SavedGameMode = ModeText;
  LayerTable[LayerCharacterA].state = LayerStateShown | LayerStateCharacterEffect;
  LayerRecord& r = Start(LayerScreenFade, LayerStateLoadFade, 2800);
  EXPECT_EQ(StepAt(914), 1);
  EXPECT_EQ(r.alpha, 255);
  EXPECT_EQ(MessageHistory.records[3].voice, 5);

  EXPECT_EQ(StepAt(915), 2);
  EXPECT_EQ(r.state, LayerStateAfterLoadFade);
  EXPECT_EQ(r.speed, 3000);
  EXPECT_EQ(r.alpha, 255);
  EXPECT_EQ(TransitionStart, start + 915);
  EXPECT_EQ(WaitLayer, LayerScreenFade);
  EXPECT_EQ(GameMode, ModeLoading);
  EXPECT_EQ(BackgroundPicture[0], 0);
  EXPECT_EQ(BackgroundPicture[3], 0);
  EXPECT_EQ(BackgroundPicture[4], 10);
  EXPECT_EQ(TextSheetGlyphs[100], 0);
  EXPECT_EQ(TextSheetGlyphs[kTextSheetBytes - 1], 8);
  EXPECT_EQ(LayerTable[LayerCharacterA].state, LayerStateShown);
  ExpectCommonAfterLoad();

  // The cover then fades out at speed 3000 from the new start.
  start += 915;
  EXPECT_EQ(StepAt(853), 1);
  EXPECT_EQ(r.alpha, 0);
  EXPECT_EQ(StepAt(854), 2);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(LoadFadeTest, QuickLoadFadesTheCoverAndReturnsOne) {
  LayerRecord& cover = LayerTable[LayerScreenFade];
  cover = {};
  cover.speed = 4500;
  LayerTable[26].state = 1;
  LayerTable[17].state = 1;
  LayerRecord& r = Start(WaitQuickLoadFade, LayerStateLoadFade, 0);
  EXPECT_EQ(StepAt(300), 1);
  EXPECT_EQ(cover.alpha, 135);
  EXPECT_EQ(StepAt(568), 1);
  EXPECT_EQ(WaitLayer, WaitQuickLoadFade);
  EXPECT_EQ(StepAt(569), 1);
  EXPECT_EQ(WaitLayer, LayerScreenFade);
  EXPECT_EQ(TransitionStart, start + 569);
  EXPECT_EQ(cover.state, LayerStateAfterLoadFade);
  EXPECT_EQ(cover.speed, 3000);
  EXPECT_EQ(cover.alpha, 255);
  EXPECT_EQ(r.state, LayerStateShown);
  EXPECT_EQ(LayerTable[26].state, 0);
  EXPECT_EQ(LayerTable[17].state, 0);
  ExpectCommonAfterLoad();
}

TEST_F(LoadFadeTest, QuickLoadOfATextModeSaveHidesTheText) {
  SavedGameMode = ModeText;
  LayerTable[LayerMessageText].state = 1;
  LayerTable[LayerScreenFade].speed = 6200;
  Start(WaitQuickLoadFade, LayerStateLoadFade, 0);
  StepAt(413);
  EXPECT_EQ(LayerTable[LayerMessageText].state, 0);
}

TEST_F(LoadFadeTest, SlotLoadOfTheCustomMenuReopensItUnderItsOwnFade) {
  SavedGameMode = ModeCustomMenu;
  LayerTable[LayerMessageText].state = 1;
  LayerRecord& r = Start(LayerScreenFade, LayerStateLoadFade, 6200);
  EXPECT_EQ(StepAt(413), 2);
  EXPECT_EQ(r.state, LayerStateFadeOut);  // the cover (R) now fades out
  EXPECT_EQ(r.speed, 2800);
  EXPECT_EQ(r.alpha, 255);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(AuxLayerTable[AuxCustomMenuFade].state, LayerStateFadeOut);
  EXPECT_EQ(LayerTable[LayerMessageText].state, 0);
  EXPECT_TRUE(TransitionIs(0));
  // None of the common steps ran.
  EXPECT_EQ(AutoMode, 1);
}

TEST_F(LoadFadeTest, SlotLoadOfTheRouteChartOpensItsFade) {
  for (int32_t effects : {0, 1}) {
    UserSettings.EffectFlag = effects;
    SavedGameMode = ModeChart;
    SystemSheetMask[5] = 3;
    Start(LayerScreenFade, LayerStateLoadFade, 6200);
    EXPECT_EQ(StepAt(413), 2);
    const LayerRecord& cover = LayerTable[LayerScreenFade];
    EXPECT_EQ(WaitLayer, WaitRouteChartFade);
    EXPECT_EQ(GameMode, ModeChartIntro);
    EXPECT_EQ(cover.state, LayerStateFadeOut);
    EXPECT_EQ(cover.speed, 4500);
    EXPECT_EQ(cover.alpha, effects ? 15 : 255);
    EXPECT_EQ(TransitionStart, effects ? 0u : start + 413);
    EXPECT_EQ(SystemSheetMask[5], 0);
    EXPECT_EQ(ScriptRunning, 0);
    EXPECT_EQ(ClickWaitCount, 1);
  }
}

class TitleFadeTest : public TransitionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TitleFadeTest, ReturnsToTheTitleWithCleanTables) {
  const bool wide = GetParam();
  UseScreen(wide ? 800 : 640, wide ? 600 : 480);
  for (int i = 1; i < kLayerTableSize; ++i) LayerTable[i].x = i;
  for (LayerRecord& r : AuxLayerTable) r.x = 3;
  LayerTable[25].imageId = 1;  // the quick save exists
  LayerTable[25].state = 1;
  CurrentScriptNumber = 140;
  CommandCounter = 33;
  SavedGameMode = ModeTextFree;
  TextLineStarts[2] = 9;
  LayerRecord& r = Start(LayerScreenFade, LayerStateTitleFade, 6200);
  EXPECT_EQ(StepAt(412), 1);
  EXPECT_EQ(r.alpha, 255);
  EXPECT_EQ(StepAt(413), 2);
  for (int i = 1; i < kLayerTableSize; ++i) {
    if (i == 25 || i == LayerMessageWindow || i == LayerMessageText) continue;
    ASSERT_EQ(LayerTable[i].x, 0) << i;
    ASSERT_EQ(LayerTable[i].state, 0) << i;
  }
  for (const LayerRecord& a : AuxLayerTable) ASSERT_EQ(a.x, 0);
  EXPECT_EQ(LayerTable[25].imageId, 1);
  EXPECT_EQ(LayerTable[25].x, 25);
  EXPECT_EQ(LayerTable[25].state, 0);
  EXPECT_EQ(LayerTable[LayerMessageWindow].height, wide ? 166 : 100);
  EXPECT_EQ(LayerTable[LayerMessageText].x, wide ? 85 : 60);
  EXPECT_EQ(LayerTable[LayerMessageText].y, wide ? 88 : 62);
  EXPECT_EQ(LayerTable[LayerMessageWindow].state, 0);
  EXPECT_EQ(CurrentScriptNumber, 1);
  EXPECT_EQ(CommandCounter, 0);
  EXPECT_EQ(SavedGameMode, 0);
  EXPECT_EQ(GameMode, ModeScriptOnly);
  EXPECT_EQ(TextLineStarts[2], 0);
  EXPECT_TRUE(BackgroundIs(200));
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TitleFadeTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "800x600" : "640x480");
                         });

TEST_F(TransitionTest, TheTitleResetClearsTheWholeMessageHistoryZone) {
  std::memset(&MessageHistory, 0xab, sizeof MessageHistory);
  Start(LayerScreenFade, LayerStateTitleFade, 6200);
  ASSERT_EQ(StepAt(413), 2);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&MessageHistory);
  size_t left = 0;
  for (size_t i = 0; i < sizeof MessageHistory; ++i) left += bytes[i] != 0;
  EXPECT_EQ(left, 0u);
}

TEST_F(TransitionTest, TitleResetWithoutAQuickSaveClearsRecord25Too) {
  LayerTable[25].state = 1;
  LayerTable[25].x = 4;
  Start(LayerScreenFade, LayerStateTitleFade, 6200);
  StepAt(413);
  EXPECT_EQ(LayerTable[25].x, 0);
}

// The after-load random effect: a quick load ending with the random effect
// on plays one entry of its list.
class AfterLoadSoundTest : public test::SoundDispatcherTest {
 protected:
  void SetUp() override {
    SoundDispatcherTest::SetUp();
    test::UseTransitionScreen(64, 64);
  }
  // Runs a quick-load fade to its end; returns the sizes of the effect
  // buffers it left.
  std::set<uint32_t> QuickLoad() {
    StopSoundChannels(0x7f);
    LayerTable[LayerScreenFade] = {};
    LayerTable[LayerScreenFade].speed = 6200;
    LayerTable[WaitQuickLoadFade].state = LayerStateLoadFade;
    TransitionStart = platform.clock;
    WaitLayer = WaitQuickLoadFade;
    ScriptRunning = 0;
    platform.AdvanceMs(413);
    EXPECT_EQ(StepTransition(), 1);
    EXPECT_EQ(WaitLayer, LayerScreenFade);  // the fade ran to its end
    std::set<uint32_t> sizes;
    for (const SoundBufferRef& channel : SeChannels)
      if (channel) sizes.insert(channel->Size());
    return sizes;
  }
};

// The first seed whose next draw passes the test.
uint32_t SeedWhere(const std::function<bool(int)>& wanted) {
  for (uint32_t seed = 0;; ++seed) {
    SeedRandom(seed);
    if (wanted(Random15())) return seed;
  }
}

TEST_F(AfterLoadSoundTest, TheRandomEffectPlaysOneEntryOfItsListOrNothing) {
  const struct {
    const char* name;
    int32_t active, count;
    std::function<bool(int)> draw;
    int effect;  // -1: nothing plays
  } cases[] = {
      {"the drawn entry", 1, 3, [](int r) { return r % 3 == 2; }, 3},
      // Entry 10 would be the interval field behind the list.
      {"a count past the list", 1, 11, [](int r) { return r % 11 == 10 && r % 10 != 2; }, 1},
      {"a count far past the list", 1, 1000, [](int r) { return r % 1000 > 50 && r % 10 != 2; }, 1},
      {"a count of zero", 1, 0, [](int) { return true; }, -1},
      {"a negative count", 1, -3, [](int) { return true; }, -1},
      {"inactive", 0, 3, [](int r) { return r % 3 == 2; }, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RandomSeState = {};
    for (int32_t& entry : RandomSeState.list) entry = 1;
    RandomSeState.list[2] = 3;
    RandomSeState.interval = 2;
    RandomSeState.active = c.active;
    RandomSeState.count = c.count;
    SeedRandom(SeedWhere(c.draw));
    const std::set<uint32_t> sizes = QuickLoad();
    if (c.effect < 0) {
      EXPECT_TRUE(sizes.empty());
    } else {
      EXPECT_EQ(sizes, std::set<uint32_t>{test::MonoBufferBytes(test::EffectFrames(c.effect))});
    }
    EXPECT_EQ(RandomSeState.count, c.count);  // the saved list is left as it was
  }
}

}  // namespace
}  // namespace tsumugi
