// The window taken down on the running engine: EraseWindow and
// EraseMessageWindow at once, in skip mode and fading (the records each
// leaves and what the end of the fade clears); ChangeWindow moving the
// defined window and swapping its picture; SetWindowColor's three colour
// copies and the tinted window body; the window option set of
// SetWindowOption through a save and its removal by EraseWindowOption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/picture.h"
#include "script/commands_window.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/settings.h"
#include "state/window_layout.h"
#include "system/save_files.h"
#include "system/user_settings.h"
#include "window_engine_fixture.h"

namespace tsumugi::test {
namespace {

// Takes message windows down, moves them and recolours them on a live engine, and compares the
// global layer, layout and menu records, and at times rendered pixels, with fixed values. A script
// brings the window up and stops at a click wait; the test then sets the records it cares about
// and mostly calls the command itself, so that the state is read before another turn can alter it.
// The fade tests instead leave the command in the script and release the wait by hand. Pixel
// checks start from a black frame and repeat the blend arithmetic, so they ask for exact colours.
constexpr int kStrip = 16;
constexpr int kKind20Piece = 18;
constexpr int kQuickButtons = 25;
constexpr int kQuickSaveMark = 26;

enum class Erase { Window, MessageWindow };

// One row of the table: the state before the command, the arguments and the records expected
// straight after it, before any turn has run. For a window that is not shown, only the result and
// the window state are used from the expectations, since the test returns early.
struct EraseCase {
  const char* name;
  Erase command;
  bool shown;        // the window is up before the command
  int32_t speed;
  bool skip;
  bool effectsOff;   // EffectFlag set
  StepResult result;
  int32_t windowState;
  bool nameAndTextGo;
  bool piecesGo;     // records 18 and 26
  bool modeFlagOff;
  bool layoutCleared;
  int32_t waitLayer;
  int32_t fadeSpeed;  // in the window's record (EraseWindow) or aux record 1
};

// Also serves two tests that are not driven by the table; those must not call GetParam, as they
// have no parameter.
class EraseTest : public WindowEngineTest, public ::testing::WithParamInterface<EraseCase> {
 protected:
  // A kind-3 window (with its ModeFlagButton) with its name, its text and
  // every piece up.
  void ShowEverything() {
    StartWith("%SetMode(0);%SetWindow(0,3,0);");
    RunToTheClickWait();
    // The name and the text are raised by hand, with full alpha, so that a command that takes them
    // down leaves a visible change.
    for (int index : {LayerNameWindow, LayerMessageText}) {
      LayerTable[index].state = LayerStateShown;
      LayerTable[index].alpha = 255;
    }
    for (int index : {kQuickButtons, kKind20Piece, kQuickSaveMark}) LayerTable[index].state = LayerStateShown;
    AuxLayerTable[AuxWindowGeometry].state = LayerStateShown;
    // Any value other than 0 would do: it lets the test see whether the command resets the field.
    AuxLayerTable[AuxWindowGeometry].imageId = 4;
    FontPosition.set = 1;
    // Without these checks a window that never enabled them would make the later tests for 0 pass
    // for nothing.
    ASSERT_EQ(ModeFlagButton.enabled, 1);
    ASSERT_EQ(WindowLayoutTable[LayoutSkip].enabled, 1);
  }
  static StepResult Run(Erase command, int32_t speed) {
    return command == Erase::Window ? CommandEraseWindow(Args({speed}))
                                    : CommandEraseMessageWindow(Args({speed}));
  }
};

TEST_P(EraseTest, LeavesTheRecordsOfItsPath) {
  const EraseCase& c = GetParam();
  ShowEverything();
  // Only the window's own state is dropped, the rest stays up, so the early return can show that
  // the command touched nothing else.
  if (!c.shown) LayerTable[LayerMessageWindow].state = 0;
  SkipMode = c.skip ? 1 : 0;
  UserSettings.EffectFlag = c.effectsOff ? 1 : 0;
  // Moving the clock on keeps an older TransitionStart from passing as the one this command has to
  // write.
  platform.clock += 1000;
  const uint32_t now = platform.NowMs();
  EXPECT_EQ(Run(c.command, c.speed), c.result);

  const LayerRecord& window = LayerTable[LayerMessageWindow];
  EXPECT_EQ(window.state, c.windowState);
  // The strip, the layout, the font position and the geometry's picture must all keep what
  // ShowEverything gave them.
  if (!c.shown) {
    EXPECT_EQ(LayerTable[kStrip].state, LayerStateShown) << "nothing changes";
    EXPECT_EQ(WindowLayoutTable[LayoutSkip].enabled, 1);
    EXPECT_EQ(FontPosition.set, 1);
    EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].imageId, 4);
    return;
  }
  EXPECT_EQ(LayerTable[kStrip].state, 0);
  EXPECT_EQ(LayerTable[kQuickButtons].state, 0);
  // Compared as two truths, so a row that expects the piece to stay fails if it goes, just as the
  // other way round.
  EXPECT_EQ(LayerTable[kKind20Piece].state == 0, c.piecesGo);
  EXPECT_EQ(LayerTable[kQuickSaveMark].state == 0, c.piecesGo);
  EXPECT_EQ(ModeFlagButton.enabled == 0, c.modeFlagOff);
  EXPECT_EQ(WindowLayoutTable[LayoutSkip].enabled == 0, c.layoutCleared);
  EXPECT_EQ(FontPosition.set, 0);
  EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].imageId, 0);
  for (int index : {LayerNameWindow, LayerMessageText})
    EXPECT_EQ(LayerTable[index].state == 0, c.nameAndTextGo) << index;
  EXPECT_EQ(WaitLayer, c.waitLayer);
  // StepStop tells a fade from an immediate erase. In a fade the geometry record has to survive
  // the command, because the window is still being drawn; it is cleared when the fade ends.
  if (c.result == StepStop) {
    // A fade: the window record stays for the stepper to end.
    EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].state, LayerStateShown);
    EXPECT_EQ(ScriptRunning, 0);
    EXPECT_EQ(TransitionStart, now);
    // EraseWindow fades the window layer alone and keeps the rate there; EraseMessageWindow fades
    // a group and keeps it in an aux record.
    const int32_t speed = c.command == Erase::Window ? window.speed
                                                     : AuxLayerTable[AuxWindowGroupFade].speed;
    EXPECT_EQ(speed, c.fadeSpeed);
  } else {
    EXPECT_EQ(window.alpha, 0);
    EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].state, 0);
    if (c.command == Erase::MessageWindow) {
      EXPECT_EQ(LayerTable[LayerNameWindow].alpha, 0);
    }
  }
}

