// One scene played twice on the running engine, once by clicks and once with
// Ctrl held: both end in the same variables, command count, layers, history
// and script position; and a Ctrl run plays no voice or effect and takes no
// time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/picture.h"
#include "kit/sound.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "script/fast_forward.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/sound.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// Characters, backgrounds, names, music and voices, variables with negative
// numbers, a telop that fades in and out, a branch on the mode flag and a
// jump, three click waits.
constexpr char kScene[] =
    "%SetBackGround(1,2);%SetCharactor(1,100,40,0,0,200,300,2,0);\r\n"
    "%SetBGM(1);%SetNameWindow(2,0);%SetCV(2,1,0);\r\n"
    "%SetMessage(255,255,255,0,0,\"first line\");%MoveAll(1,0);\r\n"
    "%SetCount(3,-5);%SetLCount(2,-40);%AddLCount(2,-2);\r\n"
    "%SetTelopMode(0,224,2);%SetTelopMessage(244,239,230,344,90,28,28,0,0,\"telop\");\r\n"
    "%EraseTelopMessage(2,0,0);%EndTelopMode(0,2);\r\n"
    "%ChangeBackGround(2,1,0);%ChangeCharactor(2,300,20,0,0,200,300,1,1);\r\n"
    "%GetModeFlag();#%SetFlag(10);%SkipScript(1);\r\n"
    "#%SetFlag(11);\r\n"
    "%EraseNameWindow(0);%SetMessage(200,100,50,0,0,\"second\");%MoveAll(1,0);\r\n"
    "%EraseCharactor(1,0);%SetBackGround(3,1);%SetFlag(12);\r\n"
    "%SetMessage(255,255,255,0,0,\"third\");%MoveAll(1,0);%SetFlag(13);";

struct LayerView {
  int32_t x, y, width, height, alpha, imageId, state;
  bool operator==(const LayerView&) const = default;
};

struct MessageView {
  std::string text;
  int32_t speaker, voice, voiceCharacter;
  bool operator==(const MessageView&) const = default;
};

struct EndState {
  std::vector<uint8_t> flags, counters;
  std::vector<int32_t> longCounters;
  int32_t commandCounter = 0;
  int32_t messageIndex = 0;
  size_t pointer = 0;
  std::vector<LayerView> layers;
  std::vector<MessageView> history;
  int32_t mode = 0, bgmTrack = 0;
  uint8_t buttonLock = 0;
  bool operator==(const EndState&) const = default;
};

EndState Capture() {
  EndState s;
  s.flags.assign(std::begin(GameFlags), std::end(GameFlags));
  s.counters.assign(std::begin(GameCounters), std::end(GameCounters));
  s.longCounters.assign(std::begin(LongCounters), std::end(LongCounters));
  s.commandCounter = CommandCounter;
  s.messageIndex = MessageIndex;
  s.pointer = ScriptPointer;
  s.mode = GameMode;
  s.bgmTrack = CurrentBgmTrack;
  s.buttonLock = WindowButtonLock;
  for (int index : {LayerBackground, LayerCharacterA, LayerCharacterB, LayerMessageText,
                    LayerNameWindow, LayerScreenFade, LayerTelop}) {
    const LayerRecord& r = LayerTable[index];
    // The text layer's width holds its reveal's start time, and a hidden
    // layer's alpha shows nothing, nor a hidden telop's cell pitch (the
    // fast-forward draws no telop text, so it sets none).
    const bool hiddenTelop = index == LayerTelop && r.state == 0;
    const int32_t width = index == LayerMessageText || hiddenTelop ? 0 : r.width;
    const int32_t height = hiddenTelop ? 0 : r.height;
    s.layers.push_back({r.x, r.y, width, height, r.state != 0 ? r.alpha : 0, r.imageId, r.state});
  }
  for (int n = 0; n < 4; ++n) {
    const MessageRecord& r = MessageHistory.records[n];
    s.history.push_back({r.text, r.speaker, r.voice, r.voiceCharacter});
  }
  return s;
}

void PrintTo(const EndState& s, std::ostream* os) {
  *os << "commands " << s.commandCounter << " message " << s.messageIndex << " at " << s.pointer
      << " flags 10-13 " << int(s.flags[10]) << int(s.flags[11]) << int(s.flags[12])
      << int(s.flags[13]) << " counter3 " << int(s.counters[3]) << " long2 " << s.longCounters[2];
  for (const LayerView& l : s.layers)
    *os << " [" << l.imageId << " s" << l.state << " a" << l.alpha << " " << l.x << "," << l.y
        << " " << l.width << "x" << l.height << "]";
  for (const MessageView& m : s.history)
    *os << " {" << m.text << " " << m.speaker << " " << m.voice << "/" << m.voiceCharacter << "}";
}

