// Restoring a game: a save written by the engine or by the kit, taken in a
// text mode, a choice and with the window hidden, comes back field for field,
// and the script resumes where the layout says.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "save_fixture.h"
#include "script/commands_system.h"
#include "system/save_image.h"

namespace tsumugi::test {
namespace {

// Sample describes a game as kit fields, Live puts it into the engine, a file is written by the
// engine or by the kit, Scramble spoils the memory, and the load has to bring everything back.
// ExpectRestored then compares plain fields with the sample and rebuilt ones with fixed numbers.
// The later tests change a few fields of the text sample and check what the load works out from
// them: the resume position, animations, pictures and movie counts. Scramble has to come between
// writing and reading, or old values would pass for restored ones.
struct RestoreCase {
  const char* name;
  SaveScene scene;
  SaveLayout layout;
  bool wide;
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestoreTest : public SaveFileTest, public ::testing::WithParamInterface<RestoreCase> {
 protected:
  // Runs before the test body, so the screen size is settled before a sample is built or a game
  // made live. This override does not call a base SetUp.
  void SetUp() override {
    if (!GetParam().wide) UseScreen(false);
  }
  bool Slot() const { return GetParam().layout == SaveLayout::Slot; }
  bool Read() { return Slot() ? ReadSlotSave(4) : ReadShortSave(kQuickSaveFile); }
  // Has to name the file that Read opens: slot 4 is save04.pkd, the quick save is save99.pkd.
  std::string File() const { return folder.File(Slot() ? "data/save04.pkd" : "data/save99.pkd"); }

  // Shared by both restore tests, so the engine's writer and the kit's builder are held to the
  // same result. The choice scene needs its own expectations because script commands ahead of the
  // choice are run again during the load.
  void ExpectRestored(const kit::SaveFields& f) {
    const RestoreCase& c = GetParam();
    const bool choiceRebuilt = c.scene == SaveScene::Choice;
    // A game saved with its window hidden comes back in text mode, so for that scene the saved
    // mode is not the expected one.
    EXPECT_EQ(SavedGameMode, c.scene == SaveScene::Hidden ? int32_t{ModeText} : int32_t{f.gameMode});
    for (int i = 0; i < 100; ++i) ASSERT_EQ(GameFlags[i], f.flags[i]) << i;
    EXPECT_EQ(std::memcmp(GameCounters, f.counters.data(), 100), 0);
    // The tests put 123 here after Scramble and before the load, so finding it again shows that
    // the load leaves these counters alone.
    EXPECT_EQ(LongCounters[3], 123) << "long counters are not saved";
    EXPECT_EQ(CurrentScriptNumber, kSaveScript);
    EXPECT_EQ(std::memcmp(ScriptTitle, f.title.data(), 48), 0);

    EXPECT_EQ(LayerTable[LayerBackground].imageId, 3);
    EXPECT_EQ(LayerTable[LayerBackground].state, LayerStateShown);
    // The save holds only picture numbers; an 800 x 600 picture of 3 bytes a pixel is 1440000
    // bytes, far more than a short save. These pixels can come only from decoding the pictures
    // again.
    EXPECT_EQ(BackgroundPicture[0], 30) << "background picture 3 decoded";
    EXPECT_EQ(LayerTable[LayerSecondBackground].imageId, 1);
    EXPECT_EQ(PartsSheet[0], 101) << "sprite 1 decoded into the interface sheet";
    EXPECT_EQ(LayerPictureB[0], 102) << "character B's sprite 2";
    EXPECT_EQ(Get(LayerTable[LayerMessageWindow]), f.messageWindow);
    EXPECT_EQ(LayerTable[LayerWindowOption].state, 0);
    EXPECT_EQ(Get(LayerTable[LayerCharacterA]), f.characterA);
    EXPECT_EQ(Get(LayerTable[LayerCharacterB]), f.characterB);
    EXPECT_EQ(Get(LayerTable[LayerModePanel]), f.modePanel);
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(ScriptButtonTable[k].picture, f.buttonPictures[k]);
      EXPECT_EQ(ScriptButtonTable[k].flag, f.buttonFlags[k]);
    }
    EXPECT_EQ(std::memcmp(AnimeSlot, f.animeSlots.data(), sizeof AnimeSlot), 0);
    EXPECT_EQ(std::memcmp(MenuSlot, f.menuSlots.data(), sizeof MenuSlot), 0);
    if (choiceRebuilt) {
      // The script is left standing ahead of SetSelect, so in this scene the object table is
      // expected empty and not as it was saved.
      const MenuObjectRecord none{};
      for (const MenuObjectRecord& o : MenuObject) ASSERT_EQ(std::memcmp(&o, &none, 48), 0);
    } else {
      EXPECT_EQ(std::memcmp(MenuObject, f.menuObjects.data(), sizeof MenuObject), 0);
    }

    const LayerRecord& name = LayerTable[LayerNameWindow];
    EXPECT_EQ(name.imageId, 7);
    EXPECT_EQ(name.height, c.wide ? 34 : 30);
    if (choiceRebuilt) {
      // The SetNameWindow before the choice places the name by the
      // name-position record, which shares its storage with the restored
      // roll animation (enabled word 508).
      EXPECT_EQ(name.width, 256);
      EXPECT_EQ(name.x, 500);
      EXPECT_EQ(name.y, 501);
    } else {
      EXPECT_EQ(name.width, c.wide ? 136 : 120);
      EXPECT_EQ(name.x, c.wide ? 9 : 0);
      EXPECT_EQ(name.y, c.wide ? 435 : 345);
    }
    // Cell 2 of the row, held inside the sheet (the positioned name is 256
    // wide: on a 640-wide screen its third cell would pass the edge).
    EXPECT_EQ(name.srcX, std::min(2 * name.width, ScreenWidth - name.width));
    EXPECT_EQ(name.srcY, name.height);
    EXPECT_EQ(LayerTable[LayerAnimeSheet].imageId, 9);
    EXPECT_EQ(MessageIndex, 300);
    // The voice field holds the replay count once the slot load is done.
    EXPECT_EQ(MessageHistory.records[0].voice, Slot() ? f.voiceAttached : 0);

    EXPECT_EQ(LayerTable[16].imageId, 10);
    EXPECT_EQ(LayerTable[16].state, 1);
    EXPECT_EQ(Get(LayerTable[25]), (kit::SaveLayer{670, 479, 0, 270, 128, 22, 9, 9, 1, 9}))
        << "the strip of kind 10 rebuilt with its quick buttons";

    EXPECT_EQ(TempMovieState.active, 1);
    EXPECT_EQ(TempMovieState.scriptIndex, kSaveScript);
    EXPECT_EQ(TempMovieState.line, 2);
    EXPECT_EQ(TempMovieState.framesPerLoop, 8);
    // The file keeps this as a single number, -1 for none; in memory it is a pair whose offset
    // counts from the start of the whole archive, hence the script's own start plus 6.
    EXPECT_EQ(TempMovieState.jumpBack, (ScriptPosition{1, StoryScriptStart(kSaveScript) + 6}));
    EXPECT_EQ(TempMovieState.returnFrame, 9);
    EXPECT_EQ(std::memcmp(JpegBackgroundState, f.jpegBackground.data(), 100), 0);
    for (int n = 0; n < 3; ++n) {
      // The sample numbers these words 1 to 12, four in a row for each animation, so slot 2 holds
      // 9 to 12. A read shifted by one word or one slot gives a wrong number.
      EXPECT_EQ(LayerAnimation[n].tickCounter, 4 * n + 1);
      EXPECT_EQ(LayerAnimation[n].spare, 4 * n + 4);
    }
    EXPECT_EQ(std::memcmp(&RandomSeState, f.randomSe.data(), sizeof RandomSeState), 0);
    EXPECT_EQ(Get(LayerTable[LayerObjectPart]), f.objectPart);
    EXPECT_EQ(Get(AuxLayerTable[AuxWindowGeometry]), f.windowGeometry);
    // Outside a choice the text layer takes its origin from the saved font position, not from its
    // own first two words, and word 8 comes back cleared. In a choice the message has been run
    // again, so the saved layer is not the measure.
    if (!choiceRebuilt) {
      kit::SaveLayer text = f.messageText;
      text[0] = f.fontX;
      text[1] = f.fontY;
      text[8] = 0;
      EXPECT_EQ(Get(LayerTable[LayerMessageText]), text);
    }
    EXPECT_EQ(Get(AuxLayerTable[AuxFreeParts]), f.freeParts);
    EXPECT_EQ(std::memcmp(&WindowLayoutTable[16], f.rollAnime.data(), 48), 0);
    // The saved roll animation covers just the 48 bytes from entry 16; this entry must keep its
    // built-in values.
    EXPECT_EQ(WindowLayoutTable[LayoutSave].x, 492) << "the built-in layout";
    EXPECT_EQ(WindowLayoutTable[LayoutSave].enabled, 1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Get(LayerTable[LayerCharaMode + k]), f.charaMode[k]);
    for (int i = 0; i < 3; ++i) {
      // Unlike the layer animations, these counters are stored kind by kind, three at a time: for
      // i = 1 the values are 2, 5, 8 and 11. The interval tables follow one another at 64 bytes
      // each.
      EXPECT_EQ(BlinkState[i].tickCounter, i + 1);
      EXPECT_EQ(BlinkState[i].frameCounter, i + 4);
      EXPECT_EQ(BlinkState[i].waitCounter, i + 7);
      EXPECT_EQ(BlinkState[i].phase, i + 10);
      EXPECT_EQ(std::memcmp(BlinkState[i].intervals, f.blinkTables.data() + 64 * i, 64), 0);
    }
    // 63 is the last index into a 64-byte interval table, the highest position a load accepts.
    EXPECT_EQ(BlinkState[2].position, 63);
    EXPECT_EQ(FontPosition.set, 1);
    EXPECT_EQ(FontPosition.x, 70);
    EXPECT_EQ(FontPosition.y, 400);

    // Nothing may be left of the wait or the running script that the scrambled state held; the
    // game goes on from the script position checked next.
    EXPECT_EQ(ClickWaitCount, 0);
    EXPECT_EQ(ScriptRunning, 0);
    EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
    ExpectScriptPosition();
    if (c.scene == SaveScene::Choice) {
      if (choiceRebuilt) {
        EXPECT_EQ(std::string(ChoiceMessageCopy.text), Script("こんにちは"));
        // Running the message again adds a history record behind the restored record 0, so the
        // history now stands at 1.
        EXPECT_EQ(std::string(MessageHistory.records[1].text), Script("こんにちは"));
        EXPECT_EQ(HistoryPosition, 1);
      } else {
        EXPECT_EQ(HistoryPosition, 0);
      }
    }
  }

