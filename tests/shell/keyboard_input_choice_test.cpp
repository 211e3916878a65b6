// Up and Down over the options of a choice, Left and Right over the buttons
// of the confirmation box: where the pointer goes and which option the keys
// remember.
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "shell/keyboard_input.h"
#include "shell/keyboard_input_fixture.h"
#include "shell/pointer_input.h"
#include "state/choices.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/menus.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "system/confirm_box.h"
#include "system/confirm_box_open.h"

namespace tsumugi::test {
namespace {

// Each test holds an arrow key, polls the keyboard frame by frame and checks where the pointer
// lands and which option index is remembered. SetChoice puts the engine straight into a mode, with
// the options either as buttons, whose height follows MenuObject, or as text rows, whose height
// follows the screen width. Up and Down move ChoiceKeyIndex once per press, -1 meaning no option
// yet; Left and Right are repeated on each frame in the confirmation box.
class ChoiceKeysTest : public KeyboardInputTest {
 protected:
  void SetUp() override {
    KeyboardInputTest::SetUp();
    ClickWaitCount = 0;
    // Heights 60 apart make a wrong option show in y. The pointer goes 10 below the stored value:
    // option 1 stands at 160 and is expected at 170.
    for (int k = 0; k < 4; ++k) MenuObject[k].y = 100 + 60 * k;
    platform.cursorX = 1;
    platform.cursorY = 1;
  }
  // Sets the state without running a choice script. The mode decides how many options there are,
  // and the index is stored unchecked, so a case can start outside that range.
  void SetChoice(int32_t mode, bool buttons, int width, int32_t index) {
    GameMode = mode;
    LayerTable[LayerSelection].state = buttons ? LayerStateShown : 0;
    ScreenWidth = width;
    ChoiceKeyIndex = index;
  }
};

struct ChoiceCase {
  const char* name;
  int32_t mode;
  bool buttons;
  int width;
  int32_t from;
  int key;
  int32_t to;
  int x, y;
};

class ChoiceKeyTableTest : public ChoiceKeysTest,
                           public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChoiceKeyTableTest, MovesThePointerToTheOption) {
  const ChoiceCase& c = GetParam();
  SetChoice(c.mode, c.buttons, c.width, c.from);
  Hold({c.key});
  EXPECT_TRUE(PollKeyboard());
  EXPECT_EQ(ChoiceKeyIndex, c.to);
  EXPECT_EQ(platform.cursorX, c.x);
  EXPECT_EQ(platform.cursorY, c.y);
  EXPECT_EQ(MousePosition.x, c.x);
  EXPECT_EQ(MousePosition.y, c.y);
}

// From none, Down counts as a step from option 0 and gives 1, while Up gives 0. The step comes
// before the limit: mode 9 has two options, so Up from a leftover 3 gives 2 and is cut to 1.
// Buttons put y at 110 + 60k, text rows at 502 + 32k on the 800 screen and 400 + 24k on the 640
// one.
INSTANTIATE_TEST_SUITE_P(
    Options, ChoiceKeyTableTest,
    ::testing::Values(
        ChoiceCase{"DownFromNoneGoesToTheSecond", 10, true, 800, -1, VkDown, 1, 400, 170},
        ChoiceCase{"UpFromNoneGoesToTheFirst", 10, true, 800, -1, VkUp, 0, 400, 110},
        ChoiceCase{"DownStopsAtTheLast", 10, true, 800, 2, VkDown, 2, 400, 230},
        ChoiceCase{"DownReachesTheFourth", 11, true, 800, 2, VkDown, 3, 400, 290},
        ChoiceCase{"UpStepsBack", 10, true, 800, 2, VkUp, 1, 400, 170},
        ChoiceCase{"UpStopsAtTheFirst", 10, true, 800, 0, VkUp, 0, 400, 110},
        ChoiceCase{"FreeChoiceOfTwo", 33, true, 800, 1, VkDown, 1, 400, 170},
        ChoiceCase{"FreeChoiceOfFour", 35, true, 800, -1, VkDown, 1, 400, 170},
        ChoiceCase{"ALeftoverIndexStaysInside", 9, true, 800, 3, VkUp, 1, 400, 170},
        ChoiceCase{"OneOptionButton", 28, true, 800, -1, VkDown, 0, 400, 110},
        ChoiceCase{"OneOptionRow", 28, false, 800, 0, VkUp, 0, 264, 502},
        ChoiceCase{"WideRowsDown", 9, false, 800, -1, VkDown, 1, 264, 534},
        ChoiceCase{"WideRowsThird", 11, false, 800, 1, VkDown, 2, 264, 566},
        ChoiceCase{"NarrowRows", 10, false, 640, 0, VkDown, 1, 264, 424},
        ChoiceCase{"NarrowRowsLast", 11, false, 640, 2, VkDown, 3, 264, 472}),
    [](const auto& info) { return std::string(info.param.name); });

// The pointer must land inside the row the choice hover tests for the
// option, or Enter would pick its neighbour.
TEST_F(ChoiceKeysTest, EachTextRowIsReachedInsideItsBand) {
  struct Layout {
    int width;
    int top;
    int step;
    int bottom;  // the band is top + step k < y < bottom + step k
  };
  for (const Layout& l : {Layout{800, 488, 32, 521}, Layout{640, 392, 24, 415}}) {
    SetChoice(ModeChoice4, false, l.width, 0);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(testing::Message() << l.width << " option " << k);
      // Up from none reaches the first option, Down from k - 1 the others.
      ChoiceKeyIndex = k - 1;
      const int key = k == 0 ? VkUp : VkDown;
      Hold({key});
      PollKeyboard();
      Release({key});
      PollKeyboard();  // frees the latch
      ASSERT_EQ(ChoiceKeyIndex, k);
      // Both bounds are exclusive: on the 800 screen, option 1 must land between 520 and 553, and
      // 534 does.
      EXPECT_GT(platform.cursorY, l.top + l.step * k);
      EXPECT_LT(platform.cursorY, l.bottom + l.step * k);
    }
  }
}

