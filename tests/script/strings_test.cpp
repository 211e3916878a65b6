// Bounded copies into the fixed text fields.
#include "script/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tsumugi {
namespace {

// Checks the bounded copies and appends into fixed character arrays: a source that does not fit is
// cut, and one byte is kept for the closing zero. An append starts at the field's present end and
// keeps to the same limit.
TEST(StringFieldsTest, CopiesAreCutAndEnded) {
  char field48[48];
  // With no zero left in the array, the text read back can end only at a zero the copy wrote.
  std::memset(field48, 'Z', sizeof field48);
  CopyString48(field48, std::string(60, 'a'));
  EXPECT_EQ(std::string(field48), std::string(47, 'a'));
  CopyString48(field48, "short");
  EXPECT_EQ(std::string(field48), "short");
  // The source ends at its first zero byte.
  CopyString48(field48, std::string_view("ab\0cd", 5));
  EXPECT_EQ(std::string(field48), "ab");

  char field512[512];
  CopyString512(field512, std::string(600, 'm'));
  EXPECT_EQ(std::strlen(field512), 511u);
  char field100[100];
  CopyString100(field100, std::string(100, 'p'));
  EXPECT_EQ(std::strlen(field100), 99u);
  char field256[256];
  CopyString256(field256, std::string(256, 'q'));
  EXPECT_EQ(std::strlen(field256), 255u);
  char field200[200];
  CopyString200(field200, "");
  EXPECT_EQ(field200[0], '\0');
}

TEST(StringFieldsTest, AppendsStayInsideTheField) {
  char field[200];
  CopyString200(field, "abc");
  AppendString200(field, "def");
  EXPECT_EQ(std::string(field), "abcdef");
  AppendString200(field, std::string(300, 'x'));
  EXPECT_EQ(std::strlen(field), 199u);
  EXPECT_EQ(std::string(field).substr(0, 7), "abcdefx");
  // A field that lost its zero counts as full.
  std::memset(field, 'y', sizeof field);
  // The append finds no room for the z, yet byte 199 must become the missing zero.
  AppendString200(field, "z");
  EXPECT_EQ(std::string(field, 199), std::string(199, 'y'));
  EXPECT_EQ(field[199], '\0');

  char wide[256];
  CopyString256(wide, std::string(250, 'w'));
  // 250 of the 255 usable bytes are taken, so five of the ten digits fit.
  AppendString256(wide, "0123456789");
  EXPECT_EQ(std::string(wide), std::string(250, 'w') + "01234");
  EXPECT_EQ(FieldText(wide), std::string(250, 'w') + "01234");
}

}  // namespace
}  // namespace tsumugi
