// The quick save and quick load of the message window on the running engine:
// saved at a message, the story goes on, and the load (its confirmation and
// both fades) brings back the same script position and the same screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/render_lock.h"
#include "kit/archive.h"
#include "save_engine_fixture.h"
#include "screen/picture_archives.h"
#include "script/window_layout.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi::test {
namespace {

namespace fs = std::filesystem;

// Plays a four-message story on the running engine through simulated clicks and compares the state
// around a quick save and a quick load. StartStory sets up the scripts and pictures, starts the
// engine and shows the window with its buttons. RunToClickWait then brings the script to rest at a
// message, and the tests click or compare from there. The cases are a load that succeeds, a file
// cut short, and a save that cannot be written.
class QuickSaveEngineTest : public SaveEngineHarness {
 protected:
  void StartStory() {
    game.title = kit::UniqueTitle("quick-save");
    game.systemScripts = {"%LoadAdvScript(0);"};
    // Flag 7 is set between the second and third messages, so it tells whether the story has moved
    // past the save made at the second.
    game.storyScripts = {
        "%SetBackGround(3,0);"
        "%SetMessage(255,255,255,0,0,\"一つ目\");%MoveAll(1,0);"
        "%SetMessage(200,255,255,0,0,\"二つ目のメッセージ\");%MoveAll(1,0);"
        "%SetFlag(7);%SetMessage(255,200,255,0,0,\"三つ目\");%MoveAll(1,0);"
        "%SetMessage(255,255,200,0,0,\"四つ目\");%MoveAll(1,0);"};
    AddPictures();
    ASSERT_TRUE(Start().running);
    UserSettings.FontRank = 0;  // every message shown whole at once
    GameMode = ModeText;
    Turns(1);  // LoadAdvScript
    ShowWindow();
  }

  // What SetBuffer and SetWindow(0, 10) leave: the interface sheet, the
  // window shown with the strip of kind 10 and its quick buttons.
  void ShowWindow() {
    // Held to the end of the function, since the renderer draws from the layers and sheets changed
    // here.
    RenderLockGuard lock(RenderLock);
    LayerTable[LayerSecondBackground].imageId = kInterfaceSheet;
    LoadSpritePicture(kInterfaceSheet, PartsSheet, PartsSheetMask, ScreenWidth, ScreenHeight);
    LayerRecord& window = LayerTable[LayerMessageWindow];
    window.state = LayerStateShown;
    window.alpha = 255;
    SetDefaultWindowLayout();
    // The click coordinates in the fixture fit strip kind 10 in the default layout; change one and
    // the other must follow.
    ASSERT_TRUE(SetWindowButtonStrip(10, 0));
  }

  bool WaitingForAClick() const {
    return GameMode == ModeText && ClickWaitCount > 0 && ScriptRunning == 0;
  }
  // Returns without a turn if the script already waits, so a click must have been handled before
  // the call. The limit of 400 turns makes a script that never waits fail instead of hang.
  void RunToClickWait() {
    for (int i = 0; i < 400 && !WaitingForAClick(); ++i) Turns(1);
    ASSERT_TRUE(WaitingForAClick());
  }
};

TEST_F(QuickSaveEngineTest, AQuickLoadReturnsToTheSavedMessageAndScreen) {
  StartStory();
  RunToClickWait();
  ClickAt(kNowhereX, kNowhereY);  // past the first message
  RunToClickWait();
  const std::vector<uint8_t> savedScreen = Screen();
  const size_t savedPointer = ScriptPointer;
  const int32_t savedCounter = CommandCounter;
  const int32_t savedIndex = MessageIndex;

  UserSettings.QuickSaveExists = 0;
  ClickAt(kQuickSaveX, kQuickSaveY);
  ASSERT_EQ(fs::file_size(folder.File("data/save99.pkd")), 11982u);
  EXPECT_EQ(UserSettings.QuickSaveExists, 1);
  EXPECT_EQ(LayerTable[26].state, LayerStateShown) << "the quick-save mark";
  EXPECT_EQ(ClickWaitCount, 1) << "the button does not answer the wait";

  // Two more messages.
  for (int i = 0; i < 2; ++i) {
    ClickAt(kNowhereX, kNowhereY);
    RunToClickWait();
  }
  ASSERT_EQ(GameFlags[7], 1);
  ASSERT_NE(ScriptPointer, savedPointer);
  // Without a visible change here, the equal screens at the end would prove nothing.
  ASSERT_NE(DifferenceFrom(savedScreen), "");

  ClickAt(kQuickLoadX, kQuickLoadY);
  ASSERT_EQ(GameMode, ModeConfirm);
  ClickAt(kYesX, kYesY);
  // The click wait alone is not enough: the screen can be compared only once the load fade has
  // ended and WaitLayer is back to 0.
  for (int i = 0; i < 400 && !(WaitLayer == 0 && WaitingForAClick()); ++i) Turns(1);
  ASSERT_TRUE(WaitingForAClick());
  EXPECT_EQ(ScriptPointer, savedPointer);
  EXPECT_EQ(CommandCounter, savedCounter);
  EXPECT_EQ(MessageIndex, savedIndex);
  EXPECT_EQ(DifferenceFrom(savedScreen), "");
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(QuickSaveEngineTest, AQuickSaveThatCannotBeLoadedLeavesTheGameAsItWas) {
  StartStory();
  RunToClickWait();
  ClickAt(kQuickSaveX, kQuickSaveY);
  kit::Bytes file = kit::ReadFile(folder.File("data/save99.pkd"));
  ASSERT_EQ(file.size(), 11982u);
  // One byte short, 11981 instead of 11982, is enough for the load to be refused.
  file.pop_back();
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd"), file));
  const size_t pointer = ScriptPointer;
  const std::string text = MessageHistory.records[0].text;
  ASSERT_FALSE(text.empty());

  ClickAt(kQuickLoadX, kQuickLoadY);
  ASSERT_EQ(GameMode, ModeConfirm);
  ClickAt(kYesX, kYesY);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(WaitLayer, 0) << "no load fade";
  // Gives a delayed fade or script change the time to show itself.
  Turns(10);
  EXPECT_TRUE(WaitingForAClick()) << "still at the same message";
  EXPECT_EQ(ScriptPointer, pointer);
  EXPECT_EQ(std::string(MessageHistory.records[0].text), text);
}

TEST_F(QuickSaveEngineTest, WithoutAWritableFileTheQuickSaveMarksNothing) {
  StartStory();
  RunToClickWait();
  // A file below data/save99.pkd makes that name a directory, so the save cannot open it for
  // writing.
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd/keep"), std::string_view("x")));
  UserSettings.QuickSaveExists = 0;
  ClickAt(kQuickSaveX, kQuickSaveY);
  EXPECT_EQ(UserSettings.QuickSaveExists, 0);
  EXPECT_EQ(LayerTable[26].state, 0);
  // Quick load stays closed without a quick save.
  ClickAt(kQuickLoadX, kQuickLoadY);
  EXPECT_EQ(GameMode, ModeText);
}

}  // namespace
}  // namespace tsumugi::test
