// The system commands on the running engine: the scene title cut on a
// character, what the desktop's opener may be handed and what is refused,
// the way back from full screen before an address opens, the free-parts
// size, and the switches of skipping and the window buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "script/commands_system.h"
#include "state/confirm_box.h"
#include "state/game_config.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

ScriptCommandArgs Args(std::initializer_list<int32_t> ints, std::string_view s0 = {},
                       std::string_view s1 = {}) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  int k = 0;
  for (const int32_t v : ints) args.i[k++] = v;
  // An empty view may hold no pointer at all.
  if (!s0.empty()) s0.copy(args.s[0], kCommandStringSize - 1);
  if (!s1.empty()) s1.copy(args.s[1], kCommandStringSize - 1);
  return args;
}

class SystemCommandsTest : public EngineHarness {
 protected:
  void StartIdle(bool wide = true) {
    game.title = kit::UniqueTitle("system-commands");
    game.wide = wide;
    game.systemScripts = {"%MoveAll(1);"};
    ASSERT_TRUE(Start().running);
    Turns(2);
  }
};

// "あ" in CP932.
const std::string kA = "\x82\xa0";

TEST_F(SystemCommandsTest, TheTitleKeepsWhole47ByteCharacters) {
  StartIdle();
  const struct {
    const char* name;
    std::string text;
    std::string kept;
  } cases[] = {
      {"47 single bytes", std::string(47, 'x'), std::string(47, 'x')},
      {"more single bytes than fit", std::string(60, 'x'), std::string(47, 'x')},
      {"a character ending at byte 47", std::string(45, 'x') + kA + "y", std::string(45, 'x') + kA},
      {"a character across byte 47", std::string(46, 'x') + kA, std::string(46, 'x')},
      {"a lead byte with nothing after it", "ab\x82", "ab"},
      {"katakana of one byte", "\xb1\xb2", "\xb1\xb2"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(ScriptTitle, 'z', sizeof ScriptTitle);
    EXPECT_EQ(CommandSetTitle(Args({}, c.text)), StepContinue);
    EXPECT_EQ(std::string(ScriptTitle), c.kept);
    for (size_t k = c.kept.size(); k < sizeof ScriptTitle; ++k) ASSERT_EQ(ScriptTitle[k], 0) << k;
  }
}

TEST_F(SystemCommandsTest, OnlyGameFilesAddressesAndDiscFoldersReachTheOpener) {
  StartIdle();
  std::filesystem::create_directories(folder.File("Docs"));
  std::ofstream(folder.File("Docs/ReadMe.txt")) << "read me";
  const std::string outside = folder.File("../outside-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(outside) << "not the game's";
  std::filesystem::create_symlink(outside, folder.File("link.txt"));

  using Handler = StepResult (*)(const ScriptCommandArgs&);
  const struct {
    const char* name;
    Handler command;
    std::string target;
    bool opened;
  } cases[] = {
      {"a file of the game", CommandOpenFile, "docs\\readme.txt", true},
      {"a missing file", CommandOpenFile, "docs\\missing.txt", false},
      {"a folder", CommandOpenFile, "Docs", false},
      {"out of the folder", CommandOpenFile, "..\\outside.txt", false},
      {"up and back in", CommandOpenFile, "Docs\\..\\Docs\\ReadMe.txt", false},
      {"an absolute path", CommandOpenFile, "/etc/hostname", false},
      {"a drive", CommandOpenFile, "C:\\Docs\\ReadMe.txt", false},
      {"a link out of the folder", CommandOpenFile, "link.txt", false},
      {"no name", CommandOpenFile, "", false},
      {"an http address", CommandSetURL, "http://example.com/", true},
      {"an https address in capitals", CommandSetURL, "HTTPS://example.com/a?b=c", true},
      {"another scheme", CommandSetURL, "ftp://example.com/", false},
      {"a local file as an address", CommandSetURL, "file:///etc/passwd", false},
      {"a scheme alone", CommandSetURL, "http://", false},
      {"a blank inside", CommandSetURL, "http://example.com/a b", false},
      {"no scheme", CommandSetURL, "example.com", false},
      {"a folder going up", CommandOpenExplore, "..\\..\\etc", false},
      {"a folder with dots inside", CommandOpenExplore, "Extra\\..", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform.shellRequests.clear();
    ScriptRunning = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.command(Args({}, c.target)), StepContinue);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ScriptRunning, 1);
    EXPECT_EQ(platform.shellRequests.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(platform.shellRequests[0].target, c.target);
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find("refused"), std::string::npos) << said;
      EXPECT_NE(GameMode, ModeConfirm) << "nothing asked for a disc either";
    }
  }
  std::filesystem::remove(outside);
}

