// The real program under SDL's dummy drivers in generated game folders:
// exit codes, the files it writes, and the boxes it falls back to printing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "kit/game_folder.h"
#include "kit/system_ini.h"
#include "platform/text.h"
#include "support/process.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

constexpr int kStartMs = 20000;

class ProgramTest : public ::testing::Test {
 protected:
  TempGameFolder folder;
  kit::GameSpec game;
  ProgramTest() { game.title = kit::UniqueTitle("e2e"); }

  void Write() { ASSERT_TRUE(kit::WriteGame(game, folder.path())); }

  std::unique_ptr<ChildProcess> Launch(const std::string& in) {
    return std::make_unique<ChildProcess>(TSUMUGI_BINARY, std::vector<std::string>{}, in,
                                          DummyDriverEnv());
  }

  static uint64_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
  }
};

TEST_F(ProgramTest, RunsUntilAskedToQuitAndWritesBothSettingsFiles) {
  game.systemScripts = {"text without commands"};
  Write();
  auto child = Launch(folder.path());
  ASSERT_TRUE(child->started());
  // The program keeps running: the settings are written right after start-up.
  for (int i = 0; i < 200 && SizeOf(folder.File("data/Flag.pkd")) != 65920; ++i)
    EXPECT_FALSE(child->Wait(50)) << child->stderrText();
  EXPECT_EQ(SizeOf(folder.File("data/System.pkd")), 79u);
  EXPECT_EQ(SizeOf(folder.File("data/Flag.pkd")), 65920u);
  // SIGTERM arrives as the quit message: an orderly shutdown with exit 0.
  child->Signal(SIGTERM);
  ASSERT_TRUE(child->Wait(kStartMs));
  EXPECT_EQ(child->exitStatus(), 0) << child->stderrText();
}

struct MissingCase {
  const char* name;
  bool systemIni;
  bool systemScripts;
  bool storyScripts;
  const char* expectedText;  // UTF-8 line on stderr, "" for none
};

