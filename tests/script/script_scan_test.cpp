// Reading commands for the scans: the argument rules and the look back to
// the nearest command of a name.
#include "script/script_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tsumugi {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

struct ArgsCase {
  const char* text;
  ScanArgs rule;
  std::array<int32_t, 4> ints;
  std::string s0;
  std::string s1;
};

TEST(ScanArgsTest, FollowTheirRules) {
  const ArgsCase cases[] = {
      {"%X(1,22,333);", ScanArgs::Plain, {1, 22, 333, 0}, "", ""},
      {"%X(1,\"ab\",2,\"c\");", ScanArgs::Plain, {1, 0, 2, 0}, "ab", "c"},
      {"%X(\"a;b\",5);", ScanArgs::Plain, {0, 5, 0, 0}, "a;b", ""},
      {"%X(10-5,3);", ScanArgs::Plain, {105, 3, 0, 0}, "", ""},
      {"%X(10-5,3);", ScanArgs::Signed, {10, -5, 3, 0}, "", ""},
      {"%X(10,-5,3);", ScanArgs::Signed, {10, 0, -5, 3}, "", ""},
      {"%X(10-5);", ScanArgs::Signed, {10, 5, 0, 0}, "", ""},
      {"%X(\"7\",8);", ScanArgs::Signed, {7, 8, 0, 0}, "", ""},
      {"%X(4294967295);", ScanArgs::Plain, {-1, 0, 0, 0}, "", ""},
  };
  for (const ArgsCase& c : cases) {
    const std::string text = c.text;
    const auto command = ReadCommandAt(Bytes(text), 0, c.rule);
    ASSERT_TRUE(command) << c.text;
    EXPECT_TRUE(command->complete) << c.text;
    EXPECT_EQ(command->name, "X") << c.text;
    EXPECT_EQ(command->end, text.size() - 1) << c.text;
    for (size_t i = 0; i < c.ints.size(); ++i) EXPECT_EQ(command->ints[i], c.ints[i]) << c.text;
    EXPECT_EQ(command->strings[0], c.s0) << c.text;
    EXPECT_EQ(command->strings[1], c.s1) << c.text;
  }
}

TEST(ScanArgsTest, LimitsAndTheEndOfTheText) {
  const std::string many = "%X(1,2,3,4,5,6,7,8,9,10,11,12);";
  auto command = ReadCommandAt(Bytes(many), 0, ScanArgs::Plain);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->ints[9], 10);
  const std::string longName = "%" + std::string(100, 'N') + "(\"" + std::string(300, 's') + "\");";
  command = ReadCommandAt(Bytes(longName), 0, ScanArgs::Plain);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->name.size(), kScanNameMax);
  EXPECT_EQ(command->strings[0].size(), kScanStringMax);
  EXPECT_TRUE(command->complete);
  for (const std::string& cut : std::vector<std::string>{"%X(1,2", "%X", "%X(\"abc"}) {
    command = ReadCommandAt(Bytes(cut), 0, ScanArgs::Plain);
    ASSERT_TRUE(command) << cut;
    EXPECT_FALSE(command->complete) << cut;
    EXPECT_EQ(command->end, cut.size()) << cut;
  }
  EXPECT_FALSE(ReadCommandAt(Bytes("no command"), 0, ScanArgs::Plain));
}

TEST(FindCommandBeforeTest, FindsTheNearestCommandOfTheName) {
  const std::string text =
      "index%SetCVEx(12,3,4);%SetMessage(255,128,0,\"hello\");#%SetCVEx(7,8,9);text%MoveAll();";
  const size_t moveAll = text.find("%MoveAll");
  // The command the position stands in counts.
  auto found = FindCommandBefore(Bytes(text), moveAll + 3, "MoveAll");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->percent, moveAll);

  found = FindCommandBefore(Bytes(text), moveAll, "SetCVEx");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->ints[0], 7);
  EXPECT_EQ(found->ints[2], 9);
  // The one before it, from just before its '%'.
  found = FindCommandBefore(Bytes(text), found->percent - 1, "SetCVEx");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->ints[0], 12);
  EXPECT_EQ(found->ints[1], 3);
  EXPECT_EQ(found->percent, text.find("%SetCVEx"));

  found = FindCommandBefore(Bytes(text), text.size(), "SetMessage");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->ints[0], 255);
  EXPECT_EQ(found->ints[1], 128);
  EXPECT_EQ(found->strings[0], "hello");

  // Only whole names match; the start of the text ends the scan.
  EXPECT_FALSE(FindCommandBefore(Bytes(text), text.size(), "SetCV"));
  EXPECT_FALSE(FindCommandBefore(Bytes(text), text.find("%SetCVEx") - 1, "SetCVEx"));
  EXPECT_FALSE(FindCommandBefore(Bytes(text), 0, "SetCVEx"));
  EXPECT_FALSE(FindCommandBefore({}, 0, "SetCVEx"));
  const std::string atStart = "%SetCVEx(1);";
  found = FindCommandBefore(Bytes(atStart), 5, "SetCVEx");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->ints[0], 1);
}

}  // namespace
}  // namespace tsumugi
