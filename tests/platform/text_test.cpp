// CP932 <-> UTF-8 at the platform boundary.
#include <gtest/gtest.h>

#include <string>

#include "common/texts.h"
#include "platform/text.h"

namespace tsumugi {
namespace {

TEST(Cp932Text, JapaneseTextRoundTrips) {
  // テキスト、漢字ｶﾅ
  const std::string cp932 = "\x83" "e\x83L\x83X\x83g\x81" "A\x8a\xbf\x8e\x9a\xb6\xc5";
  const std::string utf8 = "テキスト、漢字ｶﾅ";
  EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
  EXPECT_EQ(Utf8ToCp932(utf8), cp932);
  EXPECT_EQ(Utf8ToCp932(Cp932ToUtf8(cp932)), cp932);
  EXPECT_EQ(Cp932ToUtf8(kTextAlreadyRunning), "既に起動しています。");
}

TEST(Cp932Text, InvalidBytesBecomeQuestionMarksAndTheRestConverts) {
  struct Case {
    std::string cp932;
    std::string utf8;
  };
  const Case cases[] = {
      {"A\xff" "B", "A?B"},          // no such byte
      {"\x82 x", "? x"},             // lead byte without its trail
      {"A\x82", "A?"},               // lead byte at the very end
      {"\x80\xa0", "??"},            // unassigned single bytes
      {"\x83" "e\xff\x83L", "テ?キ"},  // between valid characters
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8);
}

}  // namespace
}  // namespace tsumugi

namespace tsumugi {
namespace {

TEST(Cp932Text, ACharacterWithoutACp932FormBecomesOneQuestionMark) {
  // U+1F600 has no CP932 form: one '?' for the whole four-byte sequence.
  EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");
  EXPECT_EQ(Utf8ToCp932("\xE2\x82\xAC"), "?");  // the euro sign is not in CP932 either
}

}  // namespace
}  // namespace tsumugi
