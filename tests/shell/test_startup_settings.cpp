// Start-up and shutdown with a bad settings or flag file beside a good one:
// each file loads on its own, and a file that cannot be read is never
// written over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "kit/kit.h"
#include "kit/settings.h"
#include "state/settings.h"
#include "state/variables.h"
#include "support/engine_harness.h"
#include "system/user_settings.h"

namespace tsumugi::test {
namespace {

namespace fs = std::filesystem;

enum class BadFile { Settings, Flags };
enum class Damage { Missing, Cut, Empty, Folder, Unreadable, LinkLoop };

struct BadFileCase {
  const char* name;
  BadFile file;
  Damage damage;
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// Values away from every default, so that a reset shows.
kit::SettingsImage StoredSettings() {
  kit::SettingsImage image;
  image.musicLevel = 3;
  image.effectLevel = 17;
  for (int c = 0; c < 29; ++c) {
    image.voiceLevels[c] = static_cast<uint8_t>(20 - c % 21);
    image.voiceOn[c] = static_cast<uint8_t>(c % 3 == 0);
  }
  image.effectOn = 1;
  image.autoRank = 2;
  image.fontRank = 3;
  image.skipReadTextOnly = 1;
  image.quickSaveExists = 1;
  image.windowColor = {40, 50, 60, 180};
  return image;
}

// Marks past the first 10 bytes of the flag file, so that a cut file keeps
// none of them.
constexpr int kReadScript = 7;
constexpr int kReadMessage = 300;
constexpr int kOmakeRow = 2;
constexpr int kOmakeEntry = 513;

kit::FlagImage StoredFlags() {
  kit::FlagImage image;
  image.readText[kReadScript * 1024 + kReadMessage] = 1;
  image.omake[kOmakeRow * 1024 + kOmakeEntry] = 1;
  return image;
}

class BadSettingsFileTest : public EngineHarness,
                            public ::testing::WithParamInterface<BadFileCase> {
 protected:
  std::string SettingsPath() const { return folder.File("data/System.pkd"); }
  std::string FlagPath() const { return folder.File("data/Flag.pkd"); }
  std::string BadPath() const {
    return GetParam().file == BadFile::Settings ? SettingsPath() : FlagPath();
  }
  std::string GoodPath() const {
    return GetParam().file == BadFile::Settings ? FlagPath() : SettingsPath();
  }

  // Both files good, then the one of the case damaged. False when this
  // process can read the file anyway (root ignores permission bits).
  bool WriteFiles() {
    const kit::SettingsKeyBytes key = kit::KeyOfTitle(kit::ToCp932(game.title));
    settingsBytes = kit::BuildSystemPkd(StoredSettings(), key);
    flagBytes = kit::BuildFlagPkd(StoredFlags(), key);
    EXPECT_TRUE(kit::WriteFile(SettingsPath(), settingsBytes));
    EXPECT_TRUE(kit::WriteFile(FlagPath(), flagBytes));
    goodBytes = GetParam().file == BadFile::Settings ? flagBytes : settingsBytes;
    badBytesBefore = GetParam().file == BadFile::Settings ? settingsBytes : flagBytes;
    const std::string bad = BadPath();
    switch (GetParam().damage) {
      case Damage::Missing:
        fs::remove(bad);
        break;
      case Damage::Cut:
        fs::resize_file(bad, 10);
        break;
      case Damage::Empty:
        fs::resize_file(bad, 0);
        break;
      case Damage::Folder:
        fs::remove(bad);
        fs::create_directory(bad);
        EXPECT_TRUE(kit::WriteFile(bad + "/inside", std::string_view("keep")));
        break;
      case Damage::Unreadable: {
        fs::permissions(bad, fs::perms::none);
        std::FILE* f = std::fopen(bad.c_str(), "rb");
        if (f != nullptr) {
          std::fclose(f);
          return false;
        }
        break;
      }
      case Damage::LinkLoop:
        fs::remove(bad);
        fs::create_symlink(bad, bad);
        break;
    }
    return true;
  }

  bool CannotBeRead() const {
    const Damage d = GetParam().damage;
    return d == Damage::Folder || d == Damage::Unreadable || d == Damage::LinkLoop;
  }

  void ExpectGoodFileUntouched() const {
    EXPECT_EQ(kit::ReadFile(GoodPath()), goodBytes);
  }

  // The good file's values are in memory, the bad file's fields hold the
  // start-up defaults.
  void ExpectValues() const {
    const bool settingsGood = GetParam().file == BadFile::Flags;
    if (settingsGood) {
      EXPECT_EQ(UserSettings.MusicLevel, 3);
      EXPECT_EQ(UserSettings.EffectLevel, 17);
      EXPECT_EQ(UserSettings.VoiceLevel[1], 19);
      EXPECT_EQ(UserSettings.VoiceOn[1], 0);
      EXPECT_EQ(UserSettings.FontRank, 3);
      EXPECT_EQ(UserSettings.SkipReadTextOnly, 1);
      EXPECT_EQ(UserSettings.QuickSaveExists, 1);
      EXPECT_EQ(UserWindowColor, (WindowColorRecord{40, 50, 60, 180}));
      EXPECT_EQ(ReadTextTable[kReadScript][kReadMessage], 0);
      EXPECT_EQ(OmakeTable[kOmakeRow][kOmakeEntry], 0);
    } else {
      EXPECT_EQ(UserSettings, StartupDefaultSettings());
      EXPECT_EQ(ReadTextTable[kReadScript][kReadMessage], 1);
      EXPECT_EQ(OmakeTable[kOmakeRow][kOmakeEntry], 1);
    }
  }

  // A file that could not be read is still what it was; one that could is
  // replaced by a whole file of the values in memory.
  void ExpectBadFile() const {
    const std::string bad = BadPath();
    switch (GetParam().damage) {
      case Damage::Folder:
        EXPECT_TRUE(fs::is_directory(bad));
        EXPECT_EQ(kit::ReadFile(bad + "/inside"), (kit::Bytes{'k', 'e', 'e', 'p'}));
        break;
      case Damage::Unreadable:
        fs::permissions(bad, fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(kit::ReadFile(bad), badBytesBefore);
        fs::permissions(bad, fs::perms::owner_read, fs::perm_options::remove);
        EXPECT_EQ(fs::status(bad).permissions(), fs::perms::none);
        break;
      case Damage::LinkLoop:
        EXPECT_TRUE(fs::is_symlink(bad));
        EXPECT_EQ(fs::read_symlink(bad), fs::path(bad));
        break;
      default:
        EXPECT_TRUE(fs::is_regular_file(bad));
        EXPECT_EQ(fs::file_size(bad), GetParam().file == BadFile::Settings ? 79u : 65920u);
        break;
    }
  }

  kit::Bytes settingsBytes;
  kit::Bytes flagBytes;
  kit::Bytes goodBytes;
  kit::Bytes badBytesBefore;
};

TEST_P(BadSettingsFileTest, TheOtherFileKeepsItsValuesAndItsBytes) {
  if (!WriteFiles()) GTEST_SKIP() << "running as root: a file of mode 000 can still be read";
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(Start().running);
  const std::string startErr = ::testing::internal::GetCapturedStderr();

  ExpectValues();
  ExpectGoodFileUntouched();
  ExpectBadFile();
  const std::string badName = fs::path(BadPath()).filename().string();
  if (CannotBeRead()) {
    const size_t at = startErr.find(badName + " exists but cannot be read");
    EXPECT_NE(at, std::string::npos) << startErr;
    EXPECT_EQ(startErr.find(badName, at + 1), std::string::npos) << startErr;
  } else {
    EXPECT_EQ(startErr.find("cannot be read"), std::string::npos) << startErr;
  }

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Stop(), 0);
  const std::string stopErr = ::testing::internal::GetCapturedStderr();
  ExpectGoodFileUntouched();
  ExpectBadFile();
  // Not writing a file that could not be read is no failure to report.
  EXPECT_EQ(stopErr.find("could not be saved"), std::string::npos) << stopErr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettingsFileTest,
    ::testing::Values(BadFileCase{"SettingsMissing", BadFile::Settings, Damage::Missing},
                      BadFileCase{"SettingsCut", BadFile::Settings, Damage::Cut},
                      BadFileCase{"SettingsEmpty", BadFile::Settings, Damage::Empty},
                      BadFileCase{"SettingsFolder", BadFile::Settings, Damage::Folder},
                      BadFileCase{"SettingsUnreadable", BadFile::Settings, Damage::Unreadable},
                      BadFileCase{"SettingsLinkLoop", BadFile::Settings, Damage::LinkLoop},
                      BadFileCase{"FlagsMissing", BadFile::Flags, Damage::Missing},
                      BadFileCase{"FlagsCut", BadFile::Flags, Damage::Cut},
                      BadFileCase{"FlagsEmpty", BadFile::Flags, Damage::Empty},
                      BadFileCase{"FlagsFolder", BadFile::Flags, Damage::Folder},
                      BadFileCase{"FlagsUnreadable", BadFile::Flags, Damage::Unreadable},
                      BadFileCase{"FlagsLinkLoop", BadFile::Flags, Damage::LinkLoop}),
    [](const auto& info) { return std::string(info.param.name); });

class LeftoverTest : public EngineHarness {};

// Only regular files named as the atomic writer names its temporary files,
// and only in the data folder, are ours to remove.
TEST_F(LeftoverTest, StartUpRemovesOnlyTheWritersOwnLeftovers) {
  const char* const gone[] = {"data/.tsumugi-AbC123", "data/.tsumugi-000000"};
  const char* const kept[] = {
      "data/.tsumugi-AbC12",      // one letter short
      "data/.tsumugi-AbC1234",    // one too many
      "data/.tsumugi-AbC-12",     // not mkstemp's letters
      "data/tsumugi-AbC123",      // no leading dot
      "data/.Tsumugi-AbC123",     // another prefix
      "data/save01.pkd",
      ".tsumugi-AbC123",          // the game folder, not the data folder
  };
  for (const char* name : gone) ASSERT_TRUE(kit::WriteFile(folder.File(name), std::string_view("x")));
  for (const char* name : kept) ASSERT_TRUE(kit::WriteFile(folder.File(name), std::string_view("x")));
  // A folder of that name is not a file the writer left.
  fs::create_directories(folder.File("data/.tsumugi-Dir123"));

  ASSERT_TRUE(Start().running);
  for (const char* name : gone) EXPECT_FALSE(fs::exists(folder.File(name))) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(folder.File(name))) << name;
  EXPECT_TRUE(fs::is_directory(folder.File("data/.tsumugi-Dir123")));
  EXPECT_EQ(fs::file_size(folder.File("data/System.pkd")), 79u);
  EXPECT_EQ(Stop(), 0);
}

}  // namespace
}  // namespace tsumugi::test
