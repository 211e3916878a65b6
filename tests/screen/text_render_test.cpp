// The text rasteriser over a scripted glyph source: cells, markup, the
// placement nudges, the line-head rule, levels, clipping and the measured
// variant.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "state/layers.h"
#include "state/messages.h"
#include "text_render_fixture.h"

namespace tsumugi {
namespace {

using test::InkBox;
using test::TextRenderTest;

// Sheet values of the marked glyphs (16 x level).
constexpr uint8_t kFallbackInk = 16;
// Top is the ascent 17 less the origin. A wide glyph is centred in the 20-pixel font, so (20 - 18)
// / 2 gives the left offset 1.
constexpr uint8_t kAInk = 32;      // あ: wide 18 x 18, origin 16: top 1, left col x 24 + 1
constexpr uint8_t kStopInk = 48;   // 。: narrow 6 x 6, origin 5: top 12
constexpr uint8_t kCloseInk = 80;  // 」: narrow 7 x 6, origin 5: top 12

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Expected left and top edge of all pixels with one sheet value. Each scripted glyph has its own
// level, so the value alone tells which glyph was found.
struct Mark {
  uint8_t value;
  int left;
  int top;
};

// One input text, the cell count the renderer must return and the glyphs to look for; glyphs
// without a mark are not checked for position.
struct LayoutCase {
  const char* name;
  std::string text;
  int cells;
  std::vector<Mark> marks;
};

// Gives a few codes their own box and level on top of the fixture's fallback glyph. い is left
// unset on purpose: it serves as filler that shows up as kFallbackInk.
class TextLayoutTest : public TextRenderTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    // The base set-up has to run first, since it creates the source that glyphs points to.
    TextRenderTest::SetUp();
    glyphs->Set(0x82A0, kit::BlockGlyph(18, 18, 16, 2));  // あ
    glyphs->Set(0x8142, kit::BlockGlyph(6, 6, 5, 3));     // 。
    glyphs->Set(0x8176, kit::BlockGlyph(7, 6, 5, 5));     // 」
    glyphs->Set(0x82A4, std::nullopt);                    // う: the font has none
    GlyphBitmap shortBitmap = kit::BlockGlyph(18, 18, 16, 4);
    // An 18 x 18 box needs 324 levels, so 100 make the bitmap inconsistent with its own size.
    shortBitmap.levels.resize(100);
    glyphs->Set(0x82A6, shortBitmap);  // え: fewer bytes than its box needs
  }
};

TEST_P(TextLayoutTest, GlyphsLandWhereTheRulesPutThem) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(Render(c.text), c.cells);
  for (const Mark& mark : c.marks) {
    const InkBox box = Ink(mark.value);
    EXPECT_EQ(box.left, mark.left) << "ink " << int(mark.value);
    EXPECT_EQ(box.top, mark.top) << "ink " << int(mark.value);
  }
  // The check starts 8 bytes before the end of the sheet: clearing and drawing must leave those
  // bytes at the guard value too.
  EXPECT_TRUE(GuardIntact(kTextSheetBytes - 8));
}

// Exactly one full line, so the next character is the first of the second line, where the
// line-head rule applies.
const std::string k26 = Repeat("い", 26);

