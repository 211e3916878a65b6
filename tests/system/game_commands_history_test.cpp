// The in-window history view on the running engine: PageUp and the wheel
// step back through the archived messages in the history colour with their
// speakers, Backspace replays the voice of the record shown, PageDown and
// the wheel step forward and close the view on the live message in its own
// colour; in a choice the view stops at the question.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/sound.h"
#include "platform/mixer.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/sound.h"
#include "state/variables.h"
#include "support/engine_harness.h"
#include "system/game_commands.h"

namespace tsumugi::test {
namespace {

// Three messages: red "いち" by speaker 1 with voice 1, green "にに" by
// speaker 2 with voice 2, blue "さんさん" with no speaker and no voice.
constexpr const char* kStory =
    "%SetNameWindow(1,0);%SetCVEx(1,1,0);%SetMessage(255,0,0,0,0,\"いち\");%MoveAll(1,0);"
    "%SetNameWindow(2,0);%SetCVEx(2,1,0);%SetMessage(0,255,0,0,0,\"にに\");%MoveAll(1,0);"
    "%EraseNameWindow(0);%SetMessage(0,0,255,0,0,\"さんさん\");%MoveAll(1,0);%SetFlag(1);"
    "%MoveAll(1,0);";

struct Bgr {
  uint8_t b, g, r;
  bool operator==(const Bgr&) const = default;
};

class HistoryViewTest : public EngineHarness {
 protected:
  void StartStory(const std::string& story) {
    game.title = kit::UniqueTitle("history-view");
    game.systemScripts = {"%LoadAdvScript(0);"};
    game.storyScripts = {story};
    std::vector<kit::OggSound> voices;
    for (int v = 0; v < 3; ++v)
      voices.push_back(kit::MakeOggSound(kit::SineTone(770.0, 0.3, kMixRate / 10, 1), 1));
    EXPECT_TRUE(kit::WriteFile(folder.File("snd/data01.pkd"), kit::BuildOggSoundArchive(voices)));
    // The replay starts music entry 0 when no track is current.
    const std::vector<kit::OggSound> music = {
        kit::MakeOggSound(kit::SineTone(100.0, 0.1, kMixRate / 10, 2), 2)};
    EXPECT_TRUE(kit::WriteFile(folder.File("data05.pkd"), kit::BuildOggSoundArchive(music)));
    ASSERT_TRUE(Start().running);
    UserSettings.VoiceOn[1] = 1;
    UserSettings.FontRank = 0;  // the whole text at once
    GameMode = ModeText;
    platform.AdvanceMs(100);  // past the click guard
  }
  bool Waiting() const { return ClickWaitCount > 0 && ScriptRunning == 0; }
  void RunToClickWait() {
    for (int i = 0; i < 200 && !Waiting(); ++i) Turns(1);
  }
  void Click() {
    platform.PushEvent({EventKind::LButtonDown});
    platform.PushEvent({EventKind::LButtonUp});
    Turns(2);
  }
  // Held for a few frames, then let go (the keys act once per press).
  void Press(int key) {
    platform.SetKey(key, true);
    Turns(3);
    platform.SetKey(key, false);
    PlatformEvent up;
    up.kind = EventKind::KeyUp;
    up.key = key;
    platform.PushEvent(up);
    Turns(2);
  }
  // To the third message's click wait, the other two archived.
  void ToThirdMessage() {
    StartStory(kStory);
    for (int k = 0; k < 2; ++k) {
      RunToClickWait();
      ASSERT_TRUE(Waiting());
      Click();
    }
    RunToClickWait();
    ASSERT_TRUE(Waiting());
    ASSERT_STREQ(MessageHistory.records[2].text, "\x82\xa2\x82\xbf");
  }
  static Bgr ColourSheet() { return {TextSheetColor[0], TextSheetColor[1], TextSheetColor[2]}; }
  static const LayerRecord& Text() { return LayerTable[LayerMessageText]; }
  static const LayerRecord& Name() { return LayerTable[LayerNameWindow]; }
};

constexpr Bgr kHistoryColour{115, 232, 253};

TEST_F(HistoryViewTest, PageUpAndTheWheelStepBackAndForwardWithTheVoices) {
  ToThirdMessage();
  const int32_t cellWidth = Name().width;
  ASSERT_GT(cellWidth, 0);
  ASSERT_EQ(ColourSheet(), (Bgr{255, 0, 0})) << "the live message is blue";
  PartsSheet[0] = 77;

  Press(VkPrior);
  EXPECT_EQ(GameMode, ModeHistoryView);
  EXPECT_EQ(SavedGameMode, ModeText);
  EXPECT_EQ(HistoryPosition, 1);
  EXPECT_EQ(ColourSheet(), kHistoryColour);
  EXPECT_EQ(Text().height, 2);
  EXPECT_EQ(Text().speed, 2);
  EXPECT_EQ(Text().state, LayerStateShown);
  EXPECT_EQ(Name().srcX, 2 * cellWidth) << "speaker 2's cell";
  EXPECT_EQ(TransitionPicture[0], 77) << "the parts sheet is put aside";

  Press(VkBack);
  EXPECT_EQ(LastVoiceExIndex, 2) << "the voice of the record shown";

  Wheel(120);
  EXPECT_EQ(HistoryPosition, 2);
  EXPECT_EQ(Name().srcX, 1 * cellWidth);
  EXPECT_EQ(ColourSheet(), kHistoryColour);
  Press(VkBack);
  EXPECT_EQ(LastVoiceExIndex, 1);

  Wheel(120);
  EXPECT_EQ(HistoryPosition, 2) << "no older text";

  PartsSheet[0] = 0;
  Press(VkNext);
  EXPECT_EQ(HistoryPosition, 1);
  EXPECT_EQ(GameMode, ModeHistoryView);
  Wheel(-120);
  EXPECT_EQ(HistoryPosition, 0);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(ColourSheet(), (Bgr{255, 0, 0})) << "the live message in its own colour";
  EXPECT_EQ(Text().height, 4);
  EXPECT_EQ(PartsSheet[0], 77) << "the parts sheet given back";

  Wheel(-120);
  EXPECT_EQ(GameMode, ModeText) << "forward from the live message does nothing";
  EXPECT_EQ(HistoryPosition, 0);
  Click();
  RunToClickWait();
  EXPECT_EQ(GameFlags[1], 1) << "the story runs on";
}

TEST_F(HistoryViewTest, AButtonChoiceShowsTheOlderRecordAndStopsAtItsQuestion) {
  StartStory(
      "%SetMessage(255,0,0,0,0,\"いち\");%MoveAll(1,0);"
      "%SetMessage(0,255,0,0,0,\"にに\");%MoveAll(1,0);"
      "%SetSelectEx(0,\"はい\",\"いいえ\");#%SetFlag(1);#%SetFlag(2);");
  for (int k = 0; k < 2; ++k) {
    RunToClickWait();
    Click();
  }
  for (int i = 0; i < 50 && GameMode != ModeChoice2; ++i) Turns(1);
  ASSERT_EQ(GameMode, ModeChoice2);
  ASSERT_EQ(HistoryPosition, 1);

  Wheel(120);
  EXPECT_EQ(GameMode, ModeHistoryView);
  EXPECT_EQ(HistoryPosition, 2) << "record 1 is the question on screen";
  EXPECT_EQ(ColourSheet(), kHistoryColour);

  Wheel(-120);
  EXPECT_EQ(GameMode, ModeChoice2);
  EXPECT_EQ(HistoryPosition, 1);
  EXPECT_EQ(ColourSheet(), (Bgr{0, 255, 0})) << "the question's colour";
  EXPECT_EQ(Text().height, 2);
  Wheel(-120);
  EXPECT_EQ(HistoryPosition, 1);
}

// The command on its own, from the states the inputs reach it in.
struct BackCase {
  const char* name;
  int32_t mode;
  int32_t clickWait;
  int32_t position;
  int32_t textState;
  bool ctrl;
  bool result;
  int32_t positionAfter;
};

const BackCase kBackCases[] = {
    {"a waiting text", ModeText, 1, 0, 1, false, true, 1},
    {"Ctrl held", ModeText, 1, 0, 1, true, true, 0},
    {"no text shown", ModeText, 1, 0, 0, false, true, 0},
    {"the scene viewer", ModeSceneViewer, 1, 0, 1, false, true, 0},
    {"a panel with a click wait", ModeButtonPanel, 1, 0, 1, false, false, 0},
    {"the last record", ModeHistoryView, 1, 63, 1, false, true, 63},
    {"the view, one further back", ModeHistoryView, 1, 62, 1, false, true, 63},
    {"a choice", ModeChoice4, 0, 1, 1, false, true, 2},
    {"a text still shown", ModeText, 0, 0, 1, false, true, 0},
};

TEST_F(HistoryViewTest, TheBackCommandByState) {
  StartStory("%MoveAll(1);");
  for (int k = 1; k < kHistoryRecords; ++k) std::strcpy(MessageHistory.records[k].text, "a");
  for (const BackCase& c : kBackCases) {
    SCOPED_TRACE(c.name);
    GameMode = c.mode;
    SavedGameMode = ModeText;
    ClickWaitCount = c.clickWait;
    HistoryPosition = c.position;
    LayerTable[LayerMessageText].state = c.textState;
    platform.SetKey(VkControl, c.ctrl);
    EXPECT_EQ(RunGameCommand(CommandHistoryBack), c.result);
    EXPECT_EQ(HistoryPosition, c.positionAfter);
  }
}

}  // namespace
}  // namespace tsumugi::test
