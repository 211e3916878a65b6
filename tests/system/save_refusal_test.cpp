// Saves that a load refuses: a file of the wrong size, or one holding a
// value this run cannot use. Nothing changes and the reader says so.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "save_fixture.h"

namespace tsumugi::test {
namespace {

// Each refusal test plants a file or leaves one out, fills the running game through Live, takes a
// Fingerprint, tries to read, and expects false plus an equal second Fingerprint. The size suite
// bends the length of a good file, and the value suite spoils a good set of fields before the kit
// builds the file. The last test is the counterpart: values exactly on the limits must load, so
// the checks cannot pass by refusing too much.
struct SizeCase {
  const char* name;
  SaveLayout layout;
  size_t size;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would show up as raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class TruncatedSaveTest : public SaveFileTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TruncatedSaveTest, AFileOfAnotherSizeChangesNothing) {
  const SizeCase& c = GetParam();
  // One flag picks builder, file name and reader together, so they have to stay in step: slot 7
  // reads save07.pkd, the quick save reads save99.pkd.
  const bool slot = c.layout == SaveLayout::Slot;
  kit::Bytes file = slot ? kit::BuildSlotSave(Sample(SaveScene::Text), {}, {})
                         : kit::BuildShortSave(Sample(SaveScene::Text));
  // Cuts the file or pads it with zeros, so the part that remains is still a well-formed save and
  // only the length is wrong.
  file.resize(c.size, 0);
  // A missing file makes the read return false as well, so a failed write has to stop the test
  // here or it would look like a refusal.
  ASSERT_TRUE(kit::WriteFile(folder.File(slot ? "data/save07.pkd" : "data/save99.pkd"), file));
  // The running game is the choice scene and the file a text scene, so a load that took over part
  // of the file would alter the fingerprint.
  Live(Sample(SaveScene::Choice));
  const std::vector<uint8_t> before = Fingerprint();
  EXPECT_FALSE(slot ? ReadSlotSave(7) : ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(Fingerprint(), before);
}

// The sizes sit one byte either side of 11982 for a short save and 159454 for a slot save.
// ShortAsSlot and SlotAsShort give each reader the other layout's exact length, which a check for
// "either size" would let through.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TruncatedSaveTest,
    ::testing::Values(SizeCase{"ShortEmpty", SaveLayout::Short, 0},
                      SizeCase{"ShortBlockLessOne", SaveLayout::Short, 10957},
                      SizeCase{"ShortLessOne", SaveLayout::Short, 11981},
                      SizeCase{"ShortPlusOne", SaveLayout::Short, 11983},
                      SizeCase{"ShortAsSlot", SaveLayout::Short, 159454},
                      SizeCase{"SlotEmpty", SaveLayout::Slot, 0},
                      SizeCase{"SlotBlockLessOne", SaveLayout::Slot, 10957},
                      SizeCase{"SlotAsShort", SaveLayout::Slot, 11982},
                      SizeCase{"SlotLessOne", SaveLayout::Slot, 159453},
                      SizeCase{"SlotPlusOne", SaveLayout::Slot, 159455}),
    [](const auto& info) { return std::string(info.param.name); });

// One fingerprint covers all five refusals, so a change made by an early one is still seen at the
// end.
TEST_F(SaveFileTest, AMissingOrUnreadableFileChangesNothing) {
  Live(Sample(SaveScene::Text));
  const std::vector<uint8_t> before = Fingerprint();
  EXPECT_FALSE(ReadShortSave(kQuickSaveFile));
  EXPECT_FALSE(ReadSlotSave(3));
  // Writing a file below this path makes save05.pkd itself a directory: the name exists but cannot
  // be read as a save.
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save05.pkd/inside"), std::string_view("x")));
  EXPECT_FALSE(ReadSlotSave(5));  // a folder of that name
  EXPECT_FALSE(ReadSlotSave(-1));
  EXPECT_FALSE(ReadSlotSave(100));
  EXPECT_EQ(Fingerprint(), before);
}

// A case starts from fields that load and spoils one thing, so the refusal can be traced to it.
// Where the value counts only in some state, the case sets that state too.
struct BadValueCase {
  const char* name;
  std::function<void(kit::SaveFields&)> spoil;
};
void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }

class BadValueTest : public SaveFileTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, AValueOutOfRangeFailsTheLoadBeforeAnythingChanges) {
  kit::SaveFields f = Sample(SaveScene::Text);
  GetParam().spoil(f);
  // The kit builds a file of the normal size, so the size check passes and the refusal has to come
  // from the value.
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), kit::BuildShortSave(f)));
  Live(Sample(SaveScene::Choice));
  const std::vector<uint8_t> before = Fingerprint();
  EXPECT_FALSE(ReadShortSave(kQuickSaveFile));
  // A load that copied fields as it checked them would already have changed something before it
  // met the bad one.
  EXPECT_EQ(Fingerprint(), before);
}

// Position goes in words 0 and 1, size in words 4 and 5; the other words stay zero.
kit::SaveLayer Rect(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, 0, 0, w, h, 0, 0, 0, 0}; }