// The rows show where the two commands differ. Speed 3 in skip mode is still a fade for
// EraseWindow but an immediate erase for EraseMessageWindow. The latter drops records 18 and 26
// only when it fades, while EraseWindow drops them on both paths. An immediate erase clears the
// layout at once; a fade leaves it for later. The names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Paths, EraseTest,
    ::testing::Values(
        EraseCase{"WindowNotShown", Erase::Window, false, 0, false, false, StepContinue, 0, false,
                  false, false, false, 0, 0},
        EraseCase{"WindowAtOnce", Erase::Window, true, 0, false, false, StepContinue, 0, false, true,
                  true, true, 0, 0},
        // Skipping does not hurry EraseWindow.
        EraseCase{"WindowFadeWhileSkipping", Erase::Window, true, 3, true, false, StepStop,
                  LayerStateFadeOut, false, true, false, false, LayerMessageWindow, 4500},
        EraseCase{"WindowFade", Erase::Window, true, 7, false, false, StepStop, LayerStateFadeOut,
                  false, true, false, false, LayerMessageWindow, 6200},
        EraseCase{"MessageWindowNotShown", Erase::MessageWindow, false, 2, false, false, StepContinue,
                  0, false, false, false, false, 0, 0},
        // The name window and the text go with it; the kind-20 piece, the
        // quick-save mark and the ModeFlagButton are left.
        EraseCase{"MessageWindowAtOnce", Erase::MessageWindow, true, 0, false, false, StepContinue, 0,
                  true, false, false, true, 0, 0},
        EraseCase{"MessageWindowWhileSkipping", Erase::MessageWindow, true, 3, true, false,
                  StepContinue, 0, true, false, false, true, 0, 0},
        EraseCase{"MessageWindowWithEffectsOff", Erase::MessageWindow, true, 1, false, true,
                  StepContinue, 0, true, false, false, true, 0, 0},
        EraseCase{"MessageWindowFade", Erase::MessageWindow, true, 1, false, false, StepStop,
                  LayerStateFadeOut, false, true, false, false, WaitWindowGroupFade, 1593}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EraseTest, EraseWindowsFadeEndsWithTheLayoutClearedAndTheTextStaying) {
  // Two click waits are in play: this MoveAll, before the erase, and the one StartWith adds after
  // it.
  StartWith("%SetMode(0);%SetWindow(0,3,0);%MoveAll(1);%EraseWindow(1);");
  RunToTheClickWait();
  for (int index : {LayerNameWindow, LayerMessageText}) LayerTable[index].state = LayerStateShown;
  // Stands in for the player's click: with the count cleared and the script running again,
  // EraseWindow is the next command.
  ClickWaitCount = 0;
  ScriptRunning = 1;
  // Seeing the fade state first proves that the erase was not immediate; the second click wait is
  // then reached only once the fade is over.
  ASSERT_TRUE(RunUntil([] { return LayerTable[LayerMessageWindow].state == LayerStateFadeOut; }));
  RunToTheClickWait();
  EXPECT_EQ(LayerTable[LayerMessageWindow].state, 0);
  EXPECT_EQ(LayerTable[LayerMessageWindow].alpha, 0);
  EXPECT_EQ(WindowLayoutTable[LayoutSkip].enabled, 0);
  EXPECT_EQ(ModeFlagButton.enabled, 0);
  EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].state, 0);
  // EraseWindow fades just the window, so the name and the text keep their state even after the
  // end.
  EXPECT_EQ(LayerTable[LayerNameWindow].state, LayerStateShown);
  EXPECT_EQ(LayerTable[LayerMessageText].state, LayerStateShown);
}

