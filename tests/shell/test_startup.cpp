// Start-up and shutdown on the headless backend with generated games.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/loop_flags.h"
#include "common/texts.h"
#include "kit/kit.h"
#include "script/game_reset.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// Runs the whole engine against a headless platform and checks what the platform recorded: window,
// message boxes, frames, clock and the files in the game folder. A test that needs another game or
// platform sets it up before Start(), which reports whether the engine runs and, if not, its exit
// code. Once it runs, a test may drive the loop with Turns(), which gives false when the loop has
// ended, or draw with Render(). Stop() then runs the teardown and returns the exit code.
class StartupTest : public EngineHarness {};

TEST_F(StartupTest, FirstRunOpensTheWindowAndWritesBothFiles) {
  game.title = kit::UniqueTitle("first-run");
  const ProgramStart start = Start();
  ASSERT_TRUE(start.running);
  EXPECT_TRUE(platform.windowExists);
  EXPECT_EQ(platform.windowTitle, kit::ToCp932(game.title));
  EXPECT_EQ(platform.clientWidth, 800);
  EXPECT_EQ(platform.clientHeight, 600);
  EXPECT_TRUE(platform.shown);
  EXPECT_TRUE(platform.deviceExists);
  EXPECT_EQ(RenderEnabled.load(), 1);
  EXPECT_EQ(GameMode, ModeScriptOnly);
  EXPECT_EQ(ScriptRunning, 1);
  // Both files must be there while the engine still runs, before Stop() has had a chance to save.
  // std::filesystem::file_size throws for a missing file, so that fails the test too.
  EXPECT_EQ(std::filesystem::file_size(folder.File("data/System.pkd")), 79u);
  EXPECT_EQ(std::filesystem::file_size(folder.File("data/Flag.pkd")), 65920u);
  EXPECT_TRUE(platform.boxes.empty());
  // Centred on the 1920x1080 desktop with the outer frame of a dialog window.
  EXPECT_EQ(platform.placement.outerWidth, 806);
  // The frame adds 6 to the width of 800 and 25 to the height of 600.
  EXPECT_EQ(platform.placement.outerHeight, 625);
  EXPECT_EQ(platform.placement.x, 960 - 403);
  // Half of the odd height 625 is rounded down to 312, so y is 228.
  EXPECT_EQ(platform.placement.y, 540 - 312);
  EXPECT_EQ(Stop(), 0);
}

TEST_F(StartupTest, NarrowScreenSizeGivesA640By480Window) {
  game.wide = false;
  ASSERT_TRUE(Start().running);
  EXPECT_EQ(platform.clientWidth, 640);
  EXPECT_EQ(platform.clientHeight, 480);
  // The buffer follows the narrow size: 640 * 480 * 3 = 921600 bytes of pixels and 8 bytes more.
  EXPECT_EQ(FrameBuffer.size(), 640u * 480u * 3u + 8u);
  Render();
  ASSERT_FALSE(platform.frames.empty());
  EXPECT_EQ(Stop(), 0);
}

TEST_F(StartupTest, MissingScenarioArchivesEndWithExitOneAndBothBoxes) {
  game.writeSystemScripts = false;
  game.writeStoryScripts = false;
  const ProgramStart start = Start();
  EXPECT_FALSE(start.running);
  EXPECT_EQ(start.exitCode, 1);
  EXPECT_FALSE(platform.windowExists);
  // Both boxes carry the same caption and text, so the loop below need not tell them apart.
  ASSERT_EQ(platform.boxes.size(), 2u);
  for (const RecordedBox& box : platform.boxes) {
    EXPECT_EQ(box.caption, kTextFileMissingCaption);
    // The escapes are raw bytes. Each run of them ends at a character that is not a hex digit; one
    // that is would be taken into the escape.
    EXPECT_EQ(box.text, "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x08579502]");
    // No window was made, so there is none to own the box.
    EXPECT_FALSE(box.owned);
  }
  EXPECT_NE(QuitFlag.load(), 0);
}

TEST_F(StartupTest, MissingSystemIniEndsWithExitOneWithoutABox) {
  game.writeSystemIni = false;
  platform.executableFolder = folder.path();  // the program's folder lacks it too
  const ProgramStart start = Start();
  EXPECT_FALSE(start.running);
  EXPECT_EQ(start.exitCode, 1);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(StartupTest, SecondInstanceIsRefused) {
  // The pretended instance carries the same title bytes as this game, and it has to exist before
  // Start() looks for one.
  platform.SimulateOtherInstance(kit::ToCp932(game.title));
  const ProgramStart start = Start();
  EXPECT_FALSE(start.running);
  EXPECT_EQ(start.exitCode, -1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, kTextWarningCaption);
  EXPECT_EQ(platform.boxes[0].text, kTextAlreadyRunning);
  EXPECT_FALSE(platform.windowExists);
}

TEST_F(StartupTest, MissingPictureArchiveAtRunTimeEndsTheLoopInOrder) {
  game.writeBackgrounds = false;
  // The confirmation art is decoded at start-up: its archive is missing.
  ASSERT_TRUE(Start().running);
  // The box comes up during Start(), which still reports a running engine; the failure takes
  // effect only in the loop.
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, kTextFileMissingCaption);
  EXPECT_EQ(platform.boxes[0].text, "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x18568700]");
  EXPECT_TRUE(platform.boxes[0].owned);
  EXPECT_FALSE(Turns(1));  // the loop ends at its next turn
  // The render step can still take the lock.
  Render();
  EXPECT_EQ(Stop(), 0);
  EXPECT_EQ(std::filesystem::file_size(folder.File("data/System.pkd")), 79u);
}

