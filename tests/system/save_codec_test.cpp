// The bytes of the save files: base-255 counters, and every field of both
// layouts as the kit (written from the layout table) reads and writes them.
#include <gtest/gtest.h>

#include <ostream>

#include "common/masks.h"
#include "save_fixture.h"
#include "system/save_image.h"

namespace tsumugi::test {
namespace {

// Checks the save format one direction at a time, so a mistake made alike by the game's writer and
// reader cannot cancel out. In one parameterized test the game writes live records filled from a
// sample and the kit decodes the file; in the other the kit builds the file and the game parses
// it. The remaining file tests cover values that change on the way: flags reduced to 0 or 1, the
// fake save point, the window option folded into another record, and jump positions turned into
// offsets.
struct Base255Case {
  int32_t value;
  uint8_t hi;
  uint8_t lo;
  // Equal to value except for the two inputs outside the range: 65280 comes back as 65279 and -3
  // as 0.
  int32_t readBack;
};

// The number is hi x 255 + lo with lo at most 254, so 255 splits into 1 and 0, and the largest
// value is 255 x 255 + 254 = 65279. Inputs beyond either end are held there instead of wrapping.
TEST(Base255Number, SplitsIntoDigitsOfBase255AndHoldsTheRange) {
  const Base255Case cases[] = {
      {0, 0, 0, 0},          {1, 0, 1, 1},         {254, 0, 254, 254},
      {255, 1, 0, 255},      {300, 1, 45, 300},    {1023, 4, 3, 1023},
      {65279, 255, 254, 65279},
      {65280, 255, 254, 65279},  // past the largest value
      {-3, 0, 0, 0},
  };
  for (const Base255Case& c : cases) {
    const Base255Number n = ToBase255Number(c.value);
    EXPECT_EQ(n.hi, c.hi) << c.value;
    EXPECT_EQ(n.lo, c.lo) << c.value;
    EXPECT_EQ(Base255Value(n), c.readBack) << c.value;
  }
  EXPECT_EQ(Base255Value({2, 254}), 764);
}

struct LayoutCase {
  const char* name;
  SaveScene scene;
  SaveLayout layout;
};
// GoogleTest finds this through the namespace of LayoutCase and prints the name of a failing case
// instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class SaveBytesTest : public SaveFileTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  // Saves whatever the live records hold, so Live must run first. The check is an EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  kit::Bytes Write() {
    const bool slot = GetParam().layout == SaveLayout::Slot;
    EXPECT_TRUE(slot ? WriteSlotSave(4) : WriteShortSave(kQuickSaveFile));
    return kit::ReadFile(folder.File(slot ? "data/save04.pkd" : "data/save99.pkd"));
  }
};

TEST_P(SaveBytesTest, TheWriterPutsEveryFieldWhereTheLayoutSays) {
  const kit::SaveFields sample = Sample(GetParam().scene);
  Live(sample);
  const kit::Bytes file = Write();
  const bool slot = GetParam().layout == SaveLayout::Slot;
  ASSERT_EQ(file.size(), slot ? 159454u : 11982u);
  EXPECT_EQ(kit::ReadSave(file), sample);
  // The constants as they stand in the bytes.
  EXPECT_EQ(file[0], sample.gameMode ^ kSaveStateMask);
  EXPECT_EQ(file[204], kSaveStateMask);
  // Counter 0 is 11 in the sample and goes through the counter mask, while byte 0 goes through the
  // state mask.
  EXPECT_EQ(file[101], sample.counters[0] ^ kSaveCounterMask);
  EXPECT_EQ(file[237], 1 ^ kSavePictureMask);
  EXPECT_EQ(file[202], 0);  // command counter 5 or 6
  EXPECT_EQ(file[10953], 1);  // message index 300 = 1 x 255 + 45
  EXPECT_EQ(file[10954], 45);
  // The slot layout has 147472 more bytes ahead of the trailer (158430 - 10958); the trailer
  // itself takes 1024 bytes in both layouts.
  const size_t trailer = slot ? 158430 : 10958;
  EXPECT_EQ(file[trailer + 48], kSaveStateMask);
  EXPECT_EQ(file[trailer + 49], kSaveStateMask);
  EXPECT_EQ(file[trailer + 50], 1);  // script 300
  EXPECT_EQ(file[trailer + 51], 45);
  EXPECT_EQ(file[trailer + 420], 1 ^ kSavePictureMask);  // free parts x, low byte only
  EXPECT_EQ(file[trailer + 421], 0);
  EXPECT_EQ(file[trailer + 796], 0);  // the reserved bytes
  if (slot) {
    const LocalDateTime& t = platform.localTime;
    EXPECT_EQ(kit::ReadSaveDate(file), (kit::SaveDate{t.year, t.month, t.dayOfWeek, t.day, t.hour,
                                                      t.minute, t.second, t.milliseconds}));
  }
}