TEST_F(SystemCommandsTest, AFolderWithoutDotsIsLookedForOnTheDisc) {
  StartIdle();
  GameMode = ModeText;
  EXPECT_EQ(CommandOpenExplore(Args({}, "Extra\\Wall")), StepContinue);
  // No disc here: the confirmation box asks for it.
  EXPECT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmDiscRetry);
}

TEST_F(SystemCommandsTest, AnAddressLeavesFullScreenForAMinimisedWindowOfTheScreenSize) {
  for (const bool fullScreen : {true, false}) {
    SCOPED_TRACE(fullScreen);
    if (!started()) StartIdle(false);
    platform.minimized = false;
    UserSettings.FullScreen = fullScreen ? 1 : 0;
    platform.presentParams.backBufferWidth = 1;
    EXPECT_EQ(CommandSetURL(Args({}, "https://example.com/")), StepContinue);
    EXPECT_EQ(UserSettings.FullScreen, 0);
    EXPECT_EQ(platform.minimized, fullScreen);
    EXPECT_EQ(platform.presentParams.backBufferWidth, fullScreen ? 640 : 1);
    EXPECT_EQ(platform.shellRequests.size(), fullScreen ? 1u : 2u);
  }
}

TEST_F(SystemCommandsTest, TheFreePartsTakeOnlyASizeWithinTheScreen) {
  StartIdle();
  const struct {
    int32_t w, h;
    bool made;
  } cases[] = {{64, 32, true},  {800, 600, true}, {0, 10, false},   {10, 0, false},
               {-5, 10, false}, {801, 10, false}, {10, 601, false}, {INT32_MIN, INT32_MIN, false},
               {INT32_MAX, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    FreePartsLayer.width = 7;
    FreePartsLayer.height = 7;
    EXPECT_EQ(CommandCreateFreeSpace(Args({c.w, c.h})), StepStop);
    EXPECT_EQ(FreePartsLayer.width, c.made ? c.w : 7);
    EXPECT_EQ(FreePartsLayer.height, c.made ? c.h : 7);
  }
}

TEST_F(SystemCommandsTest, TheSwitchesOfSkippingTheButtonsAndTheLabels) {
  StartIdle();
  AutoMode = 1;
  SkipMode = 1;
  EXPECT_EQ(CommandSystem_Skip(Args({0})), StepContinue);
  EXPECT_EQ(NoSkipSection, 1);
  EXPECT_EQ(AutoMode, 0);
  EXPECT_EQ(SkipMode, 0);
  AutoMode = 1;
  EXPECT_EQ(CommandSystem_Skip(Args({2})), StepContinue);
  EXPECT_EQ(NoSkipSection, 0);
  EXPECT_EQ(AutoMode, 1);

  EXPECT_EQ(CommandSystem_Lock(Args({})), StepStop);
  EXPECT_EQ(WindowButtonLock, 1);
  EXPECT_EQ(CommandSystem_UnLock(Args({})), StepStop);
  EXPECT_EQ(WindowButtonLock, 0);

  const std::string key(SystemIniTitle);
  ScriptRunning = 0;
  EXPECT_EQ(CommandSetInitialize(Args({}, std::string(120, 't'), "voice")), StepContinue);
  EXPECT_EQ(std::string(WindowClassName), std::string(99, 't'));
  EXPECT_STREQ(VoiceLabel[0], "voice");
  EXPECT_STREQ(VoiceLabel[1], "");
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(std::string(SystemIniTitle), key) << "the settings files stay keyed by System.ini";
}

}  // namespace
}  // namespace tsumugi::test