TEST_F(StartupTest, InstallationDiscRefusesToStart) {
  for (const char* name : {"install.exe", "install.dat", "uninstalla.dat", "uninstallb.dat",
                           "redist/dxsetup.exe"})
    ASSERT_TRUE(kit::WriteFile(folder.File(name), std::string_view("x")));
  // The game folder itself becomes the root of an optical volume, while the disk around it stays
  // fixed. The next test has the same five files on a fixed disk alone and starts, so the files by
  // themselves are no reason to refuse.
  platform.volumes = {{"/", "", VolumeType::Fixed},
                      {folder.path() + "/", "BRENDALO", VolumeType::Optical}};
  const ProgramStart start = Start();
  EXPECT_FALSE(start.running);
  // The refusal is reported as a normal end, unlike the 1 for missing files and the -1 for a
  // second instance.
  EXPECT_EQ(start.exitCode, 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, kTextConfirmCaption);
  EXPECT_EQ(platform.boxes[0].text, kTextNoDiscStart);
  EXPECT_EQ(platform.boxes[0].icon, BoxIcon::Warning);
  // The refusal has to come before the data folder is made.
  EXPECT_FALSE(std::filesystem::exists(folder.File("data")));
}

TEST_F(StartupTest, InstallFilesOnAFixedDiskStartNormally) {
  for (const char* name : {"install.exe", "install.dat", "uninstalla.dat", "uninstallb.dat",
                           "redist/dxsetup.exe"})
    ASSERT_TRUE(kit::WriteFile(folder.File(name), std::string_view("x")));
  platform.volumes = {{"/", "", VolumeType::Fixed}};
  ASSERT_TRUE(Start().running);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(Stop(), 0);
}

// Two depths of clearing act on one set of marks. ReleaseMenuObjects() goes first because it keeps
// the variables and toggles; after ResetGameState() nothing would be left to show that.
TEST_F(StartupTest, ResetKeepsLongCountersAndReleaseKeepsVariablesAndToggles) {
  ASSERT_TRUE(Start().running);
  GameFlags[3] = 1;
  GameCounters[4] = 9;
  LongCounters[2] = -7;
  AutoMode = 1;
  SkipMode = 1;
  GameMode = ModeText;
  ClickWaitCount = 2;
  // Set to 0 because the release must bring it back to 1.
  ScriptRunning = 0;
  MessageHistory.records[0].voice = 12;
  MessageHistory.records[0].voiceCharacter = 3;
  MessageHistory.records[5].text[0] = 'x';
  ASSERT_TRUE(ReleaseMenuObjects());
  // Of the three history marks the release clears the voice alone; the character and the text stay
  // until the reset.
  EXPECT_EQ(MessageHistory.records[0].voice, 0);
  EXPECT_EQ(MessageHistory.records[0].voiceCharacter, 3);
  EXPECT_EQ(MessageHistory.records[5].text[0], 'x');
  EXPECT_EQ(GameFlags[3], 1);
  EXPECT_EQ(GameCounters[4], 9);
  EXPECT_EQ(AutoMode, 1);
  EXPECT_EQ(SkipMode, 1);
  EXPECT_EQ(GameMode, ModeScriptOnly);
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(ScriptRunning, 1);
  ASSERT_TRUE(ResetGameState());
  EXPECT_EQ(GameFlags[3], 0);
  EXPECT_EQ(GameCounters[4], 0);
  // The long counters outlive even the full reset.
  EXPECT_EQ(LongCounters[2], -7);
  EXPECT_EQ(MessageHistory.records[5].text[0], 0);
  EXPECT_EQ(MessageHistory.records[0].voiceCharacter, 0);
  EXPECT_EQ(AutoMode, 0);
  EXPECT_EQ(SkipMode, 0);
  EXPECT_EQ(Stop(), 0);
}

TEST_F(StartupTest, QuitEventEndsTheLoopAndTheTeardownSavesSettings) {
  ASSERT_TRUE(Start().running);
  EXPECT_TRUE(Turns(3));
  PlatformEvent quit;
  quit.kind = EventKind::Quit;
  platform.PushEvent(quit);
  EXPECT_FALSE(Turns(2));
  // Start-up already wrote this file. With it removed, the size check after Stop() can only be met
  // by the teardown's own save.
  std::filesystem::remove(folder.File("data/System.pkd"));
  EXPECT_EQ(Stop(), 0);
  EXPECT_EQ(std::filesystem::file_size(folder.File("data/System.pkd")), 79u);
  EXPECT_FALSE(platform.windowExists);
}

TEST_F(StartupTest, FrameTicksKeepA33MillisecondPeriodOnTheVirtualClock) {
  ASSERT_TRUE(Start().running);
  const uint32_t before = platform.NowMs();
  EXPECT_TRUE(Turns(10));
  // Ten turns of 33 ms make exactly 330. The clock is virtual, so the speed of the machine does
  // not matter and no tolerance is needed.
  EXPECT_EQ(platform.NowMs() - before, 330u);
  EXPECT_EQ(Stop(), 0);
}

}  // namespace
}  // namespace tsumugi::test