// Many checks pick the last element of an array, such as flags[99] or blinkTables[2][63], where a
// wrong element size or count would shift the value read.
TEST_P(SaveBytesTest, TheReaderTakesEveryFieldFromWhereTheLayoutSays) {
  const kit::SaveFields sample = Sample(GetParam().scene);
  const bool slot = GetParam().layout == SaveLayout::Slot;
  const kit::Bytes file =
      slot ? kit::BuildSlotSave(sample, {}, {}) : kit::BuildShortSave(sample);
  const std::optional<SaveGameImage> image = ParseSaveFile(file, GetParam().layout);
  ASSERT_TRUE(image);
  const SaveStateImage& s = image->state;
  const SaveTrailerImage& t = image->trailer;
  EXPECT_EQ(s.gameMode, sample.gameMode);
  EXPECT_EQ(s.flags[99], sample.flags[99]);
  EXPECT_EQ(s.counters[57], sample.counters[57]);
  // The state part keeps one byte of the script number: 300 & 0xff = 44. The trailer holds the
  // full 300.
  EXPECT_EQ(s.scriptNumber, 44);
  EXPECT_EQ(s.commandCounter, sample.commandCounter);
  EXPECT_EQ(std::memcmp(s.titlePrefix, sample.titlePrefix.data(), 30), 0);
  EXPECT_EQ(s.backgroundPicture, 3);
  EXPECT_EQ(Get(s.characterB), sample.characterB);
  EXPECT_EQ(s.buttons[7].picture, 12);
  EXPECT_EQ(s.buttons[7].flag, 1);
  // Slot 4, frame 31, its picture: bytes 5876-5879 of the five slots.
  int32_t picture = 0;
  std::memcpy(&picture, sample.animeSlots.data() + 5876, 4);
  EXPECT_EQ(s.animeSlots[4].frames[31].picture, picture);
  // Sample value i is 3i + 1, and 575 = 47 x 12 + 11, the last of the twelve numbers of slot 47.
  EXPECT_EQ(s.menuSlots[47].extra, 3 * 575 + 1);
  EXPECT_EQ(s.menuObjects[0].x, 1000);
  EXPECT_EQ(s.speaker, 7);
  EXPECT_EQ(s.menuEntry, 9);
  EXPECT_EQ(s.messageIndex, 300);
  EXPECT_EQ(s.voice, sample.voice);
  EXPECT_EQ(s.voiceAttached, sample.voiceAttached);
  EXPECT_EQ(s.windowState, 21);
  EXPECT_EQ(std::memcmp(t.title, sample.title.data(), 48), 0);
  EXPECT_EQ(t.scriptNumber, 300);
  // Still an offset from the start of the script at this stage, not a position in the archive.
  EXPECT_EQ(t.tempMovie.jumpBack, 6);
  EXPECT_EQ(t.tempMovie.returnFrame, 9);
  EXPECT_EQ(t.jpegBackground[96], 4);
  EXPECT_EQ(t.layerAnimationCounters[2][3], 12);
  EXPECT_EQ(t.randomSe.interval, 50);
  EXPECT_EQ(Get(t.freeParts), sample.freeParts);
  EXPECT_EQ(t.rollAnime.w11, 511);
  EXPECT_EQ(Get(t.charaMode[5]), sample.charaMode[5]);
  // The phases are the fourth group of three in the sample's blink counters: index 9 + 2 = 11,
  // value 12.
  EXPECT_EQ(t.blinkPhases[2], 12);
  EXPECT_EQ(t.blinkTables[2][63], sample.blinkTables[191]);
  EXPECT_EQ(t.blinkPositions[2], 63);
  EXPECT_EQ(t.fontSet, 1);
  EXPECT_EQ(t.fontY, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SaveBytesTest,
    ::testing::Values(LayoutCase{"TextShort", SaveScene::Text, SaveLayout::Short},
                      LayoutCase{"TextSlot", SaveScene::Text, SaveLayout::Slot},
                      LayoutCase{"ChoiceShort", SaveScene::Choice, SaveLayout::Short},
                      LayoutCase{"HiddenSlot", SaveScene::Hidden, SaveLayout::Slot}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, AFlagByteOtherThanOneReadsBackAsSet) {
  kit::SaveFields f = Sample(SaveScene::Text);
  f.flags = {};
  f.flags[3] = 2;
  f.flags[4] = 255;
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), kit::BuildShortSave(f)));
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(GameFlags[2], 0);
  EXPECT_EQ(GameFlags[3], 1);
  EXPECT_EQ(GameFlags[4], 1);
}

