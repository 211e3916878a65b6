// The settings and flag files: their byte layout under the title's key,
// short and missing files, held ranges and atomic writes.
#include "system/settings_files.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <ostream>

#include "media/sound_dispatcher.h"
#include "settings_fixture.h"
#include "state/settings.h"
#include "state/variables.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

using test::SettingsTest;

// Distinct in-range values for every field.
void FillSettings() {
  // Starting from an empty record keeps values left by an earlier test out of the comparison.
  UserSettings = UserSettingsRecord{};
  UserSettings.MusicLevel = 3;
  UserSettings.EffectLevel = 4;
  for (int c = 0; c < kVoiceChannels; ++c) {
    // The remainder runs through 0 to 20, the whole volume scale, so a level stored for the wrong
    // channel is likely to show.
    UserSettings.VoiceLevel[c] = c % 21;
    UserSettings.VoiceOn[c] = c % 2;
  }
  UserSettings.MusicOn = 1;
  UserSettings.EffectOn = 0;
  UserSettings.AutoRank = 2;
  UserSettings.FontFlag = 1;
  UserSettings.FontRank = 3;
  UserSettings.FontShadow = 1;
  UserSettings.FullScreen = 1;
  UserSettings.WideFullScreen = 0;
  UserSettings.EffectFlag = 1;
  UserSettings.SkipReadTextOnly = 1;
  UserSettings.AutoWait = 0;
  UserSettings.MovieModeAutoMatic = 1;
  UserSettings.MovieMenu = 1;
  UserSettings.ModeFlag = 0;
  UserSettings.QuickSaveExists = 1;
  // The window colour lives outside UserSettings and has to be set separately, although it is
  // saved in the same file.
  SetUserWindowColor(10, 20, 30, 200);
}

// The same values as the file holds them.
kit::SettingsImage FilledImage() {
  // Fields not assigned here, such as the effect switch and the wide full screen flag, rely on the
  // image starting at zero, which matches the zeros FillSettings writes.
  kit::SettingsImage image;
  image.musicLevel = 3;
  image.effectLevel = 4;
  // The count is written out because it is part of the file layout: levels fill bytes 2 to 30 and
  // voice switches bytes 33 to 61, so AutoRank follows at 62.
  for (int c = 0; c < 29; ++c) {
    image.voiceLevels[c] = static_cast<uint8_t>(c % 21);
    image.voiceOn[c] = static_cast<uint8_t>(c % 2);
  }
  image.musicOn = 1;
  image.autoRank = 2;
  image.fontFlag = 1;
  image.fontRank = 3;
  image.fontShadow = 1;
  image.fullScreen = 1;
  image.effectFlag = 1;
  image.skipReadTextOnly = 1;
  image.movieModeAutoMatic = 1;
  image.movieMenu = 1;
  image.quickSaveExists = 1;
  image.windowColor = {10, 20, 30, 200};
  return image;
}

void ExpectFilledSettings() {
  const UserSettingsRecord& s = UserSettings;
  EXPECT_EQ(s.MusicLevel, 3);
  EXPECT_EQ(s.EffectLevel, 4);
  for (int c = 0; c < kVoiceChannels; ++c) {
    EXPECT_EQ(s.VoiceLevel[c], c % 21) << c;
    EXPECT_EQ(s.VoiceOn[c], c % 2) << c;
  }
  EXPECT_EQ(s.MusicOn, 1);
  EXPECT_EQ(s.EffectOn, 0);
  EXPECT_EQ(s.AutoRank, 2);
  EXPECT_EQ(s.FontFlag, 1);
  EXPECT_EQ(s.FontRank, 3);
  EXPECT_EQ(s.FontShadow, 1);
  EXPECT_EQ(s.FullScreen, 1);
  EXPECT_EQ(s.WideFullScreen, 0);
  EXPECT_EQ(s.EffectFlag, 1);
  EXPECT_EQ(s.SkipReadTextOnly, 1);
  EXPECT_EQ(s.AutoWait, 0);
  EXPECT_EQ(s.MovieModeAutoMatic, 1);
  EXPECT_EQ(s.MovieMenu, 1);
  EXPECT_EQ(s.ModeFlag, 0);
  EXPECT_EQ(s.QuickSaveExists, 1);
  EXPECT_EQ(UserWindowColor, (WindowColorRecord{10, 20, 30, 200}));
  // Loading must also put the stored colour into use, not just keep it as the user's choice.
  EXPECT_EQ(ActiveWindowColor, (WindowColorRecord{10, 20, 30, 200}));
}