// A break moves the cell index to the next multiple of 26: from 1 to 26, and also from 0 to 26 at
// the very start. At 26 it adds nothing, whether a full line or another break led there. A hanging
// mark takes no cell, so 26 characters, 。 and あ count 27. With 」 behind it 。 stays at the line
// head, and all three characters take cells, which makes 29.
INSTANTIATE_TEST_SUITE_P(
    Cells, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"BreakAfterOneCharacter", "い/rあ", 27, {{kAInk, 1, 25}}},
        LayoutCase{"BreakFirst", "/rあ", 27, {{kAInk, 1, 25}}},
        LayoutCase{"BreakAfterFullLine", k26 + "/rあ", 27, {{kAInk, 1, 25}}},
        LayoutCase{"BreakAtLineHeadAddsNoLine", "い/r/rあ", 27, {{kAInk, 1, 25}}},
        // n = 0 - 10 for the hanging full stop: 26 x 24 - 5.
        LayoutCase{"StopHangs", k26 + "。あ", 27, {{kStopInk, 619, 12}, {kAInk, 1, 25}}},
        // 」 hangs with n = 13 - 10 - 10 = -7, halved toward zero.
        LayoutCase{"CloseHangs", k26 + "」あ", 27, {{kCloseInk, 621, 12}, {kAInk, 1, 25}}},
        LayoutCase{"StopBeforeCloseStays",
                   k26 + "。」あ",
                   29,
                   {{kStopInk, 0, 36}, {kCloseInk, 25, 36}, {kAInk, 49, 25}}},
        LayoutCase{"NoHangBeforeFirstLine", "。あ", 2, {{kStopInk, 0, 12}, {kAInk, 25, 1}}},
        LayoutCase{"ThreeEmptyCells", "/s/s/sあ", 4, {{kAInk, 73, 1}}},
        LayoutCase{"FullWidthSpaceIsEmptyCell", "　あ", 2, {{kAInk, 25, 1}}},
        // Right after a markup code the full-width space is a character.
        LayoutCase{"SpaceAfterMarkupIsGlyph", "/w　あ", 2, {{kFallbackInk, 1, 1}, {kAInk, 25, 1}}},
        LayoutCase{"UnknownMarkupSkipped", "/xあ", 1, {{kAInk, 1, 1}}},
        LayoutCase{"DashRaised", "/r―", 27, {{kFallbackInk, 1, 22}}},
        LayoutCase{"MissingGlyphTakesCell", "うあ", 2, {{kAInk, 25, 1}}},
        // {64, 880, 160}: no pixel of the malformed glyph's level anywhere.
        LayoutCase{"MalformedGlyphIsNotDrawn", "えあ", 2, {{kAInk, 25, 1}, {64, 880, 160}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Narrow glyphs (5 wide: room 15 on the 20-pixel font, 19 on the 24-pixel
// one) at cell 1, and the wide/narrow boundary.
struct NudgeCase {
  uint16_t code;
  int bw;
  bool wide;
  int left;
  int top;
};

// Places one scripted glyph in cell 1 behind a filler character, so that a shift to either side is
// measured from a cell edge inside the line.
class TextNudgeTest : public TextRenderTest, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(TextNudgeTest, NarrowGlyphPlacement) {
  const NudgeCase& c = GetParam();
  Install(c.wide);
  glyphs->Set(c.code, kit::BlockGlyph(c.bw, 6, 5, 3));
  // The two bytes of the code are written directly, high byte first, after い (0x82A2); this keeps
  // the case independent of the text conversion.
  text = {'\x82', '\xa2', static_cast<char>(c.code >> 8), static_cast<char>(c.code & 0xff), '\0'};
  EXPECT_EQ(RenderTextToSheet(std::span<char>(text.data(), text.size()), Sheet(), 1), 2);
  const InkBox box = Ink(48);
  EXPECT_EQ(box.left, c.left);
  EXPECT_EQ(box.top, c.top);
}

// The left edge is the cell start plus n / 2, where n is the room beside the glyph plus the nudge.
// For 【 of width 5 that is (15 + 16) / 2 = 15, for 」 (15 - 10) / 2 = 2. Room 13 still counts as
// narrow, giving (13 + 16) / 2 = 14, while room 12 is centred without a nudge at 6. Codes with no
// rule of their own start from n = 0 instead of the room.
INSTANTIATE_TEST_SUITE_P(
    Codes, TextNudgeTest,
    ::testing::Values(NudgeCase{0x8179, 5, false, 24 + 15, 12},  // 【 n + 16
                      NudgeCase{0x8341, 5, false, 24 + 7, 12},   // ア
                      NudgeCase{0x8175, 5, false, 24 + 11, 12},  // 「 n + 8
                      NudgeCase{0x8177, 5, false, 24 + 11, 12},  // 『
                      NudgeCase{0x8176, 5, false, 24 + 2, 12},   // 」 n - 10
                      NudgeCase{0x8178, 5, false, 24 + 2, 12},   // 』
                      NudgeCase{0x8149, 5, false, 24 + 7, 12},   // ！
                      NudgeCase{0x8169, 5, false, 24 + 7, 12},   // （
                      NudgeCase{0x816A, 5, false, 24 + 7, 12},   // ）
                      NudgeCase{0x8145, 5, false, 24 + 8, 12},   // ・ n + 1
                      NudgeCase{0x8268, 5, false, 24 + 9, 12},   // Ｉ n + 3
                      NudgeCase{0x8167, 5, false, 24 + 9, 12},   // “
                      NudgeCase{0x8168, 5, false, 24 + 9, 12},   // ”
                      NudgeCase{0x8250, 5, false, 24 + 8, 12},   // １ n + 1
                      NudgeCase{0x8146, 5, false, 24 + 8, 10},   // ： n + 2, dy -2
                      NudgeCase{0x8289, 5, false, 24 + 8, 12},   // ｉ n + 2
                      NudgeCase{0x828A, 5, false, 24 + 8, 12},   // ｊ
                      NudgeCase{0x8286, 5, false, 24 + 8, 12},   // ｆ
                      NudgeCase{0x828C, 5, false, 24 + 8, 12},   // ｌ
                      NudgeCase{0x8292, 5, false, 24 + 8, 12},   // ｒ
                      NudgeCase{0x8294, 5, false, 24 + 8, 12},   // ｔ
                      NudgeCase{0x8143, 5, false, 24, 12},       // ， any other: n = 0
                      NudgeCase{0x8251, 5, false, 24, 12},       // ２ on a 640 screen
                      NudgeCase{0x8251, 5, true, 32 + 7, 12},    // ２ on 800: n + 14
                      NudgeCase{0x8256, 5, true, 32 + 7, 12},    // ７
                      NudgeCase{0x8179, 5, true, 32 + 17, 12},   // 【 with room 19
                      NudgeCase{0x8179, 8, false, 24 + 6, 12},   // room 12: wide, centred
                      NudgeCase{0x8179, 7, false, 24 + 14, 12},  // room 13: narrow
                      NudgeCase{0x815C, 18, false, 24 + 1, 9},   // ― wide: dy -3
                      NudgeCase{0x815C, 18, true, 32 + 3, 9}));

// Draws one row holding each level from 0 to 16 over a sheet filled with 7. Clearing is off, so a
// pixel the renderer skips still shows the 7.
TEST_F(TextRenderTest, LevelsBecomeSheetValuesAndZeroKeepsThePixel) {
  GlyphBitmap ramp = kit::BlockGlyph(17, 1, 17, 0);
  for (int v = 0; v <= 16; ++v) ramp.levels[v] = static_cast<uint8_t>(v);
  glyphs->Set(0x82A0, ramp);
  text = kit::ToCp932("あ");
  text.push_back('\0');
  std::span<uint8_t> sheet = Sheet();
  std::fill(sheet.begin(), sheet.end(), 7);
  RenderTextToSheet(std::span<char>(text.data(), text.size()), sheet, 0);
  // Room 3: the ramp starts at x 1 of row 0.
  for (int v = 0; v <= 16; ++v) {
    // Two levels leave the 16 x level rule: 8 gives 160 instead of 128, and 16 gives 255 because
    // 256 does not fit a byte.
    const int expected = v == 0 ? 7 : v == 8 ? 160 : v == 16 ? 255 : 16 * v;
    for (int byte = 0; byte < 3; ++byte) EXPECT_EQ(sheet[(1 + v) * 3 + byte], expected) << v;
  }
  // The ramp covers x 1 to 17 of row 0, so x 18 and the pixel below its first column must be
  // untouched.
  EXPECT_EQ(sheet[18 * 3], 7);
  EXPECT_EQ(sheet[2640 + 3], 7);
}

// A wait code takes no cell and stores the number of cells before it: い and the space make 2, あ
// makes 3.
TEST_F(TextRenderTest, WaitPointsAndTheRewrittenSpace) {
  EXPECT_EQ(Render("い　/wあ/w"), 3);
  EXPECT_EQ(TextWaitPoints[0], 2);  // the space's cell + 1
  EXPECT_EQ(TextWaitPoints[1], 3);
  EXPECT_EQ(TextWaitPoints[2], -1);  // not written: keeps its older value
  // The space is replaced in the caller's own buffer, which is why the renderer needs writable
  // text.
  EXPECT_EQ(text.substr(2, 2), "/s");
}

// Each い takes one cell and its /w none, so wait i lies at i + 1. All eleven characters are still
// drawn after the table is full.
TEST_F(TextRenderTest, EleventhWaitPointIsNotRecorded) {
  EXPECT_EQ(Render(Repeat("い/w", 11)), 11);
  for (int i = 0; i < kTextWaitPoints; ++i) EXPECT_EQ(TextWaitPoints[i], i + 1);
}

// Every round adds 7 characters and then jumps to the next line, so the breaks come at 7, 33, 59,
// 85, 111 and 137. The sixth would qualify as well, 137 mod 24 being 17, but the table has no room
// for it.
TEST_F(TextRenderTest, LineStartsFollowTheCellSizeRuleAndStopAtFive) {
  // "/r" records k when k mod 24 (the cell size) is above 6.
  EXPECT_EQ(Render(Repeat(Repeat("い", 7) + "/r", 6) + "い"), 6 * 26 + 1);
  const int expected[kTextLineStarts] = {7, 33, 59, 85, 111};
  for (int i = 0; i < kTextLineStarts; ++i) EXPECT_EQ(TextLineStarts[i], expected[i]);
}

TEST_F(TextRenderTest, LineStartConditionUsesCellSizeNotCellsPerLine) {
  struct Case {
    int before;
    bool recorded;
  };
  // The cases 31 and 48 tell the two divisors apart. Modulo 24 they give 7 and 0, so only 31 is
  // recorded; modulo the 26 cells of a line they would give 5 and 22 and the results would be
  // reversed.
  for (const Case c : {Case{6, false}, Case{7, true}, Case{26, false}, Case{30, false},
                       Case{31, true}, Case{48, false}}) {
    // A break that is not recorded leaves the old entry, so the mark must be set again before
    // every case.
    TextLineStarts[0] = -1;
    Render(Repeat("い", c.before) + "/rい");
    EXPECT_EQ(TextLineStarts[0], c.recorded ? c.before : -1) << c.before;
  }
}

// Text is consumed in pairs. A pair that the span cuts short takes no cell, and a zero ends the
// text in either position: 82 A0 82 00 counts one cell and ignores what follows.
TEST_F(TextRenderTest, TextEndsAtZeroOrSpanEndAndNeverReadsPast) {
  struct Case {
    std::vector<char> bytes;
    int cells;
  };
  const std::vector<Case> cases = {
      {{'\x82'}, 0},
      {{'\x82', '\xa0'}, 1},
      {{'\x82', '\xa0', '/'}, 1},
      {{'\x82', '\xa0', '\x82', '\0', '\x82', '\xa0'}, 1},
      {{'/', '\0', '\x82', '\xa0'}, 0},
      {{'/', 's', '\0', '\x82', '\xa0'}, 1},
      {{'\x81', '\x40'}, 1},
      {{'A', 'B', '\0'}, 1},  // single-byte text is read two bytes at a time
  };
  for (const Case& c : cases) {
    // An exact-size heap copy so that a read past the end is caught by ASan.
    std::vector<char> bytes = c.bytes;
    EXPECT_EQ(RenderTextToSheet(std::span<char>(bytes), Sheet(), 1), c.cells);
  }
}

TEST_F(TextRenderTest, ClearZeroesTheSheetButNotItsSpareBytes) {
  // The explicit length keeps the zero byte; built from the bare literal the string would be
  // empty.
  text = std::string("\0", 1);
  std::span<uint8_t> sheet = Sheet();
  RenderTextToSheet(std::span<char>(text.data(), text.size()), sheet, 1);
  // Clearing happens even though the text ends at once, so an empty message still wipes the sheet.
  EXPECT_TRUE(std::all_of(sheet.begin(), sheet.begin() + kTextSheetClearBytes,
                          [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(GuardIntact(kTextSheetClearBytes));
  sheet = Sheet();
  RenderTextToSheet(std::span<char>(text.data(), text.size()), sheet, 0);
  // With clearing off and nothing to draw, the whole buffer from its first byte must keep the
  // guard value.
  EXPECT_TRUE(GuardIntact(0));
}

// A glyph that crosses the lower edge loses only the rows outside. The limit follows the size of
// the span passed in, as the 10-row case shows.
TEST_F(TextRenderTest, GlyphsBelowTheSheetAreClipped) {
  struct Case {
    bool wide;
    size_t bytes;
    int lines;
    int lastRow;
  };
  // 24-pixel cells: the seventh line starts at row 145 and is cut at 159;
  // 32-pixel cells: the sixth line lies wholly below; a 10-row sheet inside
  // another buffer keeps rows 1-9 of the first line only.
  for (const Case c : {Case{false, kTextSheetBytes, 7, 159}, Case{true, kTextSheetBytes, 6, 5 * 32 - 32 + 18},
                       Case{false, 2640 * 10, 2, 9}}) {
    Install(c.wide);
    // The break after a full line adds no extra line, so lines of 26 characters follow each other
    // directly.
    text = kit::ToCp932(Repeat(Repeat("い", 26) + "/r", c.lines));
    text.push_back('\0');
    std::span<uint8_t> sheet = Sheet(c.bytes);
    RenderTextToSheet(std::span<char>(text.data(), text.size()), sheet, 0);
    EXPECT_EQ(Ink(kFallbackInk).bottom, c.lastRow);
    EXPECT_TRUE(GuardIntact(c.bytes));
  }
}

// Several thousand cells of line breaks: nothing is written below the sheet.
TEST_F(TextRenderTest, ManyLineBreaksStayInsideTheSheet) {
  text = kit::ToCp932(Repeat("い/r", 200));
  text.push_back('\0');
  // Every break is counted in full although only the first seven lines of 24 rows begin inside the
  // 160 rows.
  EXPECT_EQ(RenderTextToSheet(std::span<char>(text.data(), text.size()), Sheet(), 1), 200 * 26);
  EXPECT_TRUE(GuardIntact(kTextSheetBytes - 8));
}

// Covers the variant that also stores an advance per cell in record 0 of the history. It keeps the
// whole text in one row and shifts glyphs by their own offsets, so the glyphs here differ in level
// and mostly in width from the fallback.
class MeasuredTextTest : public TextRenderTest {
 protected:
  void SetUp() override {
    TextRenderTest::SetUp();
    glyphs->Set(0x82A0, kit::BlockGlyph(18, 18, 16, 2));  // あ
    glyphs->Set(0x8149, kit::BlockGlyph(6, 6, 5, 6));     // ！
    glyphs->Set(0x8175, kit::BlockGlyph(6, 6, 5, 7));     // 「
    glyphs->Set(0x8176, kit::BlockGlyph(7, 6, 5, 5));     // 」
    glyphs->Set(0x8289, kit::BlockGlyph(6, 6, 5, 9));     // ｉ
    MessageRecord& record = MessageHistory.records[0];
    // None of the expected results is -7, so an entry still holding it was not written.
    std::fill(std::begin(record.charAdvance), std::end(record.charAdvance), -7);
    std::fill(std::begin(record.lineNumbers), std::end(record.lineNumbers), -7);
  }
  void TearDown() override {
    // The history position is global and would otherwise keep later tests from storing advances.
    HistoryPosition = 0;
    TextRenderTest::TearDown();
  }
  int RenderMeasured(std::string_view utf8, int measure = 1) {
    text = kit::ToCp932(utf8);
    text.push_back('\0');
    return RenderTextToSheetMeasured(std::span<char>(text.data(), text.size()), Sheet(), 1, measure);
  }
  void ExpectInk(uint8_t value, int left, int top) {
    const InkBox box = Ink(value);
    EXPECT_EQ(box.left, left) << int(value);
    EXPECT_EQ(box.top, top) << int(value);
  }
  // Half of a glyph's offset is added to its cell start: 「 with 24 lands 12 pixels into cell 5. あ
  // has offset 0 and sits on the cell edge, not 1 pixel in as in the unmeasured variant.
  void ExpectPlacedGlyphs() {
    ExpectInk(kAInk, 3 * 24, 1);
    ExpectInk(96, 4 * 24 + 3, 12);    // ！ offset 6
    ExpectInk(112, 5 * 24 + 12, 12);  // 「 offset 24
    ExpectInk(80, 6 * 24 + 1, 12);    // 」 offset 2
    ExpectInk(144, 7 * 24 + 1, 12);   // ｉ offset 2
  }
  const char* kText = "い/r/sあ！「」ｉ";
};

TEST_F(MeasuredTextTest, WritesAdvancesAndPlacesByOffset) {
  EXPECT_EQ(RenderMeasured(kText), 8);
  // One entry per cell, with 100 for the break and 8 for the empty cell; the last -7 shows that
  // writing stops after the eighth.
  const int32_t expected[] = {21, 100, 8, 21, 13, 23, 10, 10, -7};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(MessageHistory.records[0].charAdvance[i], expected[i]) << i;
  ExpectPlacedGlyphs();
  EXPECT_EQ(TextLineStarts[0], -1);  // k 2 after the break: 2 mod 24 is not above 6
}

// With an older message on view the same drawing must result, but the advances of record 0 have to
// survive.
TEST_F(MeasuredTextTest, HistoryViewDrawsButKeepsTheAdvances) {
  HistoryPosition = 1;
  EXPECT_EQ(RenderMeasured(kText), 8);
  ExpectPlacedGlyphs();
  for (int32_t a : MessageHistory.records[0].charAdvance) ASSERT_EQ(a, -7);
}

// Seven characters take cells 0 to 6 and the break cell 7. Index 8 is therefore recorded, 8 mod 24
// being above 6, and あ is drawn in cell 8 of the same row.
TEST_F(MeasuredTextTest, BreakTakesOneCellAndRecordsTheIndexAfterIt) {
  EXPECT_EQ(RenderMeasured("いいいいいいい/rあ/w"), 9);
  EXPECT_EQ(TextLineStarts[0], 8);
  EXPECT_EQ(TextWaitPoints[0], 9);
  ExpectInk(kAInk, 8 * 24, 1);
}

TEST_F(MeasuredTextTest, MeasureZeroCentresWithoutNudgesOrAdvances) {
  EXPECT_EQ(RenderMeasured("い！", 0), 2);
  // Plain centring: (20 - 6) / 2 = 7. The measured placement of the same glyph is 3.
  ExpectInk(96, 24 + 7, 12);
  for (int32_t a : MessageHistory.records[0].charAdvance) ASSERT_EQ(a, -7);
}

// The text has more cells than the table has entries; all 300 are counted, while the line numbers
// must keep their marks.
TEST_F(MeasuredTextTest, AdvancesBeyondTheTableAreNotWritten) {
  EXPECT_EQ(RenderMeasured(Repeat("/s", 300)), 300);
  for (int32_t a : MessageHistory.records[0].charAdvance) ASSERT_EQ(a, 8);
  for (int32_t l : MessageHistory.records[0].lineNumbers) ASSERT_EQ(l, -7);
}

// Turns advances into running sums. The first three become 0, 21 and 34; an advance of 100 ends
// the line, so the entry after it restarts at 0 with the next line number. The break itself still
// belongs to the line it ends.
TEST(BuildCharOffsetsTest, AdvancesBecomeOffsetsAndLines) {
  MessageRecord& record = MessageHistory.records[0];
  const int32_t advances[] = {21, 13, 100, 8, 21, 100, 10};
  std::copy(std::begin(advances), std::end(advances), record.charAdvance);
  record.charAdvance[7] = 55;  // beyond the character count: kept
  // The height of the message layer is the number of characters to convert.
  LayerTable[LayerMessageText].height = 7;
  EXPECT_TRUE(BuildCharOffsets());
  const int32_t offsets[] = {0, 21, 34, 0, 8, 29, 0, 55};
  const int32_t lines[] = {0, 0, 0, 1, 1, 1, 2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(record.charAdvance[i], offsets[i]) << i;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(record.lineNumbers[i], lines[i]) << i;
}

TEST(BuildCharOffsetsTest, CountIsBoundedByTheTable) {
  MessageRecord& record = MessageHistory.records[0];
  std::fill(std::begin(record.charAdvance), std::end(record.charAdvance), 1);
  // The next record lies directly behind this one, so its first data would show a write past the
  // end.
  MessageHistory.records[1].speaker = 77;
  LayerTable[LayerMessageText].height = 5000;
  EXPECT_TRUE(BuildCharOffsets());
  EXPECT_EQ(record.charAdvance[255], 255);
  EXPECT_EQ(record.lineNumbers[255], 0);
  EXPECT_EQ(MessageHistory.records[1].speaker, 77);
}

}  // namespace
}  // namespace tsumugi
