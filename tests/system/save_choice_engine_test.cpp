// Saved games around a choice on the running engine: a quick save at the
// message before the choice, or a quick or slot save taken in the choice
// itself, loads back through its fades to the same place and screen, and
// from there either option runs its own branch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/render_lock.h"
#include "kit/sound.h"
#include "platform/platform.h"
#include "save_engine_fixture.h"
#include "screen/compositor.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "system/save_files.h"

namespace tsumugi::test {
namespace {

namespace fs = std::filesystem;

// Plays a small story up to a choice, saves, moves on, loads, and then picks the second option.
// StartStory writes the scripts and starts the game; the tests then send clicks and let RunUntil
// take turns until the engine's globals show the wanted state. What must come back, such as the
// screen, the script position or the menu buttons, is copied before the story moves on.
// ExpectBranch then also checks that the other branch's flag is 0, so a flag set before the load
// and not taken back by it is noticed.
constexpr int kSlot = 3;
// These numbers must agree with the text StartStory and Options write: the branches run
// %SetFlag(11) and %SetFlag(12), and %LoadScript(1) and (2) name their places in the list of story
// scripts.
constexpr int32_t kFirstBranchFlag = 11;
constexpr int32_t kSecondBranchFlag = 12;
constexpr int32_t kChoiceScript = 0;
constexpr int32_t kFirstBranchScript = 1;
constexpr int32_t kSecondBranchScript = 2;

// The command is left open so that Options can finish it: "%SetSelectEx(1," gets the option names,
// the closing bracket and then the branch lines.
struct ChoiceKind {
  const char* name;
  const char* command;  // up to the options
  bool buttons;
  int options = 2;
  bool wide = true;
};

// The options and their branches: the odd ones lead to the first branch's
// script, the even ones to the second's.
std::string Options(int n) {
  // Four names, so a choice can have at most four options.
  static const char* const kNames[] = {"\"右の道\"", "\"左の道\"", "\"上の道\"", "\"下の道\""};
  std::string text;
  for (int k = 0; k < n; ++k) text += std::string(k == 0 ? "" : ",") + kNames[k];
  text += ");\r\n";
  // One line for each option, in the order of the names. k counts from 0, so option 1 loads script
  // 1 and option 2 script 2; with four options, 3 and 4 load scripts 1 and 2 again.
  for (int k = 0; k < n; ++k) text += k % 2 == 0 ? "#%LoadScript(1);\r\n" : "#%LoadScript(2);\r\n";
  return text;
}

class SaveChoiceEngine : public SaveEngineHarness {
 protected:
  // Story script 0: the window, two messages, then the choice; each branch
  // has its own script, flag and messages.
  void StartStory(const ChoiceKind& kind) {
    options_ = kind.options;
    game.wide = kind.wide;
    game.title = kit::UniqueTitle("save-choice");
    game.systemScripts = {"%LoadAdvScript(0);"};
    // An entry's place in this list is its script number. The choice comes last in script 0, so
    // whatever follows it runs from one of the two branch scripts.
    game.storyScripts = {
        "%SetMode(0);%SetBackGround(3,0);%SetBuffer(1);%SetWindow(0,10,0);"
        "%SetNameWindow(2,0);%SetMessage(255,255,255,0,0,\"丘の上\");%MoveAll(1,0);"
        "%SetNameWindow(1,0);%SetMessage(200,255,255,0,0,\"どちらへ行こう\");%MoveAll(1,0);" +
            std::string(kind.command) + Options(kind.options),
        "%SetFlag(11);%SetMessage(255,240,200,0,0,\"右へ進んだ\");%MoveAll(1,0);"
        "%SetMessage(255,240,200,0,0,\"右の先\");%MoveAll(1,0);%Game_END(0);",
        "%SetFlag(12);%SetMessage(200,240,255,0,0,\"左へ進んだ\");%MoveAll(1,0);"
        "%SetMessage(200,240,255,0,0,\"左の先\");%MoveAll(1,0);%Game_END(0);"};
    AddPictures();
    // The click, hover and opening sounds of the choices.
    std::vector<kit::OggSound> effects;
    for (int e = 0; e < 16; ++e)
      effects.push_back(kit::MakeOggSound(kit::SineTone(440.0, 0.05, 441, 1), 1));
    game.files.push_back({"data04.pkd", kit::BuildOggSoundArchive(effects)});
    ASSERT_TRUE(Start().running);
    UserSettings.FontRank = 0;  // every message shown whole at once
  }

