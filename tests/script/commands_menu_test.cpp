// The menu and screen commands: the entry SetRandMenu picks for a value of
// the generator, what SetMenu and ResetMenu clear, the menu bar's special
// question, and the screens a script sets up and opens on the running
// engine.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>

#include "common/random.h"
#include "kit/archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "script/commands_menu.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/variables.h"
#include "support/engine_harness.h"
#include "system/options_screen.h"
#include "system/save_screen.h"

namespace tsumugi::test {
namespace {

// Checks the menu and screen commands at two levels: the entry picker as a pure function, and the
// commands on an engine started from a small generated game. Most engine tests start a script that
// waits for a click, then call a command directly and inspect the layers, menu tables and screen
// state it wrote. The options screen test lets the script issue the commands itself. Tables and
// flags are first filled with values the command must change, or must leave alone, so both
// outcomes can be seen.
ScriptCommandArgs Args(std::initializer_list<int32_t> ints, std::string_view s0 = {}) {
  ScriptCommandArgs args;
  // Besides clearing unused arguments, this supplies the string's terminator: string_view's copy
  // writes none, and it is held to one byte less than the field.
  std::memset(&args, 0, sizeof args);
  int k = 0;
  for (const int32_t v : ints) args.i[k++] = v;
  // An empty view may hold no pointer at all.
  if (!s0.empty()) s0.copy(args.s[0], kCommandStringSize - 1);
  return args;
}

// The expected entries fit first + (last - first) * r / 32767, cut toward zero. For 10 to 12, r =
// 16383 gives 32766 / 32767 = 0 and entry 10, while 16384 gives 32768 / 32767 = 1 and entry 11.
// The last entry comes up only at r = 32767, unless both ends are the same. The widest span,
// INT32_MIN to INT32_MAX, does not fit 32 bits even before the multiplication.
TEST(RandomMenuEntryTest, TheEntryForAValueOfTheGenerator) {
  const struct {
    int32_t first, last;
    int r;
    int32_t entry;
  } cases[] = {
      {10, 10, 0, 10},
      {10, 10, 32767, 10},
      {10, 12, 0, 10},
      {10, 12, 16383, 10},
      {10, 12, 16384, 11},
      {10, 12, 32766, 11},
      {10, 12, 32767, 12},
      {12, 10, 16384, 11},  // truncated toward zero on the way down too
      {12, 10, 16383, 12},
      {-5, 5, 3277, -4},
      // Spans whose product with 32767 does not fit 32 bits.
      {0, INT32_MAX, 32767, INT32_MAX},
      {INT32_MIN, INT32_MAX, 32767, INT32_MAX},
      {INT32_MIN, INT32_MAX, 0, INT32_MIN},
      {0, 1000000, 16384, 500015},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " r " << c.r);
    EXPECT_EQ(RandomMenuEntry(c.first, c.last, c.r), c.entry);
  }
}

// Builds the idle engine and the helpers for checking what a command clears. The game description
// has to be complete before StartIdle, because that is where the engine is started from it.
class MenuCommandsTest : public EngineHarness {
 protected:
  void StartIdle(const char* script = "%MoveAll(1);") {
    game.title = kit::UniqueTitle("menu-commands");
    game.systemScripts = {script};
    game.definitions = {"$", "$", "$", "$"};
    // A failed assertion here leaves only StartIdle, not the test that called it.
    ASSERT_TRUE(Start().running);
    Turns(2);
  }
  // Every byte becomes nonzero, so a field that a command failed to clear shows up in the byte
  // check.
  static void FillMenuTables() {
    std::memset(MenuSlot, 1, sizeof MenuSlot);
    std::memset(MenuObject, 1, sizeof MenuObject);
  }
  static bool Zero(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t k = 0; k < n; ++k)
      if (b[k] != 0) return false;
    return true;
  }
};

// Picks from entries 2 to 3 under several seeds. Whichever entry is drawn, both picture layers get
// number 2, the first argument.
TEST_F(MenuCommandsTest, SetRandMenuDrawsOneValueAndKeepsTheFirstEntrysPictures) {
  StartIdle();
  for (const uint32_t seed : {1u, 2u, 77u}) {
    SCOPED_TRACE(seed);
    // The value after the one the command draws.
    SeedRandom(seed);
    Random15();
    const int next = Random15();
    // Seeding again replays the same sequence. If the command draws exactly one value, the next
    // draw is the second one noted above; drawing none or two would shift it.
    SeedRandom(seed);
    EXPECT_EQ(CommandSetRandMenu(Args({2, 3})), StepStop);
    EXPECT_EQ(Random15(), next);
    EXPECT_EQ(LayerTable[LayerParts].imageId, 2);
    EXPECT_EQ(LayerTable[LayerAnimeSheet].imageId, 2);
  }
}