TEST_F(EraseTest, EraseMessageWindowsFadeTakesTheNameAndTextAlong) {
  StartWith("%SetMode(0);%SetWindow(0,3,0);%MoveAll(1);%EraseMessageWindow(1);");
  RunToTheClickWait();
  for (int index : {LayerNameWindow, LayerMessageText}) {
    LayerTable[index].state = LayerStateShown;
    // Starting from full alpha makes the zero expected after the fade a real change.
    LayerTable[index].alpha = 255;
  }
  ClickWaitCount = 0;
  ScriptRunning = 1;
  ASSERT_TRUE(RunUntil([] { return LayerTable[LayerMessageWindow].state == LayerStateFadeOut; }));
  RunToTheClickWait();
  for (int index : {LayerMessageWindow, LayerNameWindow, LayerMessageText}) {
    EXPECT_EQ(LayerTable[index].state, 0) << index;
    EXPECT_EQ(LayerTable[index].alpha, 0) << index;
  }
  // The command itself leaves this button enabled on the fade path, as the table above shows; it
  // goes off when the fade ends.
  EXPECT_EQ(ModeFlagButton.enabled, 0);
  EXPECT_EQ(LayerTable[kStrip].state, 0);
}

// ---- ChangeWindow ----

constexpr kit::Bgr kBackground{20, 30, 40};
// The two window colours and the background differ in every channel, so a wrong picture cannot
// match by chance.
constexpr kit::Bgr kFirstWindow{40, 160, 220};
constexpr kit::Bgr kSecondWindow{220, 60, 10};