  // Set by StartStory and used by InTheChoice to know which mode to expect: 2 options give
  // ModeChoice2 itself, 4 the mode two after it.
  int options_ = 2;

  // Tests the condition before each turn, so one that already holds returns without a turn; a
  // caller has to leave the old state first. It gives up after the limit or when a turn reports
  // false, and the result is the condition's last value.
  bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i)
      if (!Turns(1)) break;
    return done();
  }
  static std::string Where() {
    return "mode " + std::to_string(GameMode) + " wait " + std::to_string(WaitLayer) +
           " clicks " + std::to_string(ClickWaitCount) + " running " +
           std::to_string(ScriptRunning) + " script " + std::to_string(CurrentScriptNumber) +
           " command " + std::to_string(CommandCounter);
  }
  // Needs all four at once. During a fade or a load WaitLayer is not 0, so a wait begun right
  // after QuickLoad cannot end on the message that was up before it.
  static bool WaitingForAClick() {
    return GameMode == ModeText && ClickWaitCount > 0 && ScriptRunning == 0 && WaitLayer == 0;
  }
  // The choice of `options_` options from the text mode, set up and waiting.
  bool InTheChoice() const { return GameMode == ModeChoice2 + options_ - 2 && WaitLayer == 0; }

  void NextMessage() {
    ClickAt(kNowhereX, kNowhereY);
    ASSERT_TRUE(RunUntil(WaitingForAClick)) << Where();
  }
  // Option k (from 1) of the choice on the screen.
  void Pick(const ChoiceKind& kind, int k) {
    ASSERT_TRUE(InTheChoice()) << Where();
    // Text options are hit by row: option 2 lies at 504 + 32 = 536 on the wide screen and at 400 +
    // 24 = 424 on the narrow one.
    const int row = kind.wide ? 504 + 32 * (k - 1) : 400 + 24 * (k - 1);
    // A button's place is read from the live menu object, 24 pixels below its top edge. After a
    // load this also needs the restored buttons to be where clicks are tested.
    const int y = kind.buttons ? MenuObject[k - 1].y + 24 : row;
    ClickAt(400, y);
  }
  // Returns with the fade only begun; the caller has to run turns until the restored state is
  // reached.
  void QuickLoad() {
    ClickAt(kQuickLoadX, kQuickLoadY);
    ASSERT_EQ(GameMode, ModeConfirm);
    ClickAt(kYesX, kYesY);
    ASSERT_EQ(WaitLayer, WaitQuickLoadFade);
  }
  // The slot load as the load screen starts it once its question is
  // answered: the scene put away, the cover fading in over the screen, the
  // file read when it is black.
  void SlotLoad(int32_t file) {
    {
      // The lock covers the whole change of layers, pictures and mode, so drawing under the same
      // lock cannot see it half done. The scope ends before the engine takes its next turn.
      RenderLockGuard lock(RenderLock);
      for (int index : {LayerMessageWindow, LayerMessageText, LayerNameWindow})
        LayerTable[index].state = 0;
      LayerTable[LayerBackground].state = LayerStateShown;
      std::fill(std::begin(JpegBackgroundState), std::end(JpegBackgroundState), uint8_t{0});
      TempMovieState = {};
      FakeSavePoint = {};
      GameMode = ModeLoading;
      // A value other than 0 keeps both InTheChoice and WaitingForAClick false until the load has
      // ended.
      WaitLayer = 10;
      ScriptRunning = 0;
      PendingLoadFile = file;
      ClickWaitCount = 0;
      LayerTable[LayerSecondBackground].state = 0;
      ReturnEntry = 0;
      // The order counts: the message layers are off before the scene is captured, and the
      // character layers go off only after it, so the capture still has them.
      CaptureSceneAsBackground();
      LayerTable[LayerCharacterA].state = 0;
      LayerTable[LayerCharacterB].state = 0;
      std::fill(TransitionPicture.begin(), TransitionPicture.end(), 0);
      std::fill(TransitionMask.begin(), TransitionMask.end(), 0);
      // The cover starts at alpha 0 and is timed from TransitionStart, which is set last, once the
      // rest of the scene is ready.
      LayerRecord& cover = LayerTable[LayerScreenFade];
      cover.state = LayerStateLoadFade;
      cover.alpha = 0;
      cover.imageId = 0;
      cover.speed = 2000;
      TransitionStart = Os().NowMs();
    }
    ASSERT_TRUE(Turns(1));
  }

