// System.ini: fields read in order, masked strings, the screen-size byte and
// counts that are not digits.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "common/masks.h"
#include "kit/system_ini.h"
#include "shell/system_ini.h"
#include "state/game_config.h"
#include "state/screen_layout.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

using test::HeadlessTest;

// Builds System.ini files from specs and checks what ReadSystemIni() leaves in the globals and
// getters for names, screen size, voice labels and key bytes. Spec() and Case() make the rows of
// IniCases(), and ReadsTheFields runs once for each row; the tests on SystemIniFileTest write
// files of their own. The numbers rest on the file's order: a four-character count and that many
// masked bytes for the first name, the same for the title, then the screen-size byte.
struct IniCase {
  const char* name;
  kit::SystemIniSpec spec;
  // From here on the fields are the expected results, which differ from the spec where a string is
  // cut, too long or has a negative count.
  std::string firstName;
  std::string title;
  int width;
  int height;
  // A file without a whole, non-empty title is refused like a missing one.
  bool accepted = true;
  // Unset leaves the file whole, while 0 makes it empty.
  std::optional<size_t> cutAt;  // the file ends after this many bytes
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IniCase.
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

// A size of std::nullopt leaves the size byte out.
kit::SystemIniSpec Spec(std::string first, std::string title, std::optional<uint8_t> size) {
  kit::SystemIniSpec spec;
  spec.firstName = std::move(first);
  spec.title = std::move(title);
  spec.screenSize = size;
  return spec;
}

IniCase Case(const char* name, kit::SystemIniSpec spec, std::string firstName, std::string title,
             int width, int height, bool accepted = true,
             std::optional<size_t> cutAt = std::nullopt) {
  // The list fills IniCase in member order, so a member added or moved there must be matched here.
  return {name, std::move(spec), std::move(firstName), std::move(title), width, height, accepted,
          cutAt};
}

std::vector<IniCase> IniCases() {
  std::vector<IniCase> cases;
  cases.push_back(Case("Plain", Spec("first", "Title", 1), "first", "Title", 800, 600));
  // Refused for its empty title, yet the size byte is still read and gives 800x600.
  cases.push_back(Case("EmptyCounts", Spec("", "", 1), "", "", 800, 600, false));
  // "first" is 5 bytes: 4 + 5 + 4 bytes reach the title; "Title" is 5 more.
  cases.push_back(Case("EmptyFile", Spec("first", "Title", 1), "", "", 640, 480, false, 0));
  // Three bytes are less than one whole count, so no string is read.
  cases.push_back(Case("CutInFirstCount", Spec("first", "Title", 1), "", "", 640, 480, false, 3));
  // 7 bytes are the count and 3 letters: the part that was there is kept.
  cases.push_back(Case("CutInFirstName", Spec("first", "Title", 1), "fir", "", 640, 480, false, 7));
  cases.push_back(
      Case("CutInTitleCount", Spec("first", "Title", 1), "first", "", 640, 480, false, 11));
  // 13 bytes lead up to the title and 3 of its letters follow. "Tit" is stored, but a title that
  // is not whole is still refused.
  cases.push_back(
      Case("CutInTitle", Spec("first", "Title", 1), "first", "Tit", 640, 480, false, 16));
  // 13 + 5 = 18 bytes hold the whole title. Only the size byte is gone, which means the narrow
  // screen and no refusal.
  cases.push_back(
      Case("CutRightAfterTitle", Spec("first", "Title", 1), "first", "Title", 640, 480, true, 18));
  // Masked bytes that unmask to zero end the title before it begins.
  cases.push_back(
      Case("TitleOfZeroBytes", Spec("a", std::string(3, '\0'), 1), "a", "", 800, 600, false));
  cases.push_back(Case("SizeByteZero", Spec("a", "b", 0), "a", "b", 640, 480));
  cases.push_back(Case("SizeByte255", Spec("a", "b", 255), "a", "b", 800, 600));
  cases.push_back(Case("EndsAfterTitle", Spec("a", "b", std::nullopt), "a", "b", 640, 480));
  // 60 bytes counted: 47 are kept, the rest passed over, and the size byte
  // after them decides (its non-zero neighbours in the title must not).
  {
    const std::string long60(60, 'x');
    cases.push_back(Case("Count0060", Spec("a", long60, 0), "a", std::string(47, 'x'), 640, 480));
  }
  // "00/0" is 0*1000 + 0*100 + ('/'-'0')*10 + 0 = -10: nothing is read.
  {
    // The first name is empty, so the title's count follows directly after the bad count and must
    // still be found there.
    kit::SystemIniSpec spec = Spec("", "Title", 1);
    spec.firstCountText = "00/0";
    cases.push_back(Case("NegativeCount", spec, "", "Title", 800, 600));
  }
  {
    kit::SystemIniSpec spec = Spec("a", "", 1);
    spec.titleCountText = "00/0";
    cases.push_back(Case("NegativeTitleCount", spec, "a", "", 800, 600, false));
  }
  return cases;
}

class SystemIniFileTest : public HeadlessTest {};

class SystemIniTest : public HeadlessTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(SystemIniTest, ReadsTheFields) {
  const IniCase& c = GetParam();
  kit::Bytes file = kit::BuildSystemIni(c.spec);
  // The cut is made on the finished bytes, so the counts still promise the full lengths.
  if (c.cutAt) file.resize(*c.cutAt);
  ASSERT_TRUE(kit::WriteFile(folder.File("System.ini"), file));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadSystemIni(), c.accepted);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, c.accepted ? "" : "tsumugi: System.ini holds no title\n");
  EXPECT_EQ(std::string(SystemIniFirstName), c.firstName);
  EXPECT_EQ(std::string(SystemIniTitle), c.title);
  // The class name follows the title even when the file is refused, as with "Tit".
  EXPECT_EQ(std::string(WindowClassName), c.title);
  EXPECT_EQ(GetScreenWidth(), c.width);
  EXPECT_EQ(GetScreenHeight(), c.height);
  EXPECT_EQ(ScreenWidth, c.width);
  EXPECT_EQ(ScreenHeight, c.height);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SystemIniTest, ::testing::ValuesIn(IniCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// "z999" counts 74,999 bytes: the first string swallows the rest of the file.
TEST_F(SystemIniFileTest, HugeCountStopsAtTheEndOfTheFile) {
  kit::SystemIniSpec spec = Spec("abc", "Title", 1);
  // Each character counts as its distance from '0': 'z' is 122 - 48 = 74, so 74 * 1000 + 9 * 100 +
  // 9 * 10 + 9 = 74999.
  spec.firstCountText = "z999";
  const kit::Bytes file = kit::BuildSystemIni(spec);
  ASSERT_TRUE(kit::WriteFile(folder.File("System.ini"), file));
  // The title is never reached.
  EXPECT_FALSE(ReadSystemIni());
  // Everything after the first count, unmasked, cut at 47 bytes.
  std::string expected;
  // Starts after the 4 count bytes. The file needs at least 4 + 47 = 51 bytes, or the expected
  // string would be shorter than the 47 compared.
  for (size_t i = 4; i < file.size() && expected.size() < 47; ++i)
    expected.push_back(static_cast<char>(file[i] ^ kSystemIniMask));
  // The explicit length also compares zero bytes inside the string, where reading up to a
  // terminator would stop early.
  EXPECT_EQ(std::string(SystemIniFirstName, 47), expected.substr(0, 47));
  EXPECT_EQ(SystemIniFirstName[47], '\0');
  EXPECT_EQ(std::string(SystemIniTitle), "");
  // The size byte was swallowed too, so the narrow size applies.
  EXPECT_EQ(GetScreenWidth(), 640);
  EXPECT_EQ(GetScreenHeight(), 480);
}

TEST_F(SystemIniFileTest, VoiceLabelsAreInterleavedAndEndInTheirFields) {
  kit::SystemIniSpec spec = Spec("a", "b", 1);
  // The label of 48 characters must still end in a zero of its own, or reading it back would run
  // on past its field.
  spec.voiceLabels = {std::string(48, 'P'), "second", "third"};
  ASSERT_TRUE(kit::WriteSystemIni(folder.path(), spec));
  ASSERT_TRUE(ReadSystemIni());
  EXPECT_EQ(std::string(VoiceLabel[0]), std::string(48, 'P'));
  EXPECT_EQ(std::string(VoiceLabel[1]), "second");
  EXPECT_EQ(std::string(VoiceLabel[2]), "third");
}

TEST_F(SystemIniFileTest, KeyBytesAreTheTitlesFirstBytes) {
  const std::string title = kit::ToCp932("つむぎ");
  ASSERT_TRUE(kit::WriteSystemIni(folder.path(), Spec("a", title, 1)));
  ASSERT_TRUE(ReadSystemIni());
  // The cast matters where char is signed: a title byte of 0x80 or more would compare as a
  // negative number.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetSystemIniKeyByte(i), static_cast<uint8_t>(title[i]));
  EXPECT_GE(GetSystemIniKeyByte(0), 0x80);

  // A shorter title is read over the longer one. Bytes 2 and 3 must then be zero, not leftovers of
  // the first title.
  ASSERT_TRUE(kit::WriteSystemIni(folder.path(), Spec("a", "AB", 1)));
  ASSERT_TRUE(ReadSystemIni());
  EXPECT_EQ(GetSystemIniKeyByte(0), 'A');
  EXPECT_EQ(GetSystemIniKeyByte(1), 'B');
  EXPECT_EQ(GetSystemIniKeyByte(2), 0);
  EXPECT_EQ(GetSystemIniKeyByte(3), 0);
  // -1 and 48 lie just outside the indexes 0 to 47 and give 0.
  EXPECT_EQ(GetSystemIniKeyByte(-1), 0);
  EXPECT_EQ(GetSystemIniKeyByte(48), 0);
}

TEST_F(SystemIniFileTest, MissingIsFalse) { EXPECT_FALSE(ReadSystemIni()); }

}  // namespace
}  // namespace tsumugi