// Entries spread over the tables, the last Omake group included.
const std::pair<int, int> kReadMarks[] = {{0, 0}, {0, 9}, {5, 1023}, {511, 1023}, {300, 512}};
// The last group of eight entries is 1016 to 1023; the marks touch both its first and its last
// bit, in different rows.
const std::pair<int, int> kOmakeMarks[] = {{0, 0}, {1, 7}, {2, 1023}, {2, 640}, {0, 1016}};

struct KeyCase {
  const char* name;
  std::string title;  // CP932
};
// The test framework finds this overload through the type's namespace and prints the case name
// instead of the raw title bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SettingsKeyTest : public SettingsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SettingsKeyTest, SaveWritesTheLayout) {
  UseTitle(GetParam().title);
  FillSettings();
  for (auto [s, m] : kReadMarks) ReadTextTable[s][m] = 1;
  for (auto [r, e] : kOmakeMarks) OmakeTable[r][e] = 1;
  ASSERT_TRUE(SaveSystemData());

  const kit::Bytes settings = kit::ReadFile(SettingsPath());
  // The last field, the colour's fourth byte, is at offset 78.
  ASSERT_EQ(settings.size(), 79u);
  EXPECT_EQ(kit::ReadSystemPkd(settings, key), FilledImage());
  // Decoding alone would miss a wrong byte that the reader ignores, so the file is also compared
  // byte for byte with one built independently.
  EXPECT_EQ(settings, kit::BuildSystemPkd(FilledImage(), key));

  const kit::Bytes flags = kit::ReadFile(FlagPath());
  // One bit per entry: 512 scripts of 1024 messages take 65536 bytes, and 3 Omake rows of 1024
  // entries take another 384.
  ASSERT_EQ(flags.size(), 65920u);
  kit::FlagImage expected;
  // The kit keeps the table flat, so script 5, message 1023 is index 5 * 1024 + 1023 = 6143.
  for (auto [s, m] : kReadMarks) expected.readText[s * 1024 + m] = 1;
  for (auto [r, e] : kOmakeMarks) expected.omake[r * 1024 + e] = 1;
  const kit::FlagImage read = kit::ReadFlagPkd(flags, key);
  EXPECT_EQ(read.readText, expected.readText);
  EXPECT_EQ(read.omake, expected.omake);
}