class FastForwardEngineTest : public EngineHarness {
 protected:
  FastForwardEngineTest() {
    game.title = kit::UniqueTitle("fast-forward-engine");
    for (int b = 0; b < 4; ++b)
      game.backgrounds.push_back(kit::Picture(800, 600, kit::Bgr{uint8_t(50 * b), 80, 160}));
    for (int s = 0; s < 3; ++s)
      game.sprites.push_back(kit::Picture(200, 300, kit::Bgr{20, uint8_t(70 * s), 90}));
    // Music tracks and the voices of character 1, short and quiet.
    std::vector<kit::OggSound> sounds;
    for (int n = 0; n < 4; ++n)
      sounds.push_back(kit::MakeOggSound(kit::SineTone(330.0, 0.1, kMixRate / 20, 1), 1));
    const kit::Bytes archive = kit::BuildOggSoundArchive(sounds);
    game.files.push_back({"data05.pkd", archive});
    game.files.push_back({"snd/data01.pkd", archive});
  }

  // The scene from its first command, with nothing of an earlier play left.
  static void Begin() {
    std::memset(LayerTable, 0, sizeof LayerTable);
    std::memset(AuxLayerTable, 0, sizeof AuxLayerTable);
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
    std::memset(GameFlags, 0, sizeof GameFlags);
    std::memset(GameCounters, 0, sizeof GameCounters);
    std::memset(LongCounters, 0, sizeof LongCounters);
    SelectScriptArchive(0);
    ASSERT_TRUE(JumpToScript(0));
    CurrentScriptNumber = 0;
    CommandCounter = 0;
    MessageIndex = 0;
    GameMode = ModeText;
    ScriptRunning = 1;
    WaitLayer = 0;
    ClickWaitCount = 0;
    SkipMode = 0;
    AutoMode = 0;
  }
  bool AtEnd() const { return ScriptPointer >= ScriptArchiveBase().size(); }

  EndState PlayByClicks() {
    Begin();
    for (int turn = 0; turn < 3000 && !AtEnd(); ++turn) {
      if (ClickWaitCount > 0 && ScriptRunning == 0) {
        platform.PushEvent({EventKind::LButtonDown});
        platform.PushEvent({EventKind::LButtonUp});
      }
      EXPECT_TRUE(Turns(1));
    }
    EXPECT_TRUE(AtEnd()) << "the clicks did not reach the end of the scene";
    return Capture();
  }

  EndState PlayWithCtrl(int& turns) {
    Begin();
    platform.SetKey(VkControl, true);
    for (turns = 0; turns < 100 && !AtEnd(); ++turns) EXPECT_TRUE(Turns(1));
    platform.SetKey(VkControl, false);
    EXPECT_TRUE(AtEnd()) << "Ctrl did not reach the end of the scene";
    return Capture();
  }
};

TEST_F(FastForwardEngineTest, CtrlEndsWhereTheClicksEnd) {
  game.systemScripts = {kScene};
  ASSERT_TRUE(Start().running);
  UserSettings.ModeFlag = 1;
  const EndState byClicks = PlayByClicks();
  int turns = 0;
  const EndState byCtrl = PlayWithCtrl(turns);
  EXPECT_EQ(byCtrl, byClicks);
  // The scene ran its branch for a set mode flag and answered every wait.
  EXPECT_EQ(byClicks.flags[10], 1);
  EXPECT_EQ(byClicks.flags[11], 0);
  EXPECT_EQ(byClicks.flags[13], 1);
  EXPECT_EQ(byClicks.history[1].text, "third");
  EXPECT_EQ(byClicks.bgmTrack, 1);
  EXPECT_TRUE(platform.boxes.empty()) << "a file of the scene is missing";
  // One run per wait, and the answer of each in the tick after it.
  EXPECT_LE(turns, 8);
}

// The other branch under Ctrl: only it runs.
TEST_F(FastForwardEngineTest, CtrlTakesTheBranchTheModeFlagGives) {
  game.systemScripts = {kScene};
  ASSERT_TRUE(Start().running);
  UserSettings.ModeFlag = 0;
  int turns = 0;
  const EndState byCtrl = PlayWithCtrl(turns);
  EXPECT_EQ(byCtrl.flags[10], 0);
  EXPECT_EQ(byCtrl.flags[11], 1);
  EXPECT_EQ(byCtrl.flags[13], 1);
}

// Runs of background changes, fades and cuts, with characters and a message
// between them: the frame composed after Ctrl is the frame composed after
// the clicks, to the pixel.
struct FrameScene {
  const char* name;
  const char* script;
  kit::Bgr background;  // the colour left at the top left
};