TEST_F(SaveFileTest, AFakeSavePointStoresItsCounterAndMovieIndex) {
  Live(Sample(SaveScene::Text));
  // The fields are the command counter, the set mark and the movie index. The index is stored low
  // byte first in base 256, unlike the base-255 numbers: 300 gives 44 at byte 96 and 1 at byte 97.
  FakeSavePoint = {40, 1, 300};
  ASSERT_TRUE(WriteShortSave(kQuickSaveFile));
  kit::SaveFields written = kit::ReadSave(kit::ReadFile(folder.File("data/save99.pkd")));
  EXPECT_EQ(written.commandCounter, 40);
  EXPECT_EQ(written.jpegBackground[96], 300 & 0xff);
  EXPECT_EQ(written.jpegBackground[97], 300 >> 8);

  FakeSavePoint = {40, 0, 300};  // not set: the live values
  ASSERT_TRUE(WriteShortSave(kQuickSaveFile));
  written = kit::ReadSave(kit::ReadFile(folder.File("data/save99.pkd")));
  EXPECT_EQ(written.commandCounter, 5);
  EXPECT_EQ(written.jpegBackground[96], 4);
}

TEST_F(SaveFileTest, TheShownWindowOptionIsCarriedInTheWindowRecord) {
  Live(Sample(SaveScene::Text));
  LayerTable[LayerWindowOption].state = 1;
  ASSERT_TRUE(WriteShortSave(kQuickSaveFile));
  const kit::SaveFields written = kit::ReadSave(kit::ReadFile(folder.File("data/save99.pkd")));
  // Element 8 of a saved layer is its state; bit 0x10 on top of the window's own 1 stands for the
  // shown option.
  EXPECT_EQ(written.messageWindow[8], 1 | 0x10);

  // Scramble sets the layer states to 9 and the option is then hidden, so the 1 expected below has
  // to come from the file.
  Scramble();
  LayerTable[LayerWindowOption].state = 0;
  ASSERT_TRUE(kit::WriteFile(folder.File("data06.pkd"), kit::Bytes{}));
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(LayerTable[LayerMessageWindow].state, 1);
  EXPECT_EQ(LayerTable[LayerWindowOption].state, 1);
  // The saved tables replace what the option's menu script would have set.
  EXPECT_EQ(MenuSlot[0].x, 1);
}

// The file keeps the jump as an offset from the start of the current script, which neither
// position can be expressed as; -1 marks none.
TEST_F(SaveFileTest, AJumpBackOutsideTheCurrentScriptIsSavedAsNone) {
  Live(Sample(SaveScene::Text));
  for (const ScriptPosition& p : {ScriptPosition{0, 40}, ScriptPosition{1, 3}}) {
    TempMovieState.jumpBack = p;  // the system archive; before script 300
    ASSERT_TRUE(WriteShortSave(kQuickSaveFile));
    EXPECT_EQ(kit::ReadSave(kit::ReadFile(folder.File("data/save99.pkd"))).tempMovie[8], -1);
  }
}

}  // namespace
}  // namespace tsumugi::test
