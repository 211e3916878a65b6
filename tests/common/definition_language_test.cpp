// The reader of the definition language over kit-free text: argument lists
// into slots, the names of the two readers, the end of a script at '$' and
// at the end of the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/definition_language.h"

namespace tsumugi {
namespace {

// The span only points into `text`, so callers pass a string that outlives the read, not a
// temporary.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct SlotCase {
  const char* name;
  std::string text;
  int slots;
  std::vector<int32_t> want;  // the first slots; the rest are 0
};

class DefinitionArgumentsTest : public ::testing::TestWithParam<SlotCase> {};

// The appended %Next(9); shows where the first read stopped: a position left too early or too late
// would spoil the second name or its argument.
TEST_P(DefinitionArgumentsTest, TheArgumentTextGivesTheseSlots) {
  const SlotCase& c = GetParam();
  const std::string text = c.text + "%Next(9);";
  size_t at = 0;
  DefinitionCommand command;
  ASSERT_EQ(ReadDefinitionCommand(Bytes(text), at, c.slots, DefinitionNameEnd::Paren, command),
            DefinitionStep::Command);
  EXPECT_EQ(command.Name(), "Set");
  // Runs over the whole args array, not just c.slots, so a value written past the slot limit fails
  // too: with 16 slots, args[16] must still be 0 after 17 arguments.
  for (int i = 0; i < kMaxDefinitionSlots; ++i) {
    const int32_t want = i < static_cast<int>(c.want.size()) ? c.want[i] : 0;
    EXPECT_EQ(command.args[i], want) << "slot " << i;
  }
  // The reader stands behind the ';' and the next command follows.
  ASSERT_EQ(ReadDefinitionCommand(Bytes(text), at, c.slots, DefinitionNameEnd::Paren, command),
            DefinitionStep::Command);
  EXPECT_EQ(command.Name(), "Next");
  EXPECT_EQ(command.args[0], 9);
}

// Only a comma moves on to the next slot. Other non-digits are passed over without ending the
// number, so 12a3 gives 123 and -40 gives 40. Numbers wrap at 32 bits: 4294967295 gives -1 and
// 4294967296 gives 0. Arguments beyond the limit must not run into the last slot, so 22 arguments
// in 20 slots still leave 20 there. Text between ')' and ';' is ignored, and a ';' ends the list
// even without a ')'.
INSTANTIATE_TEST_SUITE_P(
    Slots, DefinitionArgumentsTest,
    ::testing::Values(
        SlotCase{"EightArguments", "%Set(1,2,3,4,5,6,7,8);", 20, {1, 2, 3, 4, 5, 6, 7, 8}},
        SlotCase{"BlanksAndLineBreaks", "%Set( 1 ,\r\n  2,\t3 );", 20, {1, 2, 3}},
        SlotCase{"LettersArePassedOver", "%Set(12a3);", 20, {123}},
        SlotCase{"NoMinus", "%Set(-40, +5);", 20, {40, 5}},
        SlotCase{"AnEmptySlot", "%Set(1,,3);", 20, {1, 0, 3}},
        SlotCase{"AnEmptyList", "%Set();", 20, {}},
        SlotCase{"NoListAtAll", "%Set(;", 20, {}},
        SlotCase{"QuotesAndShiftJis", "%Set(\"7\x82\xa0\",8)junk;", 20, {7, 8}},
        SlotCase{"The17thOf16SlotsIsDropped",
                 "%Set(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17);", 16,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        SlotCase{"DigitsBehindTheLastCommaAreDropped",
                 "%Set(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22);", 20,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        SlotCase{"ThirtyTwoBitsWrap", "%Set(4294967295,4294967296,2147483648);", 20,
                 {-1, 0, INT32_MIN}},
        SlotCase{"ADollarInsideTheList", "%Set(1,$2);", 20, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both reads share one command object, so a 6 or 7 left from %A would show up in slots 1 and 2 of
// %B.
TEST(DefinitionArgumentsTest, EverySlotIsZeroedBeforeTheNextCommand) {
  const std::string text = "%A(5,6,7);%B(1);";
  size_t at = 0;
  DefinitionCommand command;
  ASSERT_EQ(ReadDefinitionCommand(Bytes(text), at, 20, DefinitionNameEnd::Paren, command),
            DefinitionStep::Command);
  ASSERT_EQ(ReadDefinitionCommand(Bytes(text), at, 20, DefinitionNameEnd::Paren, command),
            DefinitionStep::Command);
  EXPECT_EQ(command.args[0], 1);
  EXPECT_EQ(command.args[1], 0);
  EXPECT_EQ(command.args[2], 0);
}

// The names a script yields, one reader or the other, up to its end.
std::vector<std::string> Names(const std::string& text, DefinitionNameEnd nameEnd) {
  std::vector<std::string> names;
  size_t at = 0;
  DefinitionCommand command;
  while (ReadDefinitionCommand(Bytes(text), at, 20, nameEnd, command) == DefinitionStep::Command) {
    names.emplace_back(command.Name());
    // Stops at 17 names, more than any case here yields, so a reader that fails to advance `at`
    // gives a failed comparison instead of an endless loop.
    if (names.size() > 16) break;
  }
  // Even a script that breaks off inside a command must not push the position past the text.
  EXPECT_LE(at, text.size());
  return names;
}

struct ScriptCase {
  const char* name;
  std::string text;
  // Expected with DefinitionNameEnd::Paren, where only '(' ends a name; inBlocks is expected with
  // ParenOrSemicolon, where ';' ends it as well.
  std::vector<std::string> topLevel;
  std::vector<std::string> inBlocks;
};

class DefinitionScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(DefinitionScriptTest, TheReadersSeeTheseCommands) {
  const ScriptCase& c = GetParam();
  EXPECT_EQ(Names(c.text, DefinitionNameEnd::Paren), c.topLevel);
  EXPECT_EQ(Names(c.text, DefinitionNameEnd::ParenOrSemicolon), c.inBlocks);
}

// The two readers differ only in the else case: up to the first '(' the name is "else;%endif;%A",
// while stopping at ';' gives three commands. A '$' between commands ends the script, but one
// inside a list does not. A command that lacks its '(' or its ';' before the text ends is not
// returned at all.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DefinitionScriptTest,
    ::testing::Values(
        ScriptCase{"CommentsAndLabelsBetweenCommands",
                   "title menu\r\n%A(1); label: %B(2);\r\nno more", {"A", "B"}, {"A", "B"}},
        ScriptCase{"ADollarInAComment", "%A(1); the end $ %B(2);", {"A"}, {"A"}},
        ScriptCase{"ADollarFirst", "$%A(1);", {}, {}},
        ScriptCase{"ADollarInsideAList", "%A(1,$);%B();", {"A", "B"}, {"A", "B"}},
        ScriptCase{"ElseWithoutParentheses", "%else;%endif;%A(1);",
                   {"else;%endif;%A"}, {"else", "endif", "A"}},
        ScriptCase{"NoParenthesisBeforeTheEnd", "%A(1);%B", {"A"}, {"A"}},
        ScriptCase{"NoSemicolonBeforeTheEnd", "%A(1);%B(1,2", {"A"}, {"A"}},
        ScriptCase{"NothingButText", "no commands here", {}, {}},
        ScriptCase{"CaseIsKept", "%setMenu(1);%SetMenu(2);", {"setMenu", "SetMenu"},
                   {"setMenu", "SetMenu"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the stored name is shortened, to one byte less than kDefinitionNameBytes. The rest of the
// 300 letters is still passed over, so the argument 7 and the following %B are read as usual.
TEST(DefinitionScriptTest, ALongNameIsCutAtItsBuffer) {
  const std::string name(300, 'N');
  const std::string text = "%" + name + "(7);%B(1);";
  size_t at = 0;
  DefinitionCommand command;
  ASSERT_EQ(ReadDefinitionCommand(Bytes(text), at, 20, DefinitionNameEnd::Paren, command),
            DefinitionStep::Command);
  EXPECT_EQ(command.nameLength, kDefinitionNameBytes - 1);
  EXPECT_EQ(command.Name(), name.substr(0, kDefinitionNameBytes - 1));
  EXPECT_EQ(command.args[0], 7);
  ASSERT_EQ(ReadDefinitionCommand(Bytes(text), at, 20, DefinitionNameEnd::Paren, command),
            DefinitionStep::Command);
  EXPECT_EQ(command.Name(), "B");
}

// Unlike the argument slots, this list keeps a minus sign and stores int8_t cells: 200 becomes 200
// - 256 = -56. A number takes at most three digits, so 1234 gives 123, and an empty place gives 0.
// Unquoted arguments before the list are skipped, and the search ends at the first ';', so the "8"
// behind it is not found. A list without its closing quote still gives its numbers.
TEST(DefinitionQuotedListTest, TheFirstQuotedListOfTheFirstCommand) {
  struct Case {
    std::string text;
    std::vector<int8_t> want;
  } cases[] = {
      {"%Blink(\"1,2,3\");%Blink(\"9\");", {1, 2, 3, 0}},
      {"label %Blink(7, \"0,-3,200,1234,,7\");", {0, -3, -56, 123, 0, 7, 0}},
      {"%Blink(\"4\";\"5\");", {4, 0}},
      {"%Blink(1,2);\"8\"", {0}},
      {"%Blink(\"5,6", {5, 6, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int8_t cells[64];
    // Cleared first so that the closing 0 in each expected list shows that nothing was written
    // behind the last number.
    std::fill(std::begin(cells), std::end(cells), int8_t{0});
    ReadDefinitionQuotedList(Bytes(c.text), 0, cells);
    // Compares only as many cells as the case lists; later cells are not checked.
    EXPECT_EQ(std::vector<int8_t>(cells, cells + c.want.size()), c.want);
  }
}

}  // namespace
}  // namespace tsumugi
