// SetWindow: the window with the built-in button layout and the strip of its
// kind, shown at once or fading in; a window already up is left as it is.
#include <gtest/gtest.h>

#include "commands_message_fixture.h"
#include "script/commands_window.h"

namespace tsumugi::test {
namespace {

constexpr int kStrip = 16;
constexpr int kQuickButtons = 25;

// One row of the table. A speed of 0 selects the shown-at-once checks in the test body, any other
// speed the fade checks.
struct WindowCase {
  const char* name;
  const char* what;
  int32_t mode;
  int32_t speed;
  int32_t kind;
  // 0 means no strip was built, and the test then expects record 16's state to be 0 as well.
  int32_t stripImage;    // record 16's imageId afterwards
  bool quickButtons;     // record 25 shown
  bool saveButtons;      // SAVE, LOAD, QSAVE and QLOAD enabled
  int32_t windowState;
  int32_t windowAlpha;
  // Rows with speed 0 leave this at 0, and the test does not compare it for them.
  int32_t fadeSpeed;     // the window record's speed (fades only)
};

class SetWindowTest : public MessageCommandTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SetWindowTest, ShowsTheWindowWithTheStripOfItsKind) {
  const WindowCase& c = GetParam();
  GameMode = c.mode;
  // Stale values, so that a command that wrote nothing would fail: no row expects image 3, alpha
  // 77 has to become 0, and the mode flag button has to go from 1 to 0.
  LayerTable[kStrip].alpha = 77;
  LayerTable[kStrip].imageId = 3;
  ModeFlagButton.enabled = 1;
  platform.clock = 2000000;
  // A fade returns StepContinue too; the script's stop shows in ScriptRunning and WaitLayer,
  // checked below.
  EXPECT_EQ(CommandSetWindow(Args({c.speed, c.kind, 40})), StepContinue) << c.what;
  const LayerRecord& window = LayerTable[LayerMessageWindow];
  EXPECT_EQ(window.state, c.windowState) << c.what;
  EXPECT_EQ(window.alpha, c.windowAlpha) << c.what;
  EXPECT_EQ(LayerTable[kStrip].imageId, c.stripImage) << c.what;
  EXPECT_EQ(LayerTable[kStrip].alpha, 0) << c.what;
  EXPECT_EQ(LayerTable[kStrip].state, c.stripImage != 0 ? LayerStateShown : 0) << c.what;
  EXPECT_EQ(LayerTable[kQuickButtons].state != 0, c.quickButtons) << c.what;
  for (int index : {LayoutSave, LayoutLoad, LayoutQuickSave, LayoutQuickLoad})
    EXPECT_EQ(WindowLayoutTable[index].enabled != 0, c.saveButtons) << c.what << " " << index;
  EXPECT_EQ(WindowLayoutTable[LayoutSkip].enabled, 1) << c.what << ": the built-in layout";
  EXPECT_EQ(ModeFlagButton.enabled, 0) << c.what;
  EXPECT_EQ(LayerTable[LayerClickIcon].height, 24) << c.what;
  if (c.speed == 0) {
    EXPECT_EQ(WaitLayer, 0) << c.what;
    EXPECT_EQ(ScriptRunning, 1) << c.what;
  } else {
    // The fade starts at the clock value set above, and the script stands still with the window as
    // the layer it waits for.
    EXPECT_EQ(window.speed, c.fadeSpeed) << c.what;
    EXPECT_EQ(TransitionStart, 2000000u) << c.what;
    EXPECT_EQ(WaitLayer, LayerMessageWindow) << c.what;
    EXPECT_EQ(ScriptRunning, 0) << c.what;
  }
}

// The first two rows differ only in the mode: kind 10 gives strip image 10 in ModeText but 11 in
// ModeTextFree, where the four save and load buttons are off. Kind 7 still shows the window at
// alpha 255, with no strip or quick buttons.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SetWindowTest,
    ::testing::Values(
        WindowCase{"QuickButtons", "quick buttons at once", ModeText, 0, 10, 10, true, true, 1, 255, 0},
        WindowCase{"FreeModeQuickButtons", "quick buttons in the free mode lose the save buttons", ModeTextFree, 0, 10,
                   11, true, false, 1, 255, 0},
        WindowCase{"FadeInKind2", "kind 2 fading in at speed 2", ModeText, 2, 2, 2, false, true, 2, 0, 2800},
        WindowCase{"FadeInKind20", "kind 20 fading in at speed 9", ModeText, 9, 20, 20, true, true, 2, 0, 6200},
        WindowCase{"UnknownKind", "an unknown kind builds no strip", ModeText, 0, 7, 0, false, true, 1, 255,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture: it runs once, and GetParam() must not be called in
// it.
TEST_F(SetWindowTest, AWindowAlreadyUpIsLeftAsItIs) {
  LayerRecord& window = LayerTable[LayerMessageWindow];
  window.state = LayerStateShown;
  // Neither 0 nor 255, the alphas the cases above end with, so a restarted fade or an instant show
  // would be noticed.
  window.alpha = 200;
  LayerTable[kStrip].imageId = 2;
  LayerTable[kStrip].state = LayerStateShown;
  EXPECT_EQ(CommandSetWindow(Args({3, 10, 0})), StepContinue);
  EXPECT_EQ(window.alpha, 200);
  EXPECT_EQ(LayerTable[kStrip].imageId, 2);
  EXPECT_EQ(LayerTable[kQuickButtons].state, 0);
  EXPECT_EQ(WindowLayoutTable[LayoutSkip].enabled, 0) << "no layout set";
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

}  // namespace
}  // namespace tsumugi::test