// Over the temporary movie the command clears the slots and all objects but the first, and leaves
// the click icon. In text mode it does the reverse for the slots and the icon.
TEST_F(MenuCommandsTest, SetMenuOverTheTempMovieKeepsItsFirstObject) {
  StartIdle();
  for (const int32_t mode : {ModeTempMovie, ModeText}) {
    SCOPED_TRACE(mode);
    GameMode = mode;
    FillMenuTables();
    LayerTable[LayerClickIcon].state = 1;
    EXPECT_EQ(CommandSetMenu(Args({3})), StepStop);
    EXPECT_EQ(LayerTable[LayerParts].imageId, 3);
    EXPECT_EQ(LayerTable[LayerAnimeSheet].imageId, 3);
    if (mode == ModeTempMovie) {
      EXPECT_TRUE(Zero(MenuSlot, sizeof MenuSlot));
      EXPECT_FALSE(Zero(&MenuObject[0], sizeof MenuObject[0])) << "object 0 stays";
      // Starts at object 1 and covers the rest of the array, so only object 0 is exempt.
      EXPECT_TRUE(Zero(&MenuObject[1], sizeof MenuObject - sizeof MenuObject[0]));
      EXPECT_EQ(LayerTable[LayerClickIcon].state, 1);
    } else {
      EXPECT_FALSE(Zero(MenuSlot, sizeof MenuSlot)) << "the menu script clears what it needs";
      EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
    }
  }
  // Filled again because the passes above may have cleared parts of the tables. ResetMenu has to
  // empty both completely, object 0 included.
  FillMenuTables();
  LayerTable[LayerClickIcon].state = 1;
  EXPECT_EQ(CommandResetMenu(Args({})), StepContinue);
  EXPECT_TRUE(Zero(MenuSlot, sizeof MenuSlot));
  EXPECT_TRUE(Zero(MenuObject, sizeof MenuObject));
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
}