  // The quick-save notice fades with the composed frames; it is gone before
  // a screen is compared.
  void LetTheNoticeFade() {
    // Only frames are composed here and no turns are taken, so the wait does not move the story
    // on. The limit keeps a notice that never fades from hanging the test.
    for (int i = 0; i < 100 && LayerTable[26].state != 0; ++i) Render();
    ASSERT_EQ(LayerTable[26].state, 0);
  }

  void ExpectBranch(int32_t flag, int32_t script, const char* text) {
    EXPECT_EQ(CurrentScriptNumber, script);
    EXPECT_EQ(HistoryPosition, 0) << "the window shows the branch's message";
    EXPECT_EQ(GameFlags[flag], 1);
    // For the second branch this is the check on the load: flag 11 may have been set before it and
    // must be 0 again.
    EXPECT_EQ(GameFlags[flag == kFirstBranchFlag ? kSecondBranchFlag : kFirstBranchFlag], 0);
    EXPECT_EQ(std::string(MessageHistory.records[0].text), kit::ToCp932(text));
  }
};

// ---- a quick save at the message before the choice ----

enum class LoadFrom { Branch, Choice };

struct BeforeChoiceCase {
  ChoiceKind kind;
  LoadFrom from;
};

class QuickSaveBeforeChoiceTest : public SaveChoiceEngine,
                                  public ::testing::WithParamInterface<BeforeChoiceCase> {};