// Rectangles are judged by their far edge: 700 + 101 = 801 passes 800, and 590 + 11 = 601 passes
// 600. For x = 2147483647 and width 8 the sum does not fit in 32 bits, so it cannot simply be
// added and compared.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValueCase{"ScriptNumber512", [](kit::SaveFields& f) { f.scriptNumber = 512; }},
        BadValueCase{"ScriptNotInTheArchive", [](kit::SaveFields& f) { f.scriptNumber = 301; }},
        BadValueCase{"TempMovieScriptOfMode40",
                     [](kit::SaveFields& f) {
                       // 400 is below the 512 of the first case, so a plain upper bound would not
                       // catch it.
                       f.gameMode = ModeTempMovie;
                       f.tempMovie[0] = 400;
                     }},
        BadValueCase{"MessageIndex1024", [](kit::SaveFields& f) { f.messageIndex = 1024; }},
        BadValueCase{"VoiceReplayCount2", [](kit::SaveFields& f) { f.voiceAttached = 2; }},
        BadValueCase{"CharacterPastTheRightEdge",
                     [](kit::SaveFields& f) { f.characterA = Rect(700, 0, 101, 10); }},
        BadValueCase{"CharacterAboveTheTop",
                     [](kit::SaveFields& f) { f.characterB = Rect(0, -1, 10, 10); }},
        BadValueCase{"PanelWithANegativeWidth",
                     [](kit::SaveFields& f) { f.modePanel = Rect(10, 10, -5, 10); }},
        BadValueCase{"ObjectPartPastTheBottom",
                     [](kit::SaveFields& f) { f.objectPart = Rect(0, 590, 10, 11); }},
        BadValueCase{"WindowGeometryWiderThanTheScreen",
                     [](kit::SaveFields& f) { f.windowGeometry = Rect(0, 0, 801, 10); }},
        BadValueCase{"CharaModeStripOutside",
                     [](kit::SaveFields& f) { f.charaMode[4] = Rect(2147483647, 0, 8, 8); }},
        BadValueCase{"TextOriginOutside", [](kit::SaveFields& f) { f.messageText[0] = 801; }},
        BadValueCase{"TextCountPastTheCells", [](kit::SaveFields& f) { f.messageText[5] = 257; }},
        BadValueCase{"FontPositionOutside", [](kit::SaveFields& f) { f.fontY = 601; }},
        BadValueCase{"FreePartsWider",
                     [](kit::SaveFields& f) { f.freeParts = {0, 0, 0, 0, 8193, 1, 0, 0, 0, 0}; }},
        BadValueCase{"FreePartsToLoadWithNoSize",
                     [](kit::SaveFields& f) { f.freeParts = {0, 0, 0, 0, 0, 8, 0, 5, 1, 0}; }},
        BadValueCase{"BlinkPosition64", [](kit::SaveFields& f) { f.blinkPositions[1] = 64; }},
        BadValueCase{"BlinkPositionNegative", [](kit::SaveFields& f) { f.blinkPositions[0] = -1; }},
        BadValueCase{"TitleWithoutEnd", [](kit::SaveFields& f) { f.title.fill('A'); }},
        BadValueCase{"MovieNameWithoutEnd",
                     [](kit::SaveFields& f) {
                       // Bytes 48 to 95 hold the name; filling them all leaves no terminating zero
                       // inside the field.
                       std::fill(f.jpegBackground.begin() + 48, f.jpegBackground.begin() + 96, 'm');
                     }},
        BadValueCase{"MovieIndexNegative",
                     [](kit::SaveFields& f) {
                       f.jpegBackground[0] = 1;
                       // Four bytes of 0xff read as -1 in a signed 32-bit index.
                       std::fill(f.jpegBackground.begin() + 96, f.jpegBackground.end(), 0xff);
                     }},
        BadValueCase{"JumpBackPastTheArchive",
                     [](kit::SaveFields& f) { f.tempMovie[8] = 1 << 20; }},
        BadValueCase{"JumpBackNegative", [](kit::SaveFields& f) { f.tempMovie[8] = -2; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Most values here are one step inside a refused case above: 1023 against 1024, 800 against 801,
// 256 against 257, 8192 against 8193.
TEST_F(SaveFileTest, ValuesAtTheEdgesOfTheirRangesAreTaken) {
  kit::SaveFields f = Sample(SaveScene::Text);
  f.characterA = Rect(0, 0, 800, 600);
  // An empty rectangle at the far corner still ends on the edge, 800 + 0 = 800.
  f.characterB = Rect(800, 600, 0, 0);
  f.messageIndex = 1023;
  f.messageText[0] = 800;
  f.messageText[5] = 256;
  f.freeParts = {0, 0, 0, 0, 8192, 8192, 0, 0, 0, 0};
  // -1 is the one negative number accepted: it means no jump back and loads as a default
  // ScriptPosition, while -2 is refused.
  f.tempMovie[8] = -1;
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), kit::BuildShortSave(f)));
  EXPECT_TRUE(ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(MessageIndex, 1023);
  EXPECT_EQ(TempMovieState.jumpBack, ScriptPosition{});
}

}  // namespace
}  // namespace tsumugi::test