TEST_P(SettingsKeyTest, LoadReadsTheLayout) {
  UseTitle(GetParam().title);
  kit::FlagImage flags;
  for (auto [s, m] : kReadMarks) flags.readText[s * 1024 + m] = 1;
  for (auto [r, e] : kOmakeMarks) flags.omake[r * 1024 + e] = 1;
  ASSERT_TRUE(kit::WriteFile(SettingsPath(), kit::BuildSystemPkd(FilledImage(), key)));
  ASSERT_TRUE(kit::WriteFile(FlagPath(), kit::BuildFlagPkd(flags, key)));
  ASSERT_TRUE(LoadSystemData());
  ExpectFilledSettings();
  // The sum over the table equals the number of marks and each mark is checked to be 1, so
  // together the checks rule out stray entries.
  int readCount = 0;
  for (int s = 0; s < kReadTextScripts; ++s)
    for (int m = 0; m < kReadTextMessages; ++m) readCount += ReadTextTable[s][m];
  EXPECT_EQ(readCount, static_cast<int>(std::size(kReadMarks)));
  for (auto [s, m] : kReadMarks) EXPECT_EQ(ReadTextTable[s][m], 1) << s << "," << m;
  int omakeCount = 0;
  for (int r = 0; r < kOmakeRows; ++r)
    for (int e = 0; e < kOmakeEntries; ++e) omakeCount += OmakeTable[r][e];
  EXPECT_EQ(omakeCount, static_cast<int>(std::size(kOmakeMarks)));
  for (auto [r, e] : kOmakeMarks) EXPECT_EQ(OmakeTable[r][e], 1) << r << "," << e;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SettingsKeyTest,
    ::testing::Values(KeyCase{"ShiftJisTitle", kit::ToCp932("つむぎの物語")},
                      // K3 = 0xfc: the group keys K3 + g wrap past 255.
                      KeyCase{"HighBytes", "\x81\x9f\xe0\xfc title"},
                      KeyCase{"ShortTitle", "AB"}, KeyCase{"EmptyTitle", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AZeroKeyStoresPlainValues) {
  UseTitle("");
  FillSettings();
  ReadTextTable[0][3] = 1;
  OmakeTable[1][9] = 1;
  ASSERT_TRUE(SaveSystemData());
  const kit::Bytes settings = kit::ReadFile(SettingsPath());
  ASSERT_EQ(settings.size(), 79u);
  EXPECT_EQ(settings[0], 3);   // music level
  EXPECT_EQ(settings[1], 4);   // effect level
  EXPECT_EQ(settings[31], 1);  // music on
  EXPECT_EQ(settings[64], 3);  // font rank
  EXPECT_EQ(settings[66], 1);  // full screen
  EXPECT_EQ(settings[78], 200);
  const kit::Bytes flags = kit::ReadFile(FlagPath());
  // Messages are packed from the lowest bit up: message 3 of script 0 is bit 3 of byte 0, which is
  // 0x08.
  EXPECT_EQ(flags[0], 0x08);
  // Group g of the Omake bytes is still keyed with K3 + g: group 1, row 1,
  // entry 9 is bit 1 XOR 1.
  EXPECT_EQ(flags[65536 + 1 * 3 + 1], 0x03);
  // The three rows are interleaved, three bytes to a group, so group g of row r is at 65536 + 3 *
  // g + r. Row 2 has no mark in group 5, and the byte shows the group's key alone.
  EXPECT_EQ(flags[65536 + 5 * 3 + 2], 0x05);
}

TEST_F(SettingsTest, ReadTextOtherThanOneIsSavedAsUnread) {
  UseTitle("key!");
  // The three entries share one packed byte as bits 1, 2 and 3, so a value of 2 or 255 that leaked
  // through would also show in its neighbours.
  ReadTextTable[5][9] = 2;
  ReadTextTable[5][10] = 1;
  ReadTextTable[5][11] = 255;
  OmakeTable[0][4] = 3;
  ASSERT_TRUE(SaveSystemData());
  const kit::FlagImage read = kit::ReadFlagPkd(kit::ReadFile(FlagPath()), key);
  EXPECT_EQ(read.readText[5 * 1024 + 9], 0);
  EXPECT_EQ(read.readText[5 * 1024 + 10], 1);
  EXPECT_EQ(read.readText[5 * 1024 + 11], 0);
  EXPECT_EQ(read.omake[4], 0);
}

// Start-up's order: load, with the defaults for a file that fails, then save.
void StartUpSettings() {
  LoadSystemDataOrDefaults();
  SaveSystemData();
}

void ExpectStartupDefaults() {
  const UserSettingsRecord& s = UserSettings;
  EXPECT_EQ(s.FontRank, 2);
  EXPECT_EQ(s.FontFlag, 1);
  EXPECT_EQ(s.AutoRank, 1);
  EXPECT_EQ(s.FontShadow, 1);
  EXPECT_EQ(s.SkipReadTextOnly, 0);
  EXPECT_EQ(s.AutoWait, 1);
  EXPECT_EQ(s.EffectFlag, 0);
  EXPECT_EQ(s.FullScreen, 0);
  EXPECT_EQ(s.WideFullScreen, 0);
  EXPECT_EQ(s.MovieMenu, 0);
  EXPECT_EQ(s.MovieModeAutoMatic, 1);
  EXPECT_EQ(s.ModeFlag, 1);
  EXPECT_EQ(s.QuickSaveExists, 0);
  EXPECT_EQ(s.MusicOn, 1);
  EXPECT_EQ(s.EffectOn, 1);
  EXPECT_EQ(s.MusicLevel, 10);
  EXPECT_EQ(s.EffectLevel, 12);
  for (int c = 0; c < kVoiceChannels; ++c) {
    // Channels 0 to 20 start switched on at level 10; channels 21 and up start off at level 0.
    EXPECT_EQ(s.VoiceOn[c], c <= 20 ? 1 : 0) << c;
    EXPECT_EQ(s.VoiceLevel[c], c <= 20 ? 10 : 0) << c;
  }
}

TEST_F(SettingsTest, FirstRunWritesBothFilesWithTheStartupDefaults) {
  UseTitle(kit::ToCp932("初回"));
  StartUpSettings();
  ExpectStartupDefaults();
  const kit::Bytes settings = kit::ReadFile(SettingsPath());
  ASSERT_EQ(settings.size(), 79u);
  const kit::SettingsImage image = kit::ReadSystemPkd(settings, key);
  EXPECT_EQ(image.fontRank, 2);
  EXPECT_EQ(image.effectLevel, 12);
  EXPECT_EQ(image.voiceOn[20], 1);
  EXPECT_EQ(image.voiceLevels[20], 10);
  EXPECT_EQ(image.voiceOn[21], 0);
  EXPECT_EQ(kit::ReadFile(FlagPath()).size(), 65920u);
  // The next run reads back what the first one wrote.
  UserSettings = UserSettingsRecord{};
  EXPECT_TRUE(LoadSystemData());
  ExpectStartupDefaults();
}

TEST_F(SettingsTest, DeletedFlagFileKeepsTheSettings) {
  UseTitle("Flag");
  const kit::Bytes settings = kit::BuildSystemPkd(FilledImage(), key);
  ASSERT_TRUE(kit::WriteFile(SettingsPath(), settings));
  ReadTextTable[1][1] = 1;
  // The result is false because one file is missing, yet the settings file has been applied by
  // then, as the next line checks.
  EXPECT_FALSE(LoadSystemData());
  ExpectFilledSettings();
  StartUpSettings();
  ExpectFilledSettings();
  // The mark was set in memory and survived no file, so the defaults for a failed flag file clear
  // the tables.
  EXPECT_EQ(ReadTextTable[1][1], 0);
  EXPECT_EQ(kit::ReadFile(FlagPath()).size(), 65920u);
  // Saving after such a start must reproduce the settings file exactly; the missing flag file has
  // no effect on it.
  EXPECT_EQ(kit::ReadFile(SettingsPath()), settings);
}

TEST_F(SettingsTest, MissingSettingsFileKeepsTheFlags) {
  UseTitle("Miss");
  kit::FlagImage flags;
  flags.readText[2 * 1024 + 5] = 1;
  flags.omake[1 * 1024 + 30] = 1;
  const kit::Bytes flagBytes = kit::BuildFlagPkd(flags, key);
  ASSERT_TRUE(kit::WriteFile(FlagPath(), flagBytes));
  // The mirror case: the result is false although the flags were read. A caller can't take false
  // to mean that nothing was loaded.
  EXPECT_FALSE(LoadSystemData());
  EXPECT_EQ(ReadTextTable[2][5], 1);
  EXPECT_EQ(OmakeTable[1][30], 1);
  StartUpSettings();
  ExpectStartupDefaults();
  EXPECT_EQ(ReadTextTable[2][5], 1);
  EXPECT_EQ(kit::ReadFile(FlagPath()), flagBytes);
  EXPECT_EQ(kit::ReadFile(SettingsPath()).size(), 79u);
}

struct ShortCase {
  const char* name;
  size_t size;
  bool loads;
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class ShortSettingsTest : public SettingsTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortSettingsTest, FieldsPastTheEndTakeTheStartupDefaults) {
  const ShortCase& c = GetParam();
  UseTitle("\xf0\x81\x82\x83");
  kit::SettingsImage image = FilledImage();
  // From byte 66 on, each field gets a value that differs from its startup default, such as 0 for
  // AutoWait where the default is 1. Without that the checks could not tell the file from the
  // defaults.
  image.wideFullScreen = 1;
  image.autoWait = 0;
  image.movieModeAutoMatic = 0;
  image.modeFlag = 0;
  image.windowColor = {1, 2, 3, 4};
  kit::Bytes file = kit::BuildSystemPkd(image, key);
  // Resizing both cuts and extends: for size 90 it appends eleven zero bytes, which the loader has
  // to ignore.
  file.resize(c.size);
  ASSERT_TRUE(kit::WriteFile(SettingsPath(), file));
  ASSERT_TRUE(kit::WriteFile(FlagPath(), kit::BuildFlagPkd({}, key)));
  // The colour has no startup default to fall back on, so it gets a recognisable value that must
  // survive where the file ends early.
  SetUserWindowColor(9, 9, 9, 9);
  UserSettings = UserSettingsRecord{};
  ASSERT_EQ(LoadSystemData(), c.loads);
  if (!c.loads) {
    // A file of fewer than 66 bytes is refused whole. The rank stays at the 0 of the emptied
    // record, neither the file's 3 nor the default 2.
    EXPECT_EQ(UserSettings.FontRank, 0);  // unchanged
    return;
  }
  const UserSettingsRecord defaults = StartupDefaultSettings();
  const UserSettingsRecord& s = UserSettings;
  // The size decides where a value must come from. With 71 bytes, byte 70 is the last one present,
  // so AutoWait is the file's 0 while MovieModeAutoMatic, at byte 71, takes the default 1.
  auto expect = [&](size_t at, int fromFile, int fromDefaults, int actual) {
    EXPECT_EQ(actual, at < c.size ? fromFile : fromDefaults) << "byte " << at;
  };
  EXPECT_EQ(s.FontShadow, 1);  // byte 65 is always there
  expect(66, 1, defaults.FullScreen, s.FullScreen);
  expect(67, 1, defaults.WideFullScreen, s.WideFullScreen);
  expect(68, 1, defaults.EffectFlag, s.EffectFlag);
  expect(69, 1, defaults.SkipReadTextOnly, s.SkipReadTextOnly);
  expect(70, 0, defaults.AutoWait, s.AutoWait);
  expect(71, 0, defaults.MovieModeAutoMatic, s.MovieModeAutoMatic);
  expect(72, 1, defaults.MovieMenu, s.MovieMenu);
  expect(73, 0, defaults.ModeFlag, s.ModeFlag);
  expect(74, 1, defaults.QuickSaveExists, s.QuickSaveExists);
  // The colour is kept where the file has none.
  expect(75, 1, 9, UserWindowColor.r);
  // With 77 bytes, red and green come from the file as 1 and 2 while blue and alpha stay 9, so the
  // colour is taken channel by channel.
  expect(76, 2, 9, UserWindowColor.g);
  expect(77, 3, 9, UserWindowColor.b);
  expect(78, 4, 9, UserWindowColor.a);
}

// A file of 65 bytes ends at byte 64 and so lacks byte 65; the sizes 65 and 66 sit on either side
// of that limit.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortSettingsTest,
                         ::testing::Values(ShortCase{"Empty", 0, false},
                                           ShortCase{"EndsBeforeByte65", 65, false},
                                           ShortCase{"EndsAfterByte65", 66, true},
                                           ShortCase{"EndsAfterByte70", 71, true},
                                           ShortCase{"EndsInTheColour", 77, true},
                                           ShortCase{"Whole", 79, true},
                                           ShortCase{"Longer", 90, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AShortFlagFileSetsNothingPastItsEnd) {
  UseTitle("Flag");
  kit::FlagImage all;
  std::fill(all.readText.begin(), all.readText.end(), 1);
  std::fill(all.omake.begin(), all.omake.end(), 1);
  const kit::Bytes whole = kit::BuildFlagPkd(all, key);
  ASSERT_TRUE(kit::WriteFile(SettingsPath(), kit::BuildSystemPkd(FilledImage(), key)));

  // A hundred bytes hold 800 messages, 0 to 799. The shorter file must be loaded first, because
  // loading adds marks to the tables and a longer one would already have set the entries expected
  // to be 0 here.
  ASSERT_TRUE(kit::WriteFile(FlagPath(), kit::Bytes(whole.begin(), whole.begin() + 100)));
  ASSERT_TRUE(LoadSystemData());
  EXPECT_EQ(ReadTextTable[0][799], 1);
  EXPECT_EQ(ReadTextTable[0][800], 0);
  EXPECT_EQ(OmakeTable[0][0], 0);

  // Into the Omake groups: group 0 row 0 and row 1 only.
  ASSERT_TRUE(kit::WriteFile(FlagPath(), kit::Bytes(whole.begin(), whole.begin() + 65538)));
  ASSERT_TRUE(LoadSystemData());
  EXPECT_EQ(ReadTextTable[511][1023], 1);
  EXPECT_EQ(OmakeTable[0][7], 1);
  EXPECT_EQ(OmakeTable[1][7], 1);
  EXPECT_EQ(OmakeTable[2][0], 0);
  EXPECT_EQ(OmakeTable[0][8], 0);

  // An empty flag file still loads.
  ASSERT_TRUE(kit::WriteFile(FlagPath(), kit::Bytes()));
  // Unlike the settings file, the flag file has no minimum length; it just has to be there.
  EXPECT_TRUE(LoadSystemData());
}

TEST_F(SettingsTest, LoadedFlagsAddToTheTables) {
  UseTitle("Add!");
  kit::FlagImage flags;
  flags.readText[3] = 1;
  ASSERT_TRUE(kit::WriteFile(SettingsPath(), kit::BuildSystemPkd(FilledImage(), key)));
  ASSERT_TRUE(kit::WriteFile(FlagPath(), kit::BuildFlagPkd(flags, key)));
  // This mark is in memory but not in the file. Loading must not clear it, so a caller who wants
  // just the file's marks has to empty the tables first.
  ReadTextTable[0][4] = 1;
  ASSERT_TRUE(LoadSystemData());
  EXPECT_EQ(ReadTextTable[0][3], 1);
  EXPECT_EQ(ReadTextTable[0][4], 1);
}

// A stored value outside the named range: levels are held to the volume
// scale; ranks and flags, whose readers give every other value a meaning,
// are kept and written back as they were; switches read as on.
struct StoredValueCase {
  const char* name;
  size_t at;                  // byte of the settings file
  uint8_t stored;             // its value before the key
  int (*loaded)();            // the field as loaded
  int expected;
  uint8_t savedBack;
};
void PrintTo(const StoredValueCase& c, std::ostream* os) { *os << c.name; }

class StoredValueTest : public SettingsTest, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValueTest, LoadsAndSavesBack) {
  const StoredValueCase& c = GetParam();
  UseTitle(kit::ToCp932("範囲"));
  kit::Bytes file = kit::BuildSystemPkd(FilledImage(), key);
  // The key byte depends on the position: bytes 0 to 61 use the first, 62 to 65 the second, 66 to
  // 70 the third, and from 71 on the values are stored without a key. AutoRank at 62 thus takes
  // key[1] and MovieMenu at 72 none.
  const uint8_t keyByte = c.at < 62 ? key[0] : c.at < 66 ? key[1] : c.at < 71 ? key[2] : 0;
  file[c.at] = c.stored ^ keyByte;
  ASSERT_TRUE(kit::WriteFile(SettingsPath(), file));
  ASSERT_TRUE(kit::WriteFile(FlagPath(), kit::BuildFlagPkd({}, key)));
  ASSERT_TRUE(LoadSystemData());
  EXPECT_EQ(c.loaded(), c.expected);
  ASSERT_TRUE(SaveSystemData());
  // The expected file starts as a copy of the one loaded, so the test also proves that the other
  // 78 bytes come back unchanged. A music level of 25 is written back as 20, an AutoRank of 7 as
  // 7.
  kit::Bytes expected = file;
  expected[c.at] = c.savedBack ^ keyByte;
  EXPECT_EQ(kit::ReadFile(SettingsPath()), expected);
}

// Voice levels start at byte 2, so 2 + 3 is channel 3. Levels 20 and 21 straddle the limit, and
// 0x80 checks that a switch is tested as a whole byte and not by its lowest bit.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredValueTest,
    ::testing::Values(
        StoredValueCase{"MusicLevel25", 0, 25, [] { return int{UserSettings.MusicLevel}; }, 20, 20},
        StoredValueCase{"EffectLevel255", 1, 255, [] { return int{UserSettings.EffectLevel}; }, 20,
                        20},
        StoredValueCase{"VoiceLevel21", 2 + 3, 21, [] { return int{UserSettings.VoiceLevel[3]}; },
                        20, 20},
        StoredValueCase{"VoiceLevel20", 2 + 4, 20, [] { return int{UserSettings.VoiceLevel[4]}; },
                        20, 20},
        StoredValueCase{"AutoRank7", 62, 7, [] { return int{UserSettings.AutoRank}; }, 7, 7},
        StoredValueCase{"AutoRank255", 62, 255, [] { return int{UserSettings.AutoRank}; }, 255,
                        255},
        StoredValueCase{"FontFlag5", 63, 5, [] { return int{UserSettings.FontFlag}; }, 5, 5},
        StoredValueCase{"FontRank9", 64, 9, [] { return int{UserSettings.FontRank}; }, 9, 9},
        StoredValueCase{"EffectFlag3", 68, 3, [] { return int{UserSettings.EffectFlag}; }, 3, 3},
        StoredValueCase{"EffectFlag2", 68, 2, [] { return int{UserSettings.EffectFlag}; }, 2, 2},
        StoredValueCase{"QuickSaveExists9", 74, 9, [] { return int{UserSettings.QuickSaveExists}; },
                        9, 9},
        StoredValueCase{"VoiceSwitch7", 33, 7, [] { return int{UserSettings.VoiceOn[0]}; }, 1, 1},
        StoredValueCase{"MusicSwitch80", 31, 0x80, [] { return int{UserSettings.MusicOn}; }, 1, 1},
        StoredValueCase{"MovieMenu2", 72, 2, [] { return int{UserSettings.MovieMenu}; }, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A level past the scale would ask for more than the buffer's full volume.
TEST_F(SettingsTest, AHeldLevelGivesAtMostFullVolume) {
  UseTitle("vol!");
  kit::SettingsImage image = FilledImage();
  image.musicLevel = 255;
  image.voiceLevels[0] = 200;
  ASSERT_TRUE(kit::WriteFile(SettingsPath(), kit::BuildSystemPkd(image, key)));
  ASSERT_TRUE(kit::WriteFile(FlagPath(), kit::BuildFlagPkd({}, key)));
  ASSERT_TRUE(LoadSystemData());
  // Zero is full volume on this scale. The stored 255 and 200 are both held to level 20 on
  // loading, and 20 maps to 0.
  EXPECT_EQ(SoundVolumeScale(UserSettings.MusicLevel), 0);
  EXPECT_EQ(VoiceVolumeScale(UserSettings.VoiceLevel[0]), 0);
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search resumes one character after the last hit, so overlapping matches count too: "aa"
  // occurs twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(SettingsTest, WritingIntoAFileNamedDataFails) {
  UseTitle("data");
  // A folder can be removed this way while it is empty, so nothing may be saved before this step.
  std::filesystem::remove(folder.File("data"));
  ASSERT_TRUE(kit::WriteFile(folder.File("data"), std::string_view("not a folder")));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveSystemData());
  // The second attempt fails in the same way and is there to show that the message is not
  // repeated.
  EXPECT_FALSE(SaveSystemData());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(kit::ReadFile(folder.File("data")), kit::Bytes({'n', 'o', 't', ' ', 'a', ' ', 'f',
                                                             'o', 'l', 'd', 'e', 'r'}));
  // Each failing file is said once, with the reason, however often it fails.
  EXPECT_EQ(Occurrences(err, "data/System.pkd could not be saved: Not a directory\n"), 1u) << err;
  EXPECT_EQ(Occurrences(err, "data/Flag.pkd could not be saved: Not a directory\n"), 1u) << err;
}

TEST_F(SettingsTest, AFailureAfterASuccessfulSaveIsSaidAgain) {
  UseTitle("again");
  ::testing::internal::CaptureStderr();
  // A folder in the place of the settings file makes its write fail, while the flag file beside it
  // can still be written.
  std::filesystem::create_directory(SettingsPath());
  EXPECT_FALSE(SaveSystemData());
  EXPECT_FALSE(SaveSystemData());
  std::filesystem::remove(SettingsPath());
  // A successful save ends the silence about this file, so the failure after it is reported anew.
  // Of three failures, the first and the third are heard.
  EXPECT_TRUE(SaveSystemData());
  std::filesystem::remove(SettingsPath());
  std::filesystem::create_directory(SettingsPath());
  EXPECT_FALSE(SaveSystemData());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(err, "data/System.pkd could not be saved"), 2u) << err;
  // The flag file was written each time, so no message may mention it.
  EXPECT_EQ(Occurrences(err, "Flag.pkd"), 0u) << err;
}

TEST_F(SettingsTest, BothFilesAreAttemptedWhenOneFails) {
  UseTitle("both");
  std::filesystem::create_directory(SettingsPath());
  FillSettings();
  EXPECT_FALSE(SaveSystemData());
  EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
  // The settings failure must not cut the save short: the flag file is complete even though the
  // result is false.
  EXPECT_EQ(kit::ReadFile(FlagPath()).size(), 65920u);
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  // A file that can't be examined gives 0, which stands for no file in the comparisons below.
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A rewrite renames a new file over the old one, so the inode tells whether
// the file was written again.
TEST_F(SettingsTest, OnlyAFileWhoseBytesChangeIsWrittenAgain) {
  UseTitle("same");
  FillSettings();
  ASSERT_TRUE(SaveSystemData());
  const ino_t settings = InodeOf(SettingsPath());
  const ino_t flags = InodeOf(FlagPath());
  // Had the file been missing, both numbers would be 0 and the equality check below would pass
  // without proving anything.
  ASSERT_NE(settings, 0u);

  ASSERT_TRUE(SaveSystemData());
  EXPECT_EQ(InodeOf(SettingsPath()), settings);
  EXPECT_EQ(InodeOf(FlagPath()), flags);

  // Switching between 3 and 4 guarantees a change whatever level was set before.
  UserSettings.EffectLevel = UserSettings.EffectLevel == 3 ? 4 : 3;
  const kit::Bytes before = kit::ReadFile(SettingsPath());
  ASSERT_TRUE(SaveSystemData());
  EXPECT_NE(InodeOf(SettingsPath()), settings);
  EXPECT_NE(kit::ReadFile(SettingsPath()), before);
  // The two files are judged separately: a changed setting does not cause the flag file to be
  // rewritten.
  EXPECT_EQ(InodeOf(FlagPath()), flags);

  // A file damaged on disk is put right even though nothing changed here.
  const kit::Bytes saved = kit::ReadFile(FlagPath());
  kit::Bytes damaged = saved;
  // The damage is on disk while the tables stay as they were, so the save has to compare with the
  // file's contents and not with what it last wrote.
  damaged[10] ^= 0xff;
  ASSERT_TRUE(kit::WriteFile(FlagPath(), damaged));
  ASSERT_TRUE(SaveSystemData());
  EXPECT_EQ(kit::ReadFile(FlagPath()), saved);
}

TEST_F(SettingsTest, AFailedWriteLeavesTheOldFile) {
  UseTitle("keep");
  const kit::Bytes oldSettings = kit::BuildSystemPkd(FilledImage(), key);
  kit::FlagImage oldFlagImage;
  // A mark that the tables in memory lack makes the old flag file differ from the new one;
  // otherwise it would not be written and could not fail.
  oldFlagImage.readText[77] = 1;
  const kit::Bytes oldFlags = kit::BuildFlagPkd(oldFlagImage, key);
  ASSERT_TRUE(kit::WriteFile(SettingsPath(), oldSettings));
  ASSERT_TRUE(kit::WriteFile(FlagPath(), oldFlags));

  StartupDefaults();
  // Files above 1000 bytes cannot be written: the flag file fails part-way.
  std::signal(SIGXFSZ, SIG_IGN);
  // Ignoring the signal makes an oversized write return an error, where the default action would
  // end the test process.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // The limit lies between the two file sizes, 79 and 65920 bytes, so the settings succeed and the
  // flags fail. Lowering just the soft limit allows it to be raised again without privileges.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit is restored, so that a failed check can't leave
  // later tests under it.
  const bool ok = SaveSystemData();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);

  EXPECT_FALSE(ok);
  EXPECT_EQ(kit::ReadFile(FlagPath()), oldFlags);
  const kit::Bytes newSettings = kit::ReadFile(SettingsPath());
  EXPECT_NE(newSettings, oldSettings);
  // The effect level went from the old file's 4 to the default 12, which shows that the settings
  // file was replaced although the save as a whole failed.
  EXPECT_EQ(kit::ReadSystemPkd(newSettings, key).effectLevel, 12);
  // No temporary file is left behind.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.File("data")))
    ++entries;
  // The two entries are the settings and flag files, so the partly written flag data has been
  // removed.
  EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace tsumugi