TEST_P(QuickSaveBeforeChoiceTest, BothBranchesRunFromOneQuickSave) {
  const BeforeChoiceCase& c = GetParam();
  StartStory(c.kind);
  ASSERT_TRUE(RunUntil(WaitingForAClick)) << Where();
  NextMessage();  // at the message before the choice
  // Copied before the pointer goes to the save button and before the notice appears, so it shows
  // the message alone.
  const std::vector<uint8_t> savedScreen = Screen();
  const size_t savedPointer = ScriptPointer;
  const int32_t savedCounter = CommandCounter;
  ClickAt(kQuickSaveX, kQuickSaveY);
  ASSERT_EQ(fs::file_size(folder.File("data/save99.pkd")), kShortSaveBytes);
  ASSERT_EQ(UserSettings.QuickSaveExists, 1);
  ASSERT_EQ(ClickWaitCount, 1) << "the button does not answer the wait";
  LetTheNoticeFade();

  ClickAt(kNowhereX, kNowhereY);
  ASSERT_TRUE(RunUntil([this] { return InTheChoice(); })) << Where();
  // Loading from the branch puts a set flag and another script in the load's way; loading from the
  // choice puts the choice's own mode and layers there.
  if (c.from == LoadFrom::Branch) {
    Pick(c.kind, 1);
    ASSERT_TRUE(RunUntil(WaitingForAClick)) << Where();
    ExpectBranch(kFirstBranchFlag, kFirstBranchScript, "右へ進んだ");
    NextMessage();
  }

  QuickLoad();
  ASSERT_TRUE(RunUntil(WaitingForAClick)) << Where();
  EXPECT_EQ(CurrentScriptNumber, kChoiceScript);
  EXPECT_EQ(ScriptPointer, savedPointer);
  EXPECT_EQ(CommandCounter, savedCounter);
  EXPECT_EQ(GameFlags[kFirstBranchFlag], 0) << "the flags of the save";
  EXPECT_EQ(DifferenceFrom(savedScreen), "");

  ClickAt(kNowhereX, kNowhereY);
  ASSERT_TRUE(RunUntil([this] { return InTheChoice(); })) << Where();
  Pick(c.kind, 2);
  ASSERT_TRUE(RunUntil(WaitingForAClick)) << Where();
  ExpectBranch(kSecondBranchFlag, kSecondBranchScript, "左へ進んだ");
  NextMessage();
  EXPECT_EQ(std::string(MessageHistory.records[0].text), kit::ToCp932("左の先"));
  EXPECT_EQ(ReadTextAt(kSecondBranchScript, 0), 1);
  // Read marks are not part of what a load takes back. The first branch's text counts as read
  // where that branch was run, and stays unread where the load came straight from the choice.
  EXPECT_EQ(ReadTextAt(kFirstBranchScript, 0), c.from == LoadFrom::Branch ? 1 : 0)
      << "what was read stays read across the load";
  EXPECT_TRUE(platform.boxes.empty());
}

// The kinds differ in the command, in how options are hit and in how many there are; SetSelectEx
// is tried with each first argument from 0 to 4.
constexpr ChoiceKind kText{"Text", "%SetSelect(", false};
constexpr ChoiceKind kButtons{"Buttons", "%SetSelectEx(0,", true};
constexpr ChoiceKind kSpread{"Spread", "%SetSelectEx(1,", true};
constexpr ChoiceKind kUnroll{"Unroll", "%SetSelectEx(2,", true};
constexpr ChoiceKind kDrop{"Drop", "%SetSelectEx(3,", true};
constexpr ChoiceKind kWipe{"Wipe", "%SetSelectEx(4,", true};
constexpr ChoiceKind kFourLines{"FourLines", "%SetSelect(", false, 4};
constexpr ChoiceKind kFourButtons{"FourButtons", "%SetSelectEx(1,", true, 4};
// The one kind on the narrow screen, where Pick uses the rows from 400 on.
constexpr ChoiceKind kNarrowLines{"NarrowLines", "%SetSelect(", false, 2, false};

INSTANTIATE_TEST_SUITE_P(
    Kinds, QuickSaveBeforeChoiceTest,
    ::testing::Values(BeforeChoiceCase{kText, LoadFrom::Branch},
                      BeforeChoiceCase{kButtons, LoadFrom::Branch},
                      BeforeChoiceCase{kUnroll, LoadFrom::Branch},
                      BeforeChoiceCase{kText, LoadFrom::Choice},
                      BeforeChoiceCase{kSpread, LoadFrom::Choice}),
    [](const auto& info) {
      return std::string(info.param.kind.name) +
             (info.param.from == LoadFrom::Branch ? "LoadedFromTheBranch" : "LoadedFromTheChoice");
    });

// ---- a save taken in the choice ----

enum class SaveBy { Slot, Quick };

struct InChoiceCase {
  ChoiceKind kind;
  SaveBy by;
};

class SaveInChoiceTest : public SaveChoiceEngine,
                         public ::testing::WithParamInterface<InChoiceCase> {
 protected:
  // A copy of a menu object's place and source, with a member-wise comparison, so that whole lists
  // can be compared before and after the load.
  struct Button {
    int32_t x, y, w, h, srcX, srcY;
    bool operator==(const Button&) const = default;
  };
  static std::vector<Button> Buttons() {
    std::vector<Button> buttons;
    for (int k = 0; k < 2; ++k) {
      const MenuObjectRecord& o = MenuObject[k];
      buttons.push_back({o.x, o.y, o.w, o.h, o.srcX, o.srcY});
    }
    return buttons;
  }
};