// The name has to match as a whole: the same letters in ASCII or one character more do not count.
TEST_F(MenuCommandsTest, TheMenuBarAsksTheSpecialQuestionOnlyForItsName) {
  StartIdle();
  const struct {
    const char* name;
    std::string kind;
    uint8_t special;
  } cases[] = {
      {"the full-width name", "\x82\x72\x82\x6f\x82\x64\x82\x62\x82\x68\x82\x60\x82\x6b", 1},
      {"the name in ASCII", "SPECIAL", 0},
      {"the name and more", "\x82\x72\x82\x6f\x82\x64\x82\x62\x82\x68\x82\x60\x82\x6b!", 0},
      {"another bar", "NORMAL", 0},
      {"none", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set to the opposite of the expected value, so the command has to write the flag both to
    // raise it and to lower it.
    ConfirmBoxState.specialMenubar = c.special ? 0 : 1;
    EXPECT_EQ(CommandSetMenubar(Args({5}, c.kind)), StepContinue);
    EXPECT_EQ(ConfirmBoxState.specialMenubar, c.special);
    EXPECT_EQ(SaveMenuClosed, 1);
    EXPECT_EQ(ReturnEntry, 5);
  }
  // From here each call finds SaveMenuClosed at the opposite of what it should leave: erase opens
  // it, close shuts it and open clears it again.
  EXPECT_EQ(CommandEraseMenubar(Args({})), StepContinue);
  EXPECT_EQ(SaveMenuClosed, 0);
  EXPECT_EQ(ReturnEntry, 1);
  EXPECT_EQ(ConfirmBoxState.specialMenubar, 0);
  EXPECT_EQ(CommandCloseSaveMenu(Args({})), StepStop);
  EXPECT_EQ(SaveMenuClosed, 1);
  EXPECT_EQ(CommandOpenSaveMenu(Args({})), StepStop);
  EXPECT_EQ(SaveMenuClosed, 0);
}

TEST_F(MenuCommandsTest, AScriptNamesTheOptionsPageAndOpensIt) {
  // Set up with the switch off, then on; SetOptionSetting goes on at once.
  StartIdle("%SetOptionSetup(2,0);%SetSaveSysSetup(1,3);%SetOptionSetup(3,1);"
            "%SetOptionSetting();%SetFlag(4);");
  // Goes on tick by tick until the screen opens, with a bound so that a script that never opens it
  // fails the assertion below and does not hang.
  for (int i = 0; i < 20 && GameMode != ModeOptions; ++i) Turns(1);
  ASSERT_EQ(GameMode, ModeOptions);
  EXPECT_TRUE(IsOptionsScreenSet());
  EXPECT_EQ(GetSaveScreenEntry(), 1);
  EXPECT_EQ(GetLoadScreenEntry(), 3);
  // The return state holds the values from before the screen opened, while ScriptRunning itself is
  // already 0.
  EXPECT_EQ(OptionsReturnState.gameMode, ModeScriptOnly);
  EXPECT_EQ(OptionsReturnState.scriptRunning, 1);
  EXPECT_EQ(ScriptRunning, 0);
  Turns(5);
  EXPECT_EQ(GameFlags[4], 0) << "the script waits while the options screen is open";
}

// The effects switch decides how the fade begins: off gives alpha 255 and a nonzero
// TransitionStart, on gives alpha 15 and a start of 0. Mode, wait and layers are the same either
// way.
TEST_F(MenuCommandsTest, TheChartIntroFadeStartsAndWaits) {
  StartIdle();
  for (const uint8_t effects : {0, 1}) {
    SCOPED_TRACE(effects);
    UserSettings.EffectFlag = effects;
    // A nonzero fill makes the clearing of the mask visible at its first and last byte.
    std::fill(SystemSheetMask.begin(), SystemSheetMask.end(), 9);
    ClickWaitCount = 0;
    ScriptRunning = 1;
    EXPECT_EQ(CommandSetChartMode(Args({2, 40})), StepStop);
    const LayerRecord& fade = LayerTable[LayerScreenFade];
    EXPECT_EQ(fade.imageId, 2);
    EXPECT_EQ(fade.height, 40);
    EXPECT_EQ(LayerTable[LayerMessageWindow].width, 2);
    EXPECT_EQ(LayerTable[LayerMessageWindow].srcY, 40);
    EXPECT_EQ(fade.state, LayerStateFadeOut);
    EXPECT_EQ(fade.speed, 4500);
    EXPECT_EQ(fade.alpha, effects ? 15 : 255);
    // Effects off runs first and leaves a nonzero start, so the second pass also shows that the
    // command puts it back to 0.
    EXPECT_EQ(TransitionStart == 0, effects == 1);
    EXPECT_EQ(WaitLayer, WaitRouteChartFade);
    EXPECT_EQ(GameMode, ModeChartIntro);
    EXPECT_EQ(ScriptRunning, 0);
    EXPECT_EQ(ClickWaitCount, 1);
    EXPECT_EQ(SystemSheetMask[0], 0);
    EXPECT_EQ(SystemSheetMask[ScreenPictureBytes() - 1], 0);
  }
}

// Rule 0 gives a plain fade-out, while rule 3 gives state 0x40 with a full transition mask and a
// rule picture. The sprite and rule pictures have different first bytes, 4 and 9, so each buffer
// shows where its pixels came from.
TEST_F(MenuCommandsTest, TheRChartSetUpClicksOnceAndTakesTheWindowDown) {
  kit::Picture sprite(800, 600, {4, 5, 6});
  kit::FillAlpha(sprite, 200);
  game.sprites = {sprite};
  // The four rule pictures are identical, so the 9 checked below shows that one was read, not
  // which one.
  const std::vector<kit::Bytes> rules(4, kit::EncodeRle24(kit::Picture(800, 600, {9, 9, 9})));
  game.files.push_back({"Data07.pkd", kit::BuildArchive(rules, kit::OffsetBase::AfterIndex)});
  StartIdle();
  for (const int32_t rule : {0, 3}) {
    SCOPED_TRACE(rule);
    for (const int layer : {7, 5, 6, 8, 26}) LayerTable[layer].state = 1;
    AutoMode = 1;
    SkipMode = 1;
    ScriptRunning = 1;
    EXPECT_EQ(CommandSetupRChart(Args({1, 0, 0, 0, rule, 6, 7})), StepClick);
    EXPECT_EQ(GameMode, ModeRChartIntro);
    // All three were set to 1 just before, so one sum covers them.
    EXPECT_EQ(AutoMode + SkipMode + ScriptRunning, 0);
    for (const int layer : {7, 5, 6, 8, 26}) EXPECT_EQ(LayerTable[layer].state, 0) << layer;
    EXPECT_EQ(LayerTable[LayerScreenFade].state, rule != 0 ? 0x40 : LayerStateFadeOut);
    EXPECT_EQ(LayerTable[LayerScreenFade].imageId, 6);
    EXPECT_EQ(LayerTable[LayerParts].imageId, 7);
    EXPECT_EQ(PartsSheet[0], 4) << "the parts sheet from sprite i2";
    EXPECT_EQ(LayerPictureB[0], 4) << "the second sheet from sprite i3";
    if (rule != 0) {
      EXPECT_EQ(TransitionMask[0], 255);
      EXPECT_EQ(TransitionMask[ScreenPictureBytes() - 1], 255);
      EXPECT_EQ(RulePicture[0], 9);
    }
  }
}

}  // namespace
}  // namespace tsumugi::test