const FrameScene kFrameScenes[] = {
    {"LastOfManyChanges",
     "%SetBackGround(1,2);%ChangeBackGround(2,1,0);%SetCharactor(1,100,40,0,0,200,300,2,0);"
     "%ChangeBackGround(3,2,0);%SetBackGround(0,1);%SetFlag(3);%ChangeBackGround(2,1,0);"
     "%SetMessage(255,255,255,0,0,\"many\");%MoveAll(1,0);"
     "%SetBackGround(2,1);%SetCount(2,4);%ChangeBackGround(3,1,0);%SetBackGround(1,0);",
     {50, 80, 160}},
    // The picture of the change before it stays.
    {"LastPictureDoesNotDecode",
     "%SetBackGround(3,0);%SetBackGround(1,1);%SetNameWindow(2,0);%SetBackGround(500,0);"
     "%SetMessage(255,255,255,0,0,\"bad\");%MoveAll(1,0);",
     {50, 80, 160}},
    {"WindowCommandBetweenChanges",
     "%SetBackGround(2,0);%EraseWindow();%SetBackGround(3,1);%SetFlag(4);"
     "%SetMessage(255,255,255,0,0,\"cut\");%MoveAll(1,0);",
     {150, 80, 160}},
};

class FastForwardFrameTest : public FastForwardEngineTest,
                             public ::testing::WithParamInterface<FrameScene> {};

TEST_P(FastForwardFrameTest, CtrlComposesTheFrameTheClicksCompose) {
  game.systemScripts = {GetParam().script};
  ASSERT_TRUE(Start().running);
  PlayByClicks();
  Render();
  const std::vector<uint8_t> byClicks(FrameBuffer.begin(), FrameBuffer.end());
  // Nothing of the clicks' pictures left for the Ctrl play to show.
  for (PictureBuffer* picture : {&BackgroundPicture, &TransitionPicture, &FrameBuffer})
    picture->assign(picture->size(), 0);
  int turns = 0;
  PlayWithCtrl(turns);
  Render();
  const std::vector<uint8_t> byCtrl(FrameBuffer.begin(), FrameBuffer.end());
  ASSERT_EQ(byCtrl.size(), byClicks.size());
  size_t differ = 0;
  for (size_t i = 0; i < byCtrl.size(); ++i) differ += byCtrl[i] != byClicks[i] ? 1 : 0;
  EXPECT_EQ(differ, 0u) << "bytes that differ";
  // The frame's rows run from the bottom up; the background is blended at
  // 255 over the cleared frame.
  const size_t topLeft = static_cast<size_t>(ScreenHeight - 1) * ScreenWidth * 3;
  const auto at255 = [](uint8_t c) { return static_cast<uint8_t>(c * 255 / 256); };
  const kit::Bgr want = GetParam().background;
  EXPECT_EQ((kit::Bgr{byCtrl[topLeft], byCtrl[topLeft + 1], byCtrl[topLeft + 2]}),
            (kit::Bgr{at255(want.b), at255(want.g), at255(want.r)}));
}

INSTANTIATE_TEST_SUITE_P(Scenes, FastForwardFrameTest, ::testing::ValuesIn(kFrameScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// Under Ctrl the effect and the voices are recorded, never heard, and the
// run takes none of the virtual clock's time.
TEST_F(FastForwardEngineTest, ARunPlaysNoVoiceOrEffectAndTakesNoTime) {
  const size_t second = kMixRate;
  std::vector<kit::OggSound> tones;
  for (int e = 0; e < 4; ++e)
    tones.push_back(kit::MakeOggSound(kit::SineTone(550.0, 0.3, second, 1), 1));
  ASSERT_TRUE(kit::WriteFile(folder.File("data04.pkd"), kit::BuildOggSoundArchive(tones)));
  ASSERT_TRUE(kit::WriteFile(folder.File("snd/data01.pkd"), kit::BuildOggSoundArchive(tones)));
  game.systemScripts = {
      "%SetSE(2,0);%SetCV(3,1,0);%SetCVEx(2,1,1);%SetMessage(255,255,255,0,0,\"x\");"
      "%MoveAll(1,0);"};
  ASSERT_TRUE(Start().running);
  UserSettings.EffectOn = 1;
  UserSettings.VoiceOn[1] = 1;
  UserSettings.EffectLevel = 20;
  UserSettings.VoiceLevel[1] = 20;
  Begin();
  platform.SetKey(VkControl, true);
  const uint32_t before = Os().NowMs();
  int calls = 0;
  while (FastForwardScriptCommand() != FastForwardStop && ++calls < 100) {
  }
  EXPECT_EQ(Os().NowMs(), before);
  EXPECT_EQ(ClickWaitCount, 1);  // the run went as far as the wait
  EXPECT_EQ(MessageHistory.records[0].voice, 2);
  const std::vector<int16_t> out = platform.PullAudio(4410);
  size_t loud = 0;
  for (const int16_t sample : out) loud += sample > 200 || sample < -200 ? 1 : 0;
  EXPECT_EQ(loud, 0u) << "something plays";
  platform.SetKey(VkControl, false);
}

}  // namespace
}  // namespace tsumugi::test