class ChangeWindowTest : public WindowEngineTest {
 protected:
  ChangeWindowTest() {
    game.backgrounds = {kit::Picture(800, 600, kBackground)};
    game.sprites = {kit::Picture(800, 600, {}, 0), kit::Picture(800, 600, kFirstWindow),
                    kit::Picture(800, 600, kSecondWindow)};
    // Source row 441 is stored as 440, and the window starts out on the bottom 160 rows of the
    // screen.
    game.definitions = {"%SetWindowPos(0,440,800,160,0,441,0,0);$"};
  }
  // The point in a frame composed over a black one (a blend at 255 keeps a
  // trace of what was under it).
  kit::Bgr Shown(int x, int y) {
    std::fill(FrameBuffer.begin(), FrameBuffer.end(), 0);
    Render();
    const uint32_t p = platform.frames.back().at(x, y);
    return {static_cast<uint8_t>(p & 0xff), static_cast<uint8_t>((p >> 8) & 0xff),
            static_cast<uint8_t>((p >> 16) & 0xff)};
  }
};

// d + floor((s - d) x alpha / 256), channel by channel.
uint8_t Over(int d, int s, int alpha) {
  // Division in C++ rounds towards zero, so the negative branch adds 255 first to round down. From
  // 20 to 10 at 255, t is -2550 and the step is -10, giving 10; plain division would give -9 and
  // so 11.
  const int t = (s - d) * alpha;
  return static_cast<uint8_t>(d + (t >= 0 ? t / 256 : -((-t + 255) / 256)));
}
// Over black at 255, the background {20, 30, 40} comes out as {19, 29, 39}, which is why the tests
// compare with kShownBackground and not with kBackground.
kit::Bgr Over(kit::Bgr d, kit::Bgr s, int alpha) {
  return {Over(d.b, s.b, alpha), Over(d.g, s.g, alpha), Over(d.r, s.r, alpha)};
}
// The background drawn over the black frame.
const kit::Bgr kShownBackground = Over(kit::Bgr{}, kBackground, 255);

void ExpectColour(kit::Bgr got, kit::Bgr want) {
  EXPECT_EQ(got.b, want.b);
  EXPECT_EQ(got.g, want.g);
  EXPECT_EQ(got.r, want.r);
}
// An opaque picture drawn through its mask at full strength over the shown
// background: the mask stage, then the alpha stage.
void ExpectDrawn(kit::Bgr got, kit::Bgr picture) {
  // Two blends lose a little twice: the first window's blue of 40 over 19 becomes 39 after the
  // mask stage and 38 after the alpha stage.
  const kit::Bgr masked = Over(kShownBackground, picture, 255);
  ExpectColour(got, Over(kShownBackground, masked, 255));
}

TEST_F(ChangeWindowTest, WithoutADefinedWindowNothingChanges) {
  StartWith("%SetMode(0);%SetBackGround(0,0);%SetWindow(0,1,0);");
  RunToTheClickWait();
  // A copy, not a reference, since it has to hold the record as it was before the command.
  const LayoutRecord before = WindowLayoutTable[LayoutWindow];
  EXPECT_EQ(CommandChangeWindow(Args({2, 100, 300, 200, 50, 0, 301})), StepContinue);
  EXPECT_EQ(std::memcmp(&WindowLayoutTable[LayoutWindow], &before, sizeof before), 0);
  EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].state, 0);
  EXPECT_EQ(AuxLayerTable[AuxWindowGeometry].x, 0);
}

// The second value is what the geometry record's speed field must hold afterwards, which is the
// number of the picture in force: 1 when the command passes 0, otherwise the new one.
struct ChangeCase {
  const char* name;
  int32_t picture;  // ChangeWindow's i0
  int32_t geometrySpeed;
  kit::Bgr body;
};