TEST_F(ChoiceKeysTest, TheScaledScreenGetsTheWindowPoint) {
  // Scale 1.2 with the picture shifted right by 160: the button point (400, 170) becomes 400 * 1.2
  // + 160 = 640 and 170 * 1.2 = 204.
  PresenterState = {1, 1.2f, 160.0f, 0.0f, 960.0f, 720.0f};
  SetChoice(ModeChoice3, true, 800, -1);
  Hold({VkDown});
  EXPECT_TRUE(PollKeyboard());
  EXPECT_EQ(platform.cursorX, 640);
  EXPECT_EQ(platform.cursorY, 204);
  EXPECT_EQ(MousePosition.x, 640);
  EXPECT_EQ(MousePosition.y, 204);
}

TEST_F(ChoiceKeysTest, TheArrowsActOncePerPress) {
  SetChoice(ModeChoice4, true, 800, 0);
  Hold({VkDown});
  // Without a latch, five held frames would run on to the last option, 3.
  for (int frame = 0; frame < 5; ++frame) PollKeyboard();
  EXPECT_EQ(ChoiceKeyIndex, 1);
  Release({VkDown});
  // A poll with no key down frees the latch; without it the second press would pass for the first
  // one still held.
  PollKeyboard();
  Hold({VkDown});
  PollKeyboard();
  EXPECT_EQ(ChoiceKeyIndex, 2);
}

struct IdleCase {
  const char* name;
  int32_t mode;
  int key;
};

class ArrowsIdleTest : public ChoiceKeysTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(ArrowsIdleTest, LeaveThePointerAlone) {
  const IdleCase& c = GetParam();
  // Index 1 leaves room to step either way, so an arrow that acted would change it.
  SetChoice(c.mode, true, 800, 1);
  Hold({c.key});
  EXPECT_FALSE(PollKeyboard());
  EXPECT_EQ(ChoiceKeyIndex, 1);
  EXPECT_EQ(platform.cursorX, 1);
  EXPECT_EQ(platform.cursorY, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ArrowsIdleTest,
    ::testing::Values(IdleCase{"UpInText", ModeText, VkUp},
                      IdleCase{"DownOnAMenu", ModeMenu, VkDown},
                      IdleCase{"DownInTheHoverOnlyChoice", ModeChoiceWindowAlt, VkDown},
                      IdleCase{"DownOnTheBox", ModeConfirm, VkDown},
                      IdleCase{"LeftInAChoice", ModeChoice3, VkLeft},
                      IdleCase{"RightInAChoice", ModeChoice3, VkRight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceKeysTest, LeftAndRightGoToTheBoxButtonsEveryFrame) {
  ASSERT_TRUE(OpenConfirmBox(ConfirmQuitGame, 0));
  ASSERT_EQ(GameMode, ModeConfirm);
  Hold({VkLeft});
  EXPECT_TRUE(PollKeyboard());
  EXPECT_EQ(platform.cursorX, kConfirmYesCentreX);
  EXPECT_EQ(platform.cursorY, kConfirmCentreY);
  Release({VkLeft});
  // No keyless frame is needed in between, because Left and Right are not latched.
  Hold({VkRight});
  for (int frame = 0; frame < 2; ++frame) {
    // Moving the pointer away again proves that the held key sets it anew on the second pass.
    platform.cursorX = 1;
    platform.cursorY = 1;
    EXPECT_TRUE(PollKeyboard());
    EXPECT_EQ(platform.cursorX, kConfirmNoCentreX);
    EXPECT_EQ(platform.cursorY, kConfirmCentreY);
  }
  // Left comes first when both are held.
  Hold({VkLeft});
  PollKeyboard();
  EXPECT_EQ(platform.cursorX, kConfirmYesCentreX);
}

}  // namespace
}  // namespace tsumugi::test