TEST_P(SaveInChoiceTest, LoadsBackIntoTheSameChoice) {
  const InChoiceCase& c = GetParam();
  StartStory(c.kind);
  ASSERT_TRUE(RunUntil(WaitingForAClick)) << Where();
  NextMessage();
  ClickAt(kNowhereX, kNowhereY);
  ASSERT_TRUE(RunUntil([this] { return InTheChoice(); })) << Where();
  // Mode, buttons and selection state are copied before the save, so they also show that saving
  // did not disturb the choice.
  const int32_t choiceMode = GameMode;
  const std::vector<Button> buttons = Buttons();
  const int32_t selection = LayerTable[LayerSelection].state;
  if (c.by == SaveBy::Slot) {
    // As the save screen writes it: in the mode it was opened from.
    ASSERT_TRUE(WriteSlotSave(kSlot));
  } else {
    ClickAt(kQuickSaveX, kQuickSaveY);
    ASSERT_EQ(UserSettings.QuickSaveExists, 1);
    ASSERT_EQ(GameMode, choiceMode) << "the button picks no option";
    LetTheNoticeFade();
  }
  // Taken after the quick save's notice is gone, since the loaded screen will not show it.
  const std::vector<uint8_t> savedScreen = Screen();

  Pick(c.kind, 1);
  ASSERT_TRUE(RunUntil(WaitingForAClick)) << Where();
  ExpectBranch(kFirstBranchFlag, kFirstBranchScript, "右へ進んだ");

  // The slot load is started by hand and the quick load by its button; both then end in the same
  // wait for the choice.
  if (c.by == SaveBy::Slot) SlotLoad(kSlot);
  else QuickLoad();
  ASSERT_TRUE(RunUntil([this] { return InTheChoice(); })) << Where();
  EXPECT_EQ(GameMode, choiceMode);
  EXPECT_EQ(CurrentScriptNumber, kChoiceScript);
  EXPECT_EQ(LayerTable[LayerSelection].state, selection);
  EXPECT_EQ(Buttons(), buttons);
  EXPECT_EQ(DifferenceFrom(savedScreen), "");

  // Picking the other option shows that the restored choice can be used and is not just drawn, and
  // that flag 11 from the first pick is gone.
  Pick(c.kind, 2);
  ASSERT_TRUE(RunUntil(WaitingForAClick)) << Where();
  ExpectBranch(kSecondBranchFlag, kSecondBranchScript, "左へ進んだ");
  EXPECT_TRUE(platform.boxes.empty());
}

// A slot save is tried with all nine kinds, a quick save with one text choice and one button
// choice.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveInChoiceTest,
    ::testing::Values(InChoiceCase{kText, SaveBy::Slot}, InChoiceCase{kButtons, SaveBy::Slot},
                      InChoiceCase{kSpread, SaveBy::Slot}, InChoiceCase{kUnroll, SaveBy::Slot},
                      InChoiceCase{kDrop, SaveBy::Slot}, InChoiceCase{kWipe, SaveBy::Slot},
                      InChoiceCase{kFourLines, SaveBy::Slot},
                      InChoiceCase{kFourButtons, SaveBy::Slot}, InChoiceCase{kNarrowLines, SaveBy::Slot},
                      InChoiceCase{kText, SaveBy::Quick},
                      InChoiceCase{kButtons, SaveBy::Quick}),
    [](const auto& info) {
      return std::string(info.param.kind.name) +
             (info.param.by == SaveBy::Slot ? "SlotSave" : "QuickSave");
    });

}  // namespace
}  // namespace tsumugi::test
