// The name lists: lines ended by '\n' alone, 101 lines compared.
#include "script/name_list.h"

#include <gtest/gtest.h>

#include <ostream>

#include "kit/script_archive.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

std::vector<std::string> Numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("chara" + std::to_string(i));
  return names;
}

// A match is expected as base plus the zero-based line, and -1 stands for no match whatever the
// base.
struct NameCase {
  const char* name;
  std::string list;
  std::string wanted;
  int base;
  int expected;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class NameListTest : public test::HeadlessTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameListTest, FindsTheLine) {
  const NameCase& c = GetParam();
  // The list must be on disk before the lookup, so a failed write ends the case here.
  ASSERT_TRUE(kit::WriteFile(folder.File("data01.lst"), c.list));
  EXPECT_EQ(FindNameInList(c.wanted, kCharacterNameList, c.base), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameListTest,
    ::testing::Values(
        NameCase{"Lf", kit::BuildNameList({"a", "bb", "c"}), "bb", 10, 11},
        NameCase{"FirstLine", kit::BuildNameList({"a", "bb"}), "a", 0, 0},
        NameCase{"CrLfKeepsTheCr", kit::BuildNameList({"a", "bb", "c"}, "\r\n"), "bb", 10, -1},
        NameCase{"CrLfNameWithCr", kit::BuildNameList({"a", "bb"}, "\r\n"), "bb\r", 10, 11},
        NameCase{"NotListed", kit::BuildNameList({"a", "bb"}), "b", 10, -1},
        NameCase{"LastLineWithoutEnd", "a\nbb", "bb", 0, 1},
        NameCase{"EmptyName", kit::BuildNameList({"a", "", "c"}), "", 0, 1},
        NameCase{"Line100IsCompared", kit::BuildNameList(Numbered(120)), "chara100", 1502, 1602},
        NameCase{"Line101IsNot", kit::BuildNameList(Numbered(120)), "chara101", 1502, -1},
        NameCase{"ShiftJisName", kit::BuildNameList({kit::ToCp932("白い花"), "x"}),
                 kit::ToCp932("白い花"), 10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

class NameListFileTest : public test::HeadlessTest {};

// The test writes no list itself, and base 0 keeps -1 apart from a first-line match.
TEST_F(NameListFileTest, MissingFileIsMinusOne) {
  EXPECT_EQ(FindNameInList("a", kPartsNameList, 0), -1);
}

}  // namespace
}  // namespace tsumugi
