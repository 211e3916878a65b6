// The reveal text of a message: full-width spaces for "/s" and the padding
// of every line break to the end of its 27-cell line.
#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"
#include "script/message_record.h"

namespace tsumugi {
namespace {

// Spelled as its two CP932 bytes, so it joins the converted strings without a conversion of its
// own.
const std::string kSpace = "\x81\x40";

std::string Cells(const std::string& unitUtf8, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += kit::ToCp932(unitUtf8);
  return out;
}

std::string Spaces(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += kSpace;
  return out;
}

// The length is bounded with strnlen because a full RevealText has no terminator, and a plain
// string copy would read past its end.
std::string Reveal(const std::string& text) {
  BuildRevealText(std::span<const char>(text.data(), text.size()));
  return std::string(RevealText, strnlen(RevealText, sizeof RevealText));
}

// Both strings are already CP932, as the builder reads and writes them, so they are compared byte
// for byte.
struct RevealTextCase {
  const char* what;
  std::string text;
  std::string expected;
};

class RevealTextTest : public ::testing::TestWithParam<RevealTextCase> {};

TEST_P(RevealTextTest, Builds) {
  const RevealTextCase& c = GetParam();
  EXPECT_EQ(Reveal(c.text), c.expected) << c.what;
}

// The padding is 27 minus the cells already used: a break after 10 cells adds 17 spaces, and one
// after 28 cells has a single cell on line two and adds 26. At cell 26 one space replaces the
// break mark itself, and at the head of a line the mark vanishes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RevealTextTest,
    ::testing::Values(
        RevealTextCase{"plain text is copied", Cells("あ", 3), Cells("あ", 3)},
        RevealTextCase{"/s is a full-width space", Cells("あ", 1) + "/s" + Cells("い", 1),
                       Cells("あ", 1) + kSpace + Cells("い", 1)},
        RevealTextCase{"a break after 10 cells pads with 17 spaces",
                       Cells("あ", 10) + "/r" + Cells("い", 1),
                       Cells("あ", 10) + "/r" + Spaces(17) + Cells("い", 1)},
        RevealTextCase{"a break at the head of a line is passed", "/r" + Cells("あ", 1),
                       Cells("あ", 1)},
        RevealTextCase{"a carried full stop alone on its line keeps only the r",
                       Cells("あ", 27) + Cells("。", 1) + "/r" + Cells("い", 1),
                       Cells("あ", 27) + Cells("。", 1) + "r" + Cells("い", 1)},
        RevealTextCase{"another symbol alone on its line takes the general rule",
                       Cells("あ", 27) + Cells("…", 1) + "/r" + Cells("い", 1),
                       Cells("あ", 27) + Cells("…", 1) + "/r" + Spaces(26) + Cells("い", 1)},
        RevealTextCase{"a break at cell 26 ends the line with a space",
                       Cells("あ", 26) + "/r" + Cells("い", 1),
                       Cells("あ", 26) + kSpace + Cells("い", 1)},
        RevealTextCase{"a lone slash is copied", Cells("あ", 1) + "/", Cells("あ", 1) + "/"}));

// The first break is dropped, and each later one follows a single cell, giving 2 bytes of mark, 52
// of spaces and 2 of text. At 56 bytes a line the 512 byte buffer is full after about ten of the
// 120 rounds.
TEST(RevealTextBoundsTest, OutputBeyondTheBufferIsDroppedAndTheBuildEnds) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += "/r" + kit::ToCp932("あ");
  // The 480 bytes of text are filled up to 511 with zero bytes.
  text.resize(511);
  const std::string out = Reveal(text);
  EXPECT_EQ(out.size(), 512u);  // full, no terminator of its own
}

TEST(RevealTextBoundsTest, ReadsNoFurtherThanTheTextItIsGiven) {
  const std::string text = kit::ToCp932("あい");
  // Only the first character is handed over, without a terminator.
  BuildRevealText(std::span<const char>(text.data(), 2));
  // The second character lies directly behind the span, so a read past the end would show up here.
  EXPECT_EQ(std::string(RevealText), kit::ToCp932("あ"));
}

}  // namespace
}  // namespace tsumugi