  // Text: saved at the MoveAll (command 5) with a voice, back to command 2.
  // Hidden: restored as text without a voice, back to the SetMessage.
  // Choice: the choice command runs again.
  void ExpectScriptPosition() {
    EXPECT_EQ(StoryArchiveSelected, 1);
    switch (GetParam().scene) {
      case SaveScene::Text:
        EXPECT_EQ(CommandCounter, 1);
        // rfind with position 0 can match only at the very start, which makes this a test for a
        // prefix. The counter is the index of the command the pointer stands at: 1 SetFlag(60), 2
        // SetFlag(61), 3 SetNameWindow, 4 SetMessage, 5 MoveAll, 6 SetSelect.
        EXPECT_EQ(Rest().rfind(Script("SetFlag(60);%SetFlag(61);"), 0), 0u) << Rest();
        break;
      case SaveScene::Hidden:
        EXPECT_EQ(CommandCounter, 3);
        EXPECT_EQ(Rest().rfind(Script("SetNameWindow(7,0);%SetMessage"), 0), 0u) << Rest();
        break;
      case SaveScene::Choice:
        EXPECT_EQ(CommandCounter, 5);
        EXPECT_EQ(Rest().rfind(Script("MoveAll(1,0);%SetSelect"), 0), 0u) << Rest();
        break;
    }
  }
};

TEST_P(RestoreTest, AGameWrittenAndReadBackIsTheSameGame) {
  const kit::SaveFields f = Sample(GetParam().scene);
  Live(f);
  ASSERT_TRUE(Slot() ? WriteSlotSave(4) : WriteShortSave(kQuickSaveFile));
  Scramble();
  LongCounters[3] = 123;
  ASSERT_TRUE(Read());
  ExpectRestored(f);
  // A load that succeeds is silent: no message box, and no request to quit.
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(QuitFlag, 0);
}

// The engine's writer takes no part here. A layout mistake shared by its writer and reader would
// survive the round trip above, but not a file built independently.
TEST_P(RestoreTest, AKitMadeSaveIsRestored) {
  const kit::SaveFields f = Sample(GetParam().scene);
  ASSERT_TRUE(kit::WriteFile(File(), Slot() ? kit::BuildSlotSave(f, {}, {}) : kit::BuildShortSave(f)));
  Scramble();
  LongCounters[3] = 123;
  ASSERT_TRUE(Read());
  ExpectRestored(f);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RestoreTest,
    ::testing::Values(RestoreCase{"TextShort", SaveScene::Text, SaveLayout::Short, true},
                      RestoreCase{"TextSlot", SaveScene::Text, SaveLayout::Slot, true},
                      RestoreCase{"TextSlot640", SaveScene::Text, SaveLayout::Slot, false},
                      RestoreCase{"ChoiceShort", SaveScene::Choice, SaveLayout::Short, true},
                      RestoreCase{"ChoiceSlot", SaveScene::Choice, SaveLayout::Slot, true},
                      RestoreCase{"ChoiceShort640", SaveScene::Choice, SaveLayout::Short, false},
                      RestoreCase{"HiddenShort", SaveScene::Hidden, SaveLayout::Short, true},
                      RestoreCase{"HiddenSlot", SaveScene::Hidden, SaveLayout::Slot, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The script position by the mode the game was saved in, from a saved
// counter of 5 (the MoveAll of script 300).
struct ResumeCase {
  const char* name;
  uint8_t mode;
  uint8_t voiceAttached;
  // How far the load steps back from 5 depends on the mode: text or panel with a voice 4, text
  // without one 2, the temporary movie 3, the menu 1.
  int32_t counter;
  const char* rest;  // where ScriptPointer stands after the load
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ResumeTest : public SaveFileTest, public ::testing::WithParamInterface<ResumeCase> {};

// Counter and pointer are checked together because they have to move as one; a counter out of step
// would send the next save to another command.
TEST_P(ResumeTest, TheScriptResumesByTheSavedMode) {
  const ResumeCase& c = GetParam();
  kit::SaveFields f = Sample(SaveScene::Text);
  f.gameMode = c.mode;
  f.voiceAttached = c.voiceAttached;
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), kit::BuildShortSave(f)));
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(CommandCounter, c.counter);
  EXPECT_EQ(Rest().rfind(Script(c.rest), 0), 0u) << Rest();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ResumeTest,
    ::testing::Values(
        ResumeCase{"TextWithVoice", ModeText, 1, 1, "SetFlag(60);"},
        ResumeCase{"TextWithoutVoice", ModeText, 0, 3, "SetNameWindow(7,0);%SetMessage"},
        ResumeCase{"PanelWithVoice", ModeButtonPanel, 1, 1, "SetFlag(60);"},
        ResumeCase{"TempMovie", ModeTempMovie, 0, 2, "SetFlag(61);%SetNameWindow"},
        ResumeCase{"Menu", ModeMenu, 0, 4, "SetMessage(255"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, AutoSaveStoresTheCounterOfTheCommandItself) {
  Live(Sample(SaveScene::Text));
  // The counter has already moved past the running command, so the file gets 12 - 1 = 11 while the
  // live counter stays at 12.
  CommandCounter = 12;
  ScriptCommandArgs args{};
  EXPECT_EQ(CommandAutoSave(args), StepStop);
  EXPECT_EQ(CommandCounter, 12);
  const kit::Bytes file = kit::ReadFile(folder.File("data/Auto.pkd"));
  ASSERT_EQ(file.size(), 11982u);
  EXPECT_EQ(kit::ReadSave(file).commandCounter, 11);
}

// Character A shows an animation being set up again from its image number, 3; character B shows
// one that has run out.
TEST_F(SaveFileTest, ASavedCharacterAnimationIsSetUpAgain) {
  kit::SaveFields f = Sample(SaveScene::Text);
  f.characterA = Layer(0, 0, 100, 100, 3, LayerStateLayerAnime);
  f.characterB = Layer(0, 0, 100, 100, 2, 0x60000, 0);
  // Frames count from 0, so 4 is the last of the five, and the single step made by the redraw is
  // enough to end the animation.
  f.characterB[9] = 4;  // frame index
  f.voiceAttached = 0;   // resumed one command before the saved 5
  // Animation 0 runs 5 frames of 2 ticks: the restore's redraw steps it once.
  f.layerAnimationCounters[1] = 5;
  f.layerAnimationCounters[2] = 2;
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), kit::BuildShortSave(f)));
  ASSERT_TRUE(kit::WriteFile(folder.File("data06.pkd"), kit::Bytes{}));
  // With the buffer full of 7, zeros at its first and last byte show that the load cleared the
  // whole of it.
  std::fill(LayerPictureB.begin(), LayerPictureB.end(), 7);
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(LayerTable[LayerCharacterA].state, LayerStateLayerAnime | LayerStateCharacterEffect);
  EXPECT_EQ(LayerAnimationObjects[0].entry, 3);
  // A finished play-once animation starts its command again: four back.
  EXPECT_EQ(LayerTable[LayerCharacterB].speed, 0);
  // Text without a voice resumes at 3, as in the resume cases, and four back from there leaves a
  // counter of -1.
  EXPECT_EQ(CommandCounter, 3 - 4);
  EXPECT_EQ(LayerPictureB[0], 0);
  EXPECT_EQ(LayerPictureB[ScreenPictureBytes() - 1], 0);
}

TEST_F(SaveFileTest, FreePartsWithAPictureAreMadeAndLoaded) {
  // Entry 0 is empty and entry 1 holds the picture; the layer below asks for image 1, so an index
  // off by one would find nothing.
  std::vector<kit::Bytes> parts = {kit::Bytes{}, kit::EncodeRle32(kit::Picture(16, 8, {7, 8, 9}))};
  ASSERT_TRUE(kit::WriteFile(folder.File("data08.pkd"),
                             kit::BuildArchive(parts, kit::OffsetBase::FileStart)));
  kit::SaveFields f = Sample(SaveScene::Text);
  f.freeParts = Layer(1, 2, 16, 8, 1, 1);
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), kit::BuildShortSave(f)));
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));
  // 16 x 8 pixels of 3 bytes are 384 bytes. The size is asserted first because the next line
  // indexes into a buffer that would be empty if nothing was loaded.
  ASSERT_EQ(FreePartsPicture.size(), 16u * 8 * 3);
  EXPECT_EQ(FreePartsPicture[0], 7);
  EXPECT_EQ(FreePartsMask[0], 255);
}