class ChangeWindowCaseTest : public ChangeWindowTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeWindowCaseTest, MovesTheWindowAndSwapsItsPicture) {
  const ChangeCase& c = GetParam();
  StartWith("%SetMode(0);%SetBackGround(0,0);%SetWindowEx(1,0,0);");
  RunToTheClickWait();
  // Confirms the old place and picture first, so the later checks are known to see a change.
  ExpectDrawn(Shown(400, 500), kFirstWindow);
  // The source row again goes in as 301 and is stored as 300, in both the layout and the geometry
  // record.
  EXPECT_EQ(CommandChangeWindow(Args({c.picture, 100, 300, 200, 50, 0, 301})), StepStop);
  const LayoutRecord& body = WindowLayoutTable[LayoutWindow];
  EXPECT_EQ(std::vector<int32_t>({body.x, body.y, body.width, body.height, body.srcX, body.srcY,
                                  body.enabled}),
            std::vector<int32_t>({100, 300, 200, 50, 0, 300, 1}));
  const LayerRecord& geometry = AuxLayerTable[AuxWindowGeometry];
  EXPECT_EQ(std::vector<int32_t>({geometry.x, geometry.y, geometry.width, geometry.height,
                                  geometry.srcX, geometry.srcY, geometry.state, geometry.speed}),
            std::vector<int32_t>({100, 300, 200, 50, 0, 300, LayerStateShown, c.geometrySpeed}));
  // The body is drawn at its new place only, from the picture in force.
  ExpectDrawn(Shown(150, 320), c.body);
  // The window now covers columns 100 to 299 and rows 300 to 349, so this is its last pixel; the
  // points at 99, 300 and 350 below lie just outside it.
  ExpectDrawn(Shown(299, 349), c.body);
  ExpectColour(Shown(400, 500), kShownBackground);
  ExpectColour(Shown(99, 320), kShownBackground);
  ExpectColour(Shown(300, 320), kShownBackground);
  ExpectColour(Shown(150, 350), kShownBackground);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ChangeWindowCaseTest,
                         ::testing::Values(ChangeCase{"KeepsItsPicture", 0, 1, kFirstWindow},
                                           ChangeCase{"TakesANewPicture", 2, 2, kSecondWindow}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- SetWindowColor ----

struct ColourCase {
  // The name of the case, then the player's colour before the command and the one expected after
  // it.
  const char* name;
  WindowColorRecord user;  // before
  WindowColorRecord wantUser;
};

constexpr WindowColorRecord kScriptColour{200, 100, 50, 128};

class WindowColourTest : public WindowEngineTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(WindowColourTest, TheDefaultCopyAlwaysTakesItTheUserCopyOnlyWhenUnset) {
  const ColourCase& c = GetParam();
  StartWith("");
  RunToTheClickWait();
  // The active copy starts equal to the user's, so after the command both are held against the
  // same expected value.
  UserWindowColor = c.user;
  ActiveWindowColor = c.user;
  EXPECT_EQ(CommandSetWindowColor(Args({kScriptColour.r, kScriptColour.g, kScriptColour.b,
                                        kScriptColour.a})),
            StepContinue);
  EXPECT_EQ(DefaultWindowColor, kScriptColour);
  EXPECT_EQ(UserWindowColor, c.wantUser);
  EXPECT_EQ(ActiveWindowColor, c.wantUser);
}

// An all-zero user record counts as unset and takes the script's colour. With {10, 20, 30, 200}
// only the default copy changes, so a player's choice outlives the script.
INSTANTIATE_TEST_SUITE_P(
    Copies, WindowColourTest,
    ::testing::Values(ColourCase{"FirstRun", {0, 0, 0, 0}, kScriptColour},
                      ColourCase{"SameColour", kScriptColour, kScriptColour},
                      ColourCase{"PlayersOwnColourStays", {10, 20, 30, 200}, {10, 20, 30, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowColourTest, TheBuiltInWindowIsTintedWithTheColourAtItsAlpha) {
  game.backgrounds = {kit::Picture(800, 600, kBackground)};
  // The sheet's own colour {1, 2, 3} is far from the tint, so a body drawn without the tint would
  // not match.
  game.sprites = {kit::Picture(800, 600, {}, 0), kit::Picture(800, 600, {1, 2, 3})};
  StartWith("%SetMode(0);%SetBackGround(0,0);%SetBuffer(1);%SetWindowColor(200,100,50,128);"
            "%SetWindow(0,1,0);");
  RunToTheClickWait();
  std::fill(FrameBuffer.begin(), FrameBuffer.end(), 0);
  Render();
  const uint32_t body = platform.frames.back().at(400, 590);
  // The window's bottom rows of the sheet, painted with the colour, at the
  // colour's alpha over the background.
  const kit::Bgr want = Over(kShownBackground, kit::Bgr{50, 100, 200}, 128);
  // The script gives red, green, blue, so 200, 100, 50 turns into {50, 100, 200} here. At alpha
  // 128 over {19, 29, 39} this makes blue 34, green 64 and red 119.
  EXPECT_EQ(body & 0xff, want.b) << "blue";
  EXPECT_EQ((body >> 8) & 0xff, want.g) << "green";
  EXPECT_EQ((body >> 16) & 0xff, want.r) << "red";
  const uint32_t above = platform.frames.back().at(400, 100);
  EXPECT_EQ(above & 0xff, kShownBackground.b) << "the background above the window";
}

// ---- SetWindowOption and EraseWindowOption ----

class WindowOptionTest : public WindowEngineTest {
 protected:
  WindowOptionTest() {
    // SetWindowOption(2) picks the third entry; the first two hold only the end mark and keep it
    // at that index.
    game.definitions = {"$", "$", "%SetObject(10,20,30,40,50,60,3);$"};
  }
};

TEST_F(WindowOptionTest, TheOptionSetIsBuiltKeptThroughASaveAndRemoved) {
  StartWith("%SetMode(0);%SetWindow(0,1,0);");
  RunToTheClickWait();
  // Leftovers are planted in slots the definition does not fill, so they can vanish only if the
  // tables are cleared before it is read.
  MenuObject[5].kind = MenuObjectPicture;
  MenuObject[5].x = 77;
  MenuSlot[2].kind = 1;
  EXPECT_EQ(CommandSetWindowOption(Args({2})), StepContinue);
  EXPECT_EQ(MenuObject[5].kind, 0) << "the tables are cleared first";
  EXPECT_EQ(MenuObject[5].x, 0);
  EXPECT_EQ(MenuSlot[2].kind, 0);
  // The last argument of SetObject, 3, is the object's index; the six before it are its place,
  // size and source.
  const MenuObjectRecord& o = MenuObject[3];
  EXPECT_EQ(std::vector<int32_t>({o.x, o.y, o.w, o.h, o.srcX, o.srcY, o.kind}),
            std::vector<int32_t>({10, 20, 30, 40, 50, 60, MenuObjectPicture}));
  EXPECT_EQ(LayerTable[LayerWindowOption].state, LayerStateShown);
  // The window layer's imageId remembers which option entry is in force.
  EXPECT_EQ(LayerTable[LayerMessageWindow].imageId, 2);

  // A saved game brings the set back with the window.
  ASSERT_TRUE(WriteShortSave(kQuickSaveFile));
  // Wiping the layer and the table after saving means that what is found below can have come only
  // from the read.
  LayerTable[LayerWindowOption].state = 0;
  std::memset(MenuObject, 0, sizeof MenuObject);
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(LayerTable[LayerWindowOption].state, LayerStateShown);
  EXPECT_EQ(LayerTable[LayerMessageWindow].state, LayerStateShown) << "the set's mark is not kept";
  EXPECT_EQ(MenuObject[3].srcY, 60);

  EXPECT_EQ(CommandEraseWindowOption(Args({})), StepContinue);
  EXPECT_EQ(LayerTable[LayerWindowOption].state, 0);
  EXPECT_EQ(MenuObject[3].x, 10) << "only the layer goes";
  ASSERT_TRUE(WriteShortSave(kQuickSaveFile));
  // Switched on by hand after the save, so that the read has to turn it off again: an erased set
  // must not return.
  LayerTable[LayerWindowOption].state = LayerStateShown;
  ASSERT_TRUE(ReadShortSave(kQuickSaveFile));
  EXPECT_EQ(LayerTable[LayerWindowOption].state, 0);
}

}  // namespace
}  // namespace tsumugi::test
