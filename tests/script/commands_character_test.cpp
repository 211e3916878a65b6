// The character commands called one by one on a tiny screen with kit-made
// sprite and definition archives: the motions' start rectangles and their
// group wait, the quick paths, the character mode's slots and blink tables,
// SetBuffer's one decode, and the slot numbers that name no slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/script_archive.h"
#include "screen/chara_mode.h"
#include "screen/character_motion.h"
#include "screen/transition.h"
#include "script/background_fixture.h"
#include "script/commands_character.h"

namespace tsumugi::test {
namespace {

// Fixture for the commands called directly, without a running engine. Googletest builds a new one
// for each test, but the screen, the layer tables and the buffers are globals, so a test that runs
// several cases has to reset what the case before it left behind.
class CharacterCommandTest : public BackgroundCommandTest {
 protected:
  CharacterCommandTest() {
    for (PictureBuffer* buffer : {&LayerPictureB, &LayerPictureBMask, &PartsSheet,
                                  &PartsSheetMask, &FrameBuffer})
      buffer->assign(PictureBufferBytes(), kSentinel);
    WriteArchives();
    // A held Ctrl sends the motions down their quick path, so the key starts released; otherwise a
    // motion would be over before a test could step it.
    platform.SetKey(VkControl, false);
  }

  // Each string becomes one entry, counted from 0, and that index is the number LoadBlinkTable
  // takes. A test that skips this call runs without a definition archive.
  void WriteDefinitions(const std::vector<std::string>& items) {
    Write("data06.pkd", kit::BuildScriptArchive(items));
  }
  // A screen of w x h with its character pictures, for the start rectangles.
  static void ScreenOf(int w, int h) {
    // The size is set before the buffers are filled because PictureBufferBytes() takes no
    // arguments and has to find the screen's size by itself.
    ScreenWidth = w;
    ScreenHeight = h;
    for (PictureBuffer* buffer : {&LayerPictureA, &LayerPictureAMask, &LayerPictureB,
                                  &LayerPictureBMask})
      buffer->assign(PictureBufferBytes(), 0);
  }
  // Steps the motions until their wait ends; false when it never does.
  static bool FinishMotion() {
    // The limit of 200 steps turns a motion that fails to arrive into a failed expectation instead
    // of a hang. The result is also false when the wait has passed to some other layer, since it
    // asks for WaitLayer 0.
    for (int i = 0; i < 200 && WaitLayer == WaitCharacterMotion; ++i) StepTransition();
    return WaitLayer == 0;
  }
  // The order differs from the commands' arguments, which give width and height before the source
  // corner: Args({200, 40, 96, 300, 24, 16, ...}) reads back here as {200, 40, 24, 16, 96, 300}.
  static std::vector<int32_t> Rect(const LayerRecord& r) {
    return {r.x, r.y, r.srcX, r.srcY, r.width, r.height};
  }
};

// ---- motions ---------------------------------------------------------------

struct StartCase {
  // The edge the picture comes in from, as the start rectangles show: 0 left, 1 right, 2 bottom, 3
  // top.
  int kind;
  int width, height;
  std::vector<int32_t> start;  // x, y, srcX, srcY, width, height
  // Kind 3 alone starts in a state of its own, 0x8000; on arrival its layer has state 1 like the
  // others.
  int32_t layerState;
  // One hex digit per kind: 1 shifted left by 4 x kind, so kind 2 gives 0x100.
  int32_t motionState;
};

// The start has no width or no height and lies on the screen's edge. Kind 0 begins at source
// column 24 + 96 = 120, the picture's right end, because that part enters first from the left. The
// 640 x 480 rows show that the far edges follow the screen: 800 becomes 640 and 600 becomes 480.
TEST_F(CharacterCommandTest, SetCharEffectStartsEachKindAtItsEdge) {
  // Target x 200, y 40, w 96, h 300, srcX 24, srcY 16.
  const std::vector<StartCase> cases = {
      {0, 800, 600, {0, 40, 120, 16, 0, 300}, 1, 0x1},
      {1, 800, 600, {800, 40, 24, 16, 0, 300}, 1, 0x10},
      {2, 800, 600, {200, 600, 24, 0, 96, 0}, 1, 0x100},
      {3, 800, 600, {200, 0, 24, 600, 96, 0}, 0x8000, 0x1000},
      {0, 640, 480, {0, 40, 120, 16, 0, 300}, 1, 0x1},
      {1, 640, 480, {640, 40, 24, 16, 0, 300}, 1, 0x10},
      {2, 640, 480, {200, 480, 24, 0, 96, 0}, 1, 0x100},
      {3, 640, 480, {200, 0, 24, 480, 96, 0}, 0x8000, 0x1000},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.width);
    ScreenOf(c.width, c.height);
    // The case before left the wait set and the script stopped; without this reset the two checks
    // at the end of the loop would pass on old values.
    WaitLayer = 0;
    ScriptRunning = 1;
    // After the rectangle come kind, speed, picture and slot. Slot 1 is character layer B and the
    // second motion record.
    EXPECT_EQ(CommandSetCharEffect(Args({200, 40, 96, 300, 24, 16, c.kind, 2, 1, 1})),
              StepContinue);
    const LayerRecord& layer = LayerTable[LayerCharacterB];
    const LayerRecord& motion = AuxLayerTable[AuxCharacterMotion + 1];
    EXPECT_EQ(Rect(layer), c.start);
    EXPECT_EQ(layer.state, c.layerState);
    EXPECT_EQ(layer.alpha, 255);
    EXPECT_EQ(layer.imageId, 1);
    // The two records share the work: the layer holds the rectangle shown now, the motion record
    // the one to arrive at.
    EXPECT_EQ(Rect(motion), (std::vector<int32_t>{200, 40, 24, 16, 96, 300}));
    EXPECT_EQ(motion.state, c.motionState);
    EXPECT_EQ(motion.speed, 24);  // 8 x 2 + 8
    EXPECT_EQ(WaitLayer, WaitCharacterMotion);
    EXPECT_EQ(ScriptRunning, 0);
  }
}

// Each case first brings slot 0 to rest at its target with a kind 0 entry, so an exit has
// something to remove and an entry starts over a picture already standing there.
TEST_F(CharacterCommandTest, EveryMotionEndsAtItsTargetOrGone) {
  ScreenOf(800, 600);
  struct EndCase {
    bool entry;
    int kind;
    int32_t endState;  // of the layer
  };
  for (const EndCase& c : std::vector<EndCase>{{true, 0, 1}, {true, 1, 1}, {true, 2, 1},
                                               {true, 3, 1}, {false, 0, 0}, {false, 1, 0},
                                               {false, 2, 0}, {false, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << (c.entry ? "entry " : "exit ") << c.kind);
    ClearLayerTable();
    std::memset(AuxLayerTable, 0, sizeof AuxLayerTable);
    CommandSetCharEffect(Args({200, 40, 96, 300, 24, 16, 0, 5, 1, 0}));
    EXPECT_TRUE(FinishMotion());
    if (c.entry) {
      CommandSetCharEffect(Args({200, 40, 96, 300, 24, 16, c.kind, 5, 1, 0}));
    } else {
      // The arguments are slot, speed and kind. The picture number is gone as soon as the command
      // returns, while the layer's state becomes 0 at the end of the motion.
      EXPECT_EQ(CommandEraseCharEffect(Args({0, 5, c.kind})), StepStop);
      EXPECT_EQ(LayerTable[LayerCharacterA].imageId, 0);
    }
    EXPECT_TRUE(FinishMotion());
    const LayerRecord& layer = LayerTable[LayerCharacterA];
    EXPECT_EQ(layer.state, c.endState);
    if (c.entry) {
      EXPECT_EQ(Rect(layer), (std::vector<int32_t>{200, 40, 24, 16, 96, 300}));
    }
    // Never left of or above the picture on the way.
    EXPECT_GE(layer.srcX, 0);
    EXPECT_GE(layer.srcY, 0);
  }
}

// One wait covers both slots and the first to arrive releases it. By 8 x speed + 8, slot 0 moves
// at 80 and slot 1 at 8, so slot 0 is home long before slot 1 has covered the 200 pixels from 800
// to 600.
TEST_F(CharacterCommandTest, TheFirstArrivalEndsTheGroupsWait) {
  ScreenOf(800, 600);
  // Slot 0 comes from the left fast, slot 1 from the right slowly.
  CommandSetCharEffect(Args({40, 0, 64, 100, 0, 0, 0, 9, 1, 0}));
  CommandSetCharEffect(Args({600, 0, 64, 100, 0, 0, 1, 0, 2, 1}));
  int steps = 0;
  while (WaitLayer == WaitCharacterMotion && steps < 100) {
    StepTransition();
    ++steps;
  }
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(AuxLayerTable[AuxCharacterMotion].state, 0);
  EXPECT_EQ(LayerTable[LayerCharacterA].x, 40);
  // Slot 1 is still on its way and stays there while nothing waits on it.
  const LayerRecord stopped = LayerTable[LayerCharacterB];
  EXPECT_NE(AuxLayerTable[AuxCharacterMotion + 1].state, 0);
  EXPECT_GT(stopped.x, 600);
  // Motions advance while WaitLayer is WaitCharacterMotion. With the wait gone, a further step
  // must leave slot 1 where it stopped, although its motion record is still active.
  StepTransition();
  EXPECT_EQ(LayerTable[LayerCharacterB].x, stopped.x);
}

TEST_F(CharacterCommandTest, QuickPathsPutTheMotionsEndInPlaceAtOnce) {
  ScreenOf(800, 600);
  struct Trigger {
    const char* name;
    bool ctrl, skip, effectFlag;
  };
  // All three switches are written on every turn, so just one of them is on in each case and has
  // to trigger the quick path alone.
  for (const Trigger& t : {Trigger{"Ctrl", true, false, false}, Trigger{"SkipMode", false, true, false},
                           Trigger{"EffectFlag", false, false, true}}) {
    SCOPED_TRACE(t.name);
    platform.SetKey(VkControl, t.ctrl);
    SkipMode = t.skip ? 1 : 0;
    UserSettings.EffectFlag = t.effectFlag ? 1 : 0;
    WaitLayer = 0;
    // Starting from 0 makes the later check for 1 prove that the quick path sets the script
    // running again.
    ScriptRunning = 0;
    // Kind 3 at speed 0 would normally start at y 0 with no height, so finding the target
    // rectangle without a single step shows that the motion was skipped.
    CommandSetCharEffect(Args({200, 40, 96, 300, 24, 16, 3, 0, 2, 0}));
    EXPECT_EQ(Rect(LayerTable[LayerCharacterA]), (std::vector<int32_t>{200, 40, 24, 16, 96, 300}));
    EXPECT_EQ(LayerTable[LayerCharacterA].state, LayerStateShown);
    EXPECT_EQ(AuxLayerTable[AuxCharacterMotion].state, 0);
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(ScriptRunning, 1);
    ScriptRunning = 0;
    EXPECT_EQ(CommandEraseCharEffect(Args({0, 1, 2})), StepStop);
    EXPECT_EQ(LayerTable[LayerCharacterA].state, 0);
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(ScriptRunning, 1);
  }
}

// ---- the character layers --------------------------------------------------

TEST_F(CharacterCommandTest, EraseCharaAllUnderSkipModeClearsBothSlotsAtOnce) {
  for (int index : {LayerCharacterA, LayerCharacterB}) {
    LayerTable[index].state = LayerStateShown;
    LayerTable[index].alpha = 255;
    LayerTable[index].imageId = 2;
  }
  SkipMode = 1;
  EXPECT_EQ(CommandEraseCharaAll(Args({3, 1})), StepContinue);
  for (int index : {LayerCharacterA, LayerCharacterB}) {
    EXPECT_EQ(LayerTable[index].state, 0);
    EXPECT_EQ(LayerTable[index].alpha, 0);
    EXPECT_EQ(LayerTable[index].imageId, 0);
  }
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
  // Without it both fade out together, waited on through the slot named.
  SkipMode = 0;
  // Slot A is shown again while slot B stays cleared. Slot B still takes the group's state and the
  // wait, because it is the slot named in the arguments.
  LayerTable[LayerCharacterA].state = LayerStateShown;
  EXPECT_EQ(CommandEraseCharaAll(Args({3, 1})), StepContinue);
  EXPECT_EQ(LayerTable[LayerCharacterB].state, LayerStateAllCharactersFadeOut);
  EXPECT_EQ(LayerTable[LayerCharacterB].speed, 4500);
  EXPECT_EQ(WaitLayer, LayerCharacterB);
}

TEST_F(CharacterCommandTest, SetBufferDecodesTheUsualSheetOnlyOnceInARow) {
  struct Repeat {
    int picture;
    bool decodedAgain;
  };
  // Picture 1 is the sheet that is kept; picture 2 stands for the others and is decoded on every
  // call.
  for (const Repeat& r : {Repeat{1, false}, Repeat{2, true}}) {
    SCOPED_TRACE(r.picture);
    EXPECT_EQ(CommandSetBuffer(Args({r.picture})), StepContinue);
    EXPECT_EQ(LayerTable[LayerSecondBackground].imageId, r.picture);
    EXPECT_TRUE(Holds(PartsSheet, Sprite(r.picture)));
    // Wiping the sheet makes a second decode visible: it stays blank if the command trusted its
    // earlier result and holds the picture again if it decoded anew.
    std::memset(PartsSheet.data(), 0, kPictureBytes);
    EXPECT_EQ(CommandSetBuffer(Args({r.picture})), StepContinue);
    EXPECT_EQ(Holds(PartsSheet, Sprite(r.picture)), r.decodedAgain);
  }
}

TEST_F(CharacterCommandTest, SlotsOutsideTheirTablesChangeNothing) {
  using Command = StepResult (*)(const ScriptCommandArgs&);
  struct OutOfRange {
    const char* name;
    Command command;
    ScriptCommandArgs args;
  };
  // The mode's commands need its buffers. With them in place, it is the slot number and not the
  // mode being off that has to stop the call.
  AllocateCharaModeBuffers();
  // Several numbers are the first past their table. Slot 3 of the character mode would reach
  // record 40 + 3 = 43, which is the strip of slot 0, so a missed range check shows up as a
  // changed record.
  const std::vector<OutOfRange> cases = {
      {"SetCharactor slot 2", CommandSetCharactor, Args({1, 0, 0, 0, 0, 16, 2, 0, 2})},
      {"SetCharactor slot 70", CommandSetCharactor, Args({1, 0, 0, 0, 0, 16, 2, 0, 70})},
      {"ChangeCharactor slot -1", CommandChangeCharactor, Args({1, 0, 0, 0, 0, 16, 2, 1, -1})},
      {"EraseCharactor slot 5", CommandEraseCharactor, Args({1, 5})},
      {"EraseCharaAll slot 61", CommandEraseCharaAll, Args({1, 61})},
      {"SetCharEffect slot 3", CommandSetCharEffect, Args({0, 0, 16, 2, 0, 0, 0, 1, 1, 3})},
      {"EraseCharEffect slot 7", CommandEraseCharEffect, Args({7, 1, 0})},
      {"SetCharactorEx slot 3", CommandSetCharactorEx, Args({1, 2, 0, 0, 16, 2, 0, 0, 3})},
      {"SetCharaPartsEx slot 24", CommandSetCharaPartsEx, Args({3, 0, 0, 16, 2, 0, 0, 24})},
      {"ShowCharactor slot 3", CommandShowCharactor, Args({0, 1, 1, 2, 0, 3})},
      {"ShowCharactorChange slot 9", CommandShowCharactorChange, Args({0, 1, 1, 2, 0, 9})},
      {"ShowCharactorParts slot -2", CommandShowCharactorParts, Args({0, 1, 1, 2, 0, -2})},
      {"EraseCharactorEx slot 3", CommandEraseCharactorEx, Args({1, 3})},
      {"EraseCharaAllEx slot 20", CommandEraseCharaAllEx, Args({1, 20})},
  };
  for (const OutOfRange& c : cases) {
    SCOPED_TRACE(c.name);
    // Recognisable values in every record make a stray write to any field show. The order is x, y,
    // srcX, srcY, width, height, alpha, imageId, state, speed.
    for (LayerRecord& r : LayerTable) r = {1, 2, 3, 4, 16, 2, 200, 2, 1, 9};
    std::memset(AuxLayerTable, 0, sizeof AuxLayerTable);
    WaitLayer = 0;
    ScriptRunning = 1;
    c.command(c.args);
    // Record 0 is left out of the comparison.
    for (int i = 1; i < kLayerTableSize; ++i) {
      const LayerRecord& r = LayerTable[i];
      EXPECT_EQ(std::vector<int32_t>({r.x, r.y, r.srcX, r.srcY, r.width, r.height, r.alpha,
                                      r.imageId, r.state, r.speed}),
                std::vector<int32_t>({1, 2, 3, 4, 16, 2, 200, 2, 1, 9}))
          << "record " << i;
    }
    for (const LayerRecord& r : AuxLayerTable) EXPECT_EQ(r.state, 0);
    EXPECT_EQ(WaitLayer, 0);
    EXPECT_EQ(ScriptRunning, 1);
    EXPECT_TRUE(Untouched(LayerPictureA));
    EXPECT_TRUE(Untouched(LayerPictureB));
  }
}

// ---- the character mode ----------------------------------------------------

TEST_F(CharacterCommandTest, SetCharaModeMakesTheBuffersOnceAndKeepsThem) {
  // Before SetCharaMode has run, the mode reads as off and loading images into a slot is refused.
  EXPECT_FALSE(IsCharaMode());
  EXPECT_FALSE(SetCharaModeImages(1, 2, 0));
  EXPECT_EQ(CommandSetCharaMode(Args({})), StepStop);
  EXPECT_TRUE(IsCharaMode());
  // The address is kept to show that a second SetCharaMode neither allocates again nor drops the
  // pictures loaded in between.
  const uint8_t* first = CharaModeBuffers[0].picture.data();
  ASSERT_EQ(CharaModeBuffers[3].stripMask.size(), kCharaModeBufferBytes);
  EXPECT_EQ(CommandSetCharactorEx(Args({1, 2, 4, 0, 8, 2, 0, 0, 0})), StepStop);
  EXPECT_EQ(CommandSetCharaMode(Args({})), StepStop);
  EXPECT_EQ(CharaModeBuffers[0].picture.data(), first);
  EXPECT_TRUE(Holds(CharaModeBuffers[0].picture, Sprite(1)));
  EXPECT_TRUE(Holds(CharaModeBuffers[0].strip, Sprite(2)));
  // Slot n has its character in record 40 + n and its strip in record 43 + n.
  const LayerRecord& slot = LayerTable[40];
  EXPECT_EQ(Rect(slot), (std::vector<int32_t>{4, 0, 0, 0, 8, 2}));
  EXPECT_EQ(slot.imageId, 1);
  EXPECT_EQ(LayerTable[43].imageId, 2);
  EXPECT_EQ(slot.state, 0);  // shown by ShowCharactor, not here
}

TEST_F(CharacterCommandTest, BlinkTablesKeepSignedBytesAndTheirEntry) {
  WriteDefinitions({"%Blink(\"1,2\");", "%Blink(\"0,-3,200,1234,,7\");",
                    "%Blink(1, \"5,6\"); %Other(\"9\");", "%Blink(\"4,5\";\"6\");",
                    std::string("%Blink(\"") + std::string(64 * 2, '9').replace(1, 1, ",") + "\");"});
  struct TableCase {
    int entry;
    // The leading bytes expected after loading, including the 0 that follows the last number.
    std::vector<int8_t> first;
  };
  // 200 does not fit a signed byte and becomes 200 - 256 = -56. Entry 0 comes last, after longer
  // lists, so bytes left over from them would show.
  const std::vector<TableCase> cases = {
      {1, {0, -3, -56, 123, 0, 7, 0}},  // 200 as a byte; 1234 cut to "123"; empty 0
      {2, {5, 6, 0}},                   // the first quoted list of the first command
      {3, {4, 5, 0}},                   // not past the ';'
      {0, {1, 2, 0}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.entry);
    // 77 appears in none of the lists, so each 0 expected below must have been written by the
    // load.
    std::memset(BlinkState[1].intervals, 77, sizeof BlinkState[1].intervals);
    EXPECT_TRUE(LoadBlinkTable(c.entry, 1));
    EXPECT_EQ(BlinkState[1].tableEntry, c.entry);
    EXPECT_EQ(std::vector<int8_t>(BlinkState[1].intervals, BlinkState[1].intervals + c.first.size()),
              c.first);
    EXPECT_EQ(BlinkState[1].intervals[63], 0);
  }
  // Slot 3 is refused quietly, with no box and no quit, unlike the missing archive in the next
  // test.
  EXPECT_FALSE(LoadBlinkTable(0, 3));
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(CharacterCommandTest, AMissingDefinitionArchiveIsReportedByItsCode) {
  EXPECT_FALSE(LoadBlinkTable(0, 0));
  EXPECT_EQ(QuitFlag.load(), 1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, kit::ToCp932("エラーコード[0x17854606]"));
}

TEST_F(CharacterCommandTest, ZeroAndNegativeEntriesBlinkAtOnce) {
  AllocateCharaModeBuffers();
  WriteDefinitions({"%Blink(\"0,-3,3\");"});
  CommandSetCharactorEx(Args({1, 2, 0, 0, 8, 2, 0, 0, 0}));
  // Blinks of 2 strip frames, each shown for 1 composed frame.
  CommandShowCharactor(Args({0, 0, 1, 1, 0, 0}));
  LayerTable[43].speed = 3;
  BlinkStateRecord& blink = BlinkState[0];
  // The sequence has to begin at the first entry, so the position is put back after the show
  // command. It moves on as a blink starts: blinks start in frames 0, 3, 8 and 11, which leaves it
  // at 4.
  blink.position = 0;
  std::vector<int> phases;
  for (int frame = 0; frame < 12; ++frame) {
    ASSERT_TRUE(DrawCharaModeCharacters());
    phases.push_back(blink.phase);
  }
  // Entry 0 and entry -3 each start the blink in the first frame of their
  // wait; entry 3 waits three frames; then entry 3's 0 again at once.
  EXPECT_EQ(phases, (std::vector<int>{1, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1}));
  EXPECT_EQ(blink.position, 4);
}

TEST_F(CharacterCommandTest, SpeedZeroLeavesNoWaitBehind) {
  AllocateCharaModeBuffers();
  WriteDefinitions({"%Blink(\"9\");"});
  CommandSetCharactorEx(Args({1, 2, 0, 0, 8, 2, 0, 0, 0}));
  CommandSetCharactorEx(Args({2, 0, 8, 0, 8, 2, 0, 0, 2}));
  // Clearing alpha first proves that the show command itself sets 255 when no fade runs.
  LayerTable[40].alpha = 0;
  LayerTable[42].alpha = 0;
  EXPECT_EQ(CommandShowCharactorALL(Args({0, 0})), StepContinue);
  for (int index : {40, 42}) {
    EXPECT_EQ(LayerTable[index].state, LayerStateShown) << index;
    EXPECT_EQ(LayerTable[index].alpha, 255) << index;
  }
  EXPECT_EQ(LayerTable[41].state, 0);  // no picture: nothing to show
  EXPECT_EQ(LayerTable[48].state, 0);
  EXPECT_EQ(WaitLayer, 0);

  EXPECT_EQ(CommandEraseCharactorEx(Args({0, 2})), StepStop);
  EXPECT_EQ(LayerTable[42].state, 0);
  EXPECT_EQ(LayerTable[42].imageId, 0);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
  // Slot 1 never got a picture, so even with a speed there is nothing to fade and the script goes
  // on.
  EXPECT_EQ(CommandEraseCharactorEx(Args({3, 1})), StepContinue);  // already hidden

  // With a speed it fades out from 255, waited on through the slot.
  EXPECT_EQ(CommandEraseCharactorEx(Args({2, 0})), StepStop);
  EXPECT_EQ(LayerTable[40].state, LayerStateFadeOut);
  EXPECT_EQ(LayerTable[40].alpha, 255);
  // The strip loses its picture when the fade begins, while the character's own record goes on
  // fading.
  EXPECT_EQ(LayerTable[43].imageId, 0);
  EXPECT_EQ(WaitLayer, 40);
  EXPECT_EQ(ScriptRunning, 0);
}

TEST_F(CharacterCommandTest, TheChangeSlotCommitsIntoTheSlotAtSpeedZero) {
  AllocateCharaModeBuffers();
  WriteDefinitions({"%Blink(\"9\");"});
  CommandSetCharactorEx(Args({1, 0, 0, 0, 8, 2, 0, 0, 1}));
  CommandShowCharactor(Args({0, 0, 0, 1, 0, 1}));
  // No slot is given here: the picture, strip and rectangle wait in the change slot until
  // ShowCharactorChange names the slot they go to.
  EXPECT_EQ(CommandChangeCharactorEx(Args({2, 1, 8, 0, 8, 2, 8, 0})), StepStop);
  EXPECT_TRUE(Holds(CharaModeBuffers[kCharaModeChangeSlot].picture, Sprite(2)));
  EXPECT_EQ(CommandChangeCharaPartsEx(Args({3, 0, 1, 8, 1, 0, 1})), StepStop);
  EXPECT_EQ(CommandShowCharactorChange(Args({0, 0, 1, 2, 0, 1})), StepContinue);
  const LayerRecord& slot = LayerTable[41];
  EXPECT_EQ(slot.imageId, 2);
  EXPECT_EQ(slot.state, LayerStateShown);
  EXPECT_EQ(Rect(slot), (std::vector<int32_t>{8, 0, 8, 0, 8, 2}));
  const LayerRecord& strip = LayerTable[44];
  EXPECT_EQ(strip.imageId, 1);
  EXPECT_EQ(strip.state, LayerStateShown);  // asked for by the strip argument
  // In a strip's record alpha is not an opacity; the 2 is the fourth argument of
  // ShowCharactorChange.
  EXPECT_EQ(strip.alpha, 2);
  EXPECT_EQ(Rect(strip), (std::vector<int32_t>{0, 1, 0, 1, 8, 1}));
  // Once the change has gone into slot 1, the records past the three slots' own must be hidden, or
  // the new picture would be drawn twice.
  EXPECT_EQ(LayerTable[46].state, 0);
  EXPECT_EQ(LayerTable[47].state, 0);
  EXPECT_TRUE(Holds(CharaModeBuffers[1].picture, Sprite(2)));
  EXPECT_TRUE(Holds(CharaModeBuffers[1].strip, Sprite(1)));
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(CharacterCommandTest, EraseCharaAllExFromAnySlotFadesEverySlot) {
  AllocateCharaModeBuffers();
  for (int slot = 0; slot < 3; ++slot) {
    LayerTable[40 + slot] = {0, 0, 0, 0, 8, 2, 255, slot + 1, LayerStateShown, 0};
    LayerTable[43 + slot].imageId = 5;
  }
  LayerTable[LayerCharacterA] = {0, 0, 0, 0, 8, 2, 255, 1, LayerStateShown, 0};
  // The arguments are speed and slot. The slot, 2, decides which record is waited on, 40 + 2 = 42;
  // all three slots fade whichever is named.
  EXPECT_EQ(CommandEraseCharaAllEx(Args({4, 2})), StepContinue);
  EXPECT_EQ(WaitLayer, 42);
  for (int i = 0; i < 100 && WaitLayer != 0; ++i) {
    // The fade goes by the clock, so time has to move between steps. A hundred turns of 33 ms
    // allow it 3.3 seconds.
    platform.AdvanceMs(33);
    StepTransition();
  }
  EXPECT_EQ(WaitLayer, 0);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(LayerTable[40 + slot].state, 0);
    EXPECT_EQ(LayerTable[40 + slot].imageId, 0);
    EXPECT_EQ(LayerTable[43 + slot].imageId, 0);
  }
  // The character layers are not the mode's.
  EXPECT_EQ(LayerTable[LayerCharacterA].state, LayerStateShown);
}

}  // namespace
}  // namespace tsumugi::test

namespace tsumugi::test {
namespace {

// The slots are drawn only where their masks are not clear: the frame's
// bytes are those of blending every rectangle whole.
TEST_F(CharacterCommandTest, DrawingPastClearPixelsGivesTheBytesOfTheWholeRectangle) {
  ScreenWidth = 32;
  ScreenHeight = 4;
  kit::Picture sprite = kit::Gradient(32, 4, {10, 200, 30}, {250, 20, 140},
                                      kit::GradientDirection::Diagonal, 9);
  // With alpha cleared everywhere, just the three rectangles below are visible and row 2 stays
  // wholly clear, which covers a row with nothing to draw.
  kit::FillAlpha(sprite, 0);
  kit::FillRect(sprite, 9, 0, 5, 1, {1, 2, 3}, 255);   // row 0: columns 9-13
  kit::FillRect(sprite, 0, 1, 17, 1, {4, 5, 6}, 90);   // row 1: columns 0-16
  kit::FillRect(sprite, 31, 3, 1, 1, {7, 8, 9}, 1);    // row 3: the last column
  Write(SpriteArchive, kit::BuildArchive({kit::EncodeRle32(sprite), kit::EncodeRle32(sprite)},
                                         kit::OffsetBase::FileStart));
  AllocateCharaModeBuffers();
  ASSERT_TRUE(SetCharaModeImages(1, 0, 0));
  // Loading must already have measured the mask, one entry for each of the 4 rows.
  ASSERT_EQ(CharaModeBuffers[0].maskSpans.rows, 4);
  struct RectCase {
    int32_t x, y, srcX, srcY, w, h;
  };
  // The rectangles cut the visible runs in different ways. The third starts at x -8 from source
  // (16, 1), so the lone pixel at (31, 3) lands at x -8 + 15 = 7, y 2. The fifth is 12 wide and
  // cuts the run of columns 9-13 down to 9-11.
  for (const RectCase& r : {RectCase{0, 0, 0, 0, 32, 4}, RectCase{8, 1, 8, 0, 16, 3},
                            RectCase{-8, 0, 16, 1, 16, 3}, RectCase{4, -1, 0, 0, 24, 4},
                            RectCase{0, 0, 0, 0, 12, 4}, RectCase{0, 0, 8, 2, 24, 2}}) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " from " << r.srcX << "," << r.srcY
                                    << " " << r.w << "x" << r.h);
    LayerTable[40] = {r.x, r.y, r.srcX, r.srcY, r.w, r.h, 180, 1, LayerStateShown, 0};
    // Returns a copy of the frame, so the first result survives when the second call composes over
    // the same buffer.
    const auto compose = [](bool measured) {
      FrameBuffer.assign(PictureBufferBytes(), 0);
      // Both calls start from the same uneven background; a pixel wrongly skipped or blended then
      // differs from its counterpart, which a flat one could hide.
      for (size_t i = 0; i < FrameBuffer.size(); ++i) FrameBuffer[i] = uint8_t(i * 37 + 11);
      // Empty spans make the drawing blend the whole rectangle, which gives the reference;
      // measured spans let it pass over the clear pixels.
      if (measured)
        MeasureCharaModeMasks(0, false);
      else
        CharaModeBuffers[0].maskSpans = {};
      DrawCharaModeCharacters();
      return FrameBuffer;
    };
    const PictureBuffer whole = compose(false);
    EXPECT_EQ(compose(true), whole);
  }
}

}  // namespace
}  // namespace tsumugi::test