TEST_F(SaveFileTest, AMovieBackgroundComesBackWithItsCounts) {
  kit::SaveFields f = Sample(SaveScene::Text);
  f.jpegBackground[0] = 2;
  // Each count takes two bytes, the high one weighted 255 and not 256: 1 * 255 + 45 = 300, and 0 *
  // 255 + 3 = 3.
  f.jpegBackground[1] = 1;  // candidates 1 x 255 + 45
  f.jpegBackground[2] = 45;
  f.jpegBackground[3] = 0;  // plays per pick 3
  f.jpegBackground[4] = 3;
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), kit::BuildShortSave(f)));
  // Left non-zero on purpose, so that the 0 expected below has to come from the load.
  MovieLoopState.counter = 9;
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(LayerTable[LayerBackground].imageId, 4) << "the movie index";
  EXPECT_EQ(LayerTable[LayerBackground].speed, 0);
  EXPECT_EQ(MovieLoopState.count, 300);
  EXPECT_EQ(MovieLoopState.limit, 3);
  EXPECT_EQ(MovieLoopState.counter, 0);
  // The first four bytes cleared for the movie's first frame.
  EXPECT_EQ(BackgroundPicture[3], 0);
  // Only bytes 0 to 3 are cleared, which ends inside the second pixel: its remaining bytes and the
  // third pixel, starting at 6 with 30, still show the decoded picture.
  EXPECT_EQ(BackgroundPicture[4], 1);
  EXPECT_EQ(BackgroundPicture[6], 30);
}

}  // namespace
}  // namespace tsumugi::test