class MissingDataTest : public ProgramTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDataTest, EndsWithExitOneBeforeAnyWindow) {
  const MissingCase& c = GetParam();
  game.writeSystemIni = c.systemIni;
  game.writeSystemScripts = c.systemScripts;
  game.writeStoryScripts = c.storyScripts;
  Write();
  auto child = Launch(folder.path());
  ASSERT_TRUE(child->Wait(kStartMs));
  EXPECT_EQ(child->exitStatus(), 1);
  const std::string err = child->stderrText();
  if (*c.expectedText != '\0') {
    EXPECT_NE(err.find(c.expectedText), std::string::npos) << err;
  }
  // Nothing of the engine ran: no settings were written.
  EXPECT_FALSE(std::filesystem::exists(folder.File("data/System.pkd")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingDataTest,
    ::testing::Values(
        MissingCase{"NoSystemIni", false, true, true, ""},
        MissingCase{"NoSystemScripts", true, false, true,
                    "ファイルが存在しません。: エラーコード[0x08579502]"},
        MissingCase{"NoStoryScripts", true, true, false,
                    "ファイルが存在しません。: エラーコード[0x08579502]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A System.ini without a title is refused as a missing one is: exit 1
// before any window, no box, nothing written.
struct NoTitleCase {
  const char* name;
  size_t keptBytes;  // of a System.ini whose first name is "first"
};
void PrintTo(const NoTitleCase& c, std::ostream* os) { *os << c.name; }

class NoTitleTest : public ProgramTest, public ::testing::WithParamInterface<NoTitleCase> {};

TEST_P(NoTitleTest, EndsWithExitOneAndWritesNothing) {
  Write();
  kit::SystemIniSpec spec;
  spec.firstName = "first";
  spec.title = kit::ToCp932(game.title);
  kit::Bytes ini = kit::BuildSystemIni(spec);
  ini.resize(GetParam().keptBytes);
  ASSERT_TRUE(kit::WriteFile(folder.File("System.ini"), ini));
  auto child = Launch(folder.path());
  ASSERT_TRUE(child->Wait(kStartMs));
  EXPECT_EQ(child->exitStatus(), 1);
  const std::string err = child->stderrText();
  EXPECT_NE(err.find("System.ini holds no title"), std::string::npos) << err;
  EXPECT_EQ(err.find("ファイルが存在しません。"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(folder.File("data")));
}

INSTANTIATE_TEST_SUITE_P(Cases, NoTitleTest,
                         ::testing::Values(NoTitleCase{"EmptyFile", 0},
                                           // 4 + 5 + 4 bytes, then 2 of the title.
                                           NoTitleCase{"CutInTheTitle", 15}),
                         [](const auto& info) { return std::string(info.param.name); });

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// "data" is a file, so no save can succeed, for root too: the program runs
// on, and says so once for each file although it saves at start-up and at
// shutdown.
TEST_F(ProgramTest, SettingsThatCannotBeSavedAreSaidOncePerFile) {
  game.systemScripts = {"text without commands"};
  Write();
  ASSERT_TRUE(kit::WriteFile(folder.File("data"), std::string_view("a file")));
  auto child = Launch(folder.path());
  const std::string flagLine = "data/Flag.pkd could not be saved: Not a directory\n";
  for (int i = 0; i < 200 && child->stderrText().find(flagLine) == std::string::npos; ++i)
    ASSERT_FALSE(child->Wait(50)) << child->stderrText();
  child->Signal(SIGTERM);
  ASSERT_TRUE(child->Wait(kStartMs));
  EXPECT_EQ(child->exitStatus(), 0);
  const std::string err = child->stderrText();
  EXPECT_EQ(Occurrences(err, "data/System.pkd could not be saved: Not a directory\n"), 1u) << err;
  EXPECT_EQ(Occurrences(err, flagLine), 1u) << err;
  EXPECT_EQ(kit::ReadFile(folder.File("data")), (kit::Bytes{'a', ' ', 'f', 'i', 'l', 'e'}));
}

TEST_F(ProgramTest, SecondInstanceIsRefusedAndTheFirstRunsOn) {
  game.systemScripts = {"text without commands"};
  Write();
  auto first = Launch(folder.path());
  for (int i = 0; i < 200 && SizeOf(folder.File("data/Flag.pkd")) != 65920; ++i)
    ASSERT_FALSE(first->Wait(50)) << first->stderrText();
  auto second = Launch(folder.path());
  ASSERT_TRUE(second->Wait(kStartMs));
  EXPECT_EQ(second->exitStatus(), 255);  // -1
  EXPECT_NE(second->stderrText().find("警告: 既に起動しています。"), std::string::npos)
      << second->stderrText();
  EXPECT_FALSE(first->Wait(200));
  first->Signal(SIGTERM);
  ASSERT_TRUE(first->Wait(kStartMs));
  EXPECT_EQ(first->exitStatus(), 0);
}

TEST_F(ProgramTest, StartedElsewhereUsesTheProgramsOwnFolder) {
  // A copy of the program inside the game folder, started from another folder.
  game.systemScripts = {"text without commands"};
  Write();
  const std::string copy = folder.File("tsumugi");
  std::filesystem::copy_file(TSUMUGI_BINARY, copy);
  TempGameFolder elsewhere;
  auto child = std::make_unique<ChildProcess>(copy, std::vector<std::string>{}, elsewhere.path(),
                                              DummyDriverEnv());
  for (int i = 0; i < 200 && SizeOf(folder.File("data/Flag.pkd")) != 65920; ++i)
    ASSERT_FALSE(child->Wait(50)) << child->stderrText();
  EXPECT_EQ(SizeOf(folder.File("data/System.pkd")), 79u);
  EXPECT_FALSE(std::filesystem::exists(elsewhere.File("data")));
  child->Signal(SIGTERM);
  ASSERT_TRUE(child->Wait(kStartMs));
  EXPECT_EQ(child->exitStatus(), 0);
}

TEST_F(ProgramTest, TheSampleGameStartsAndQuits) {
  auto child = Launch(TSUMUGI_SAMPLE_DIR);
  EXPECT_FALSE(child->Wait(1500)) << child->stderrText();
  child->Signal(SIGTERM);
  ASSERT_TRUE(child->Wait(kStartMs));
  EXPECT_EQ(child->exitStatus(), 0) << child->stderrText();
}

}  // namespace
}  // namespace tsumugi::test
