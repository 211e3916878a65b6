/*
 * Checks that a change of presentation mode, or a recovery after a lost device, leaves
 * PresenterState, the window and the device's present parameters in agreement. SetPresenterMode is
 * told the mode outright, while RecoverDirect3DDevice works it out from UserSettings and
 * WideModeBlocked. Most tests end by presenting a picture, since matching parameters alone do not
 * prove that the device can draw again.
 */
#include <gtest/gtest.h>

#include "shell/presenter.h"
#include "shell/wide_mode.h"
#include "state/presentation.h"
#include "test_presenter_fixture.h"

namespace tsumugi {
namespace {

using test::PresenterTest;

// Floats are compared exactly, so the scale has to be the very value 1.2f and not merely close to
// it.
void ExpectState(const PresenterStateRecord& actual, const PresenterStateRecord& expected) {
  EXPECT_EQ(actual.scaled, expected.scaled);
  EXPECT_EQ(actual.scale, expected.scale);
  EXPECT_EQ(actual.xOffset, expected.xOffset);
  EXPECT_EQ(actual.yOffset, expected.yOffset);
  EXPECT_EQ(actual.pictureWidth, expected.pictureWidth);
  EXPECT_EQ(actual.baseHeight, expected.baseHeight);
}

struct ModeCase {
  const char* name;
  bool windowed, scaled;
  float width, height;
  PresenterStateRecord state;
  int backBufferWidth, backBufferHeight, refreshRate;
};

class PresenterModes : public PresenterTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PresenterModes, SetTheStateTheWindowAndTheDevice) {
  const ModeCase c = GetParam();
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  // Stored before full screen is entered, so the windowed case can show that the window returns to
  // 120, 80. The outer size must become the mode's 800 by 600, not return to 806 by 625.
  platform.placement = {120, 80, 806, 625};
  // Every mode is entered from full screen scaled, so that nothing of the
  // old state may remain.
  ASSERT_TRUE(SetPresenterMode(false, true, 1280, 720));
  // Taken after the first switch, so that the mode under test is held to exactly one reset. The
  // device is kept: the count of creations stays at 1.
  const int resets = platform.deviceResets;

  ASSERT_TRUE(SetPresenterMode(c.windowed, c.scaled, c.width, c.height));
  ExpectState(PresenterState, c.state);
  EXPECT_EQ(platform.fullScreen, !c.windowed);
  EXPECT_EQ(platform.hasCaption, c.windowed);
  EXPECT_EQ(platform.presentParams.windowed, c.windowed);
  EXPECT_EQ(platform.presentParams.backBufferWidth, c.backBufferWidth);
  EXPECT_EQ(platform.presentParams.backBufferHeight, c.backBufferHeight);
  EXPECT_EQ(platform.presentParams.refreshRate, c.refreshRate);
  EXPECT_EQ(platform.deviceResets, resets + 1);
  EXPECT_EQ(platform.deviceCreations, 1);
  if (c.windowed) {
    // The outer size changes, the place does not.
    EXPECT_EQ(platform.placement.x, 120);
    EXPECT_EQ(platform.placement.y, 80);
    EXPECT_EQ(platform.placement.outerWidth, 800);
    EXPECT_EQ(platform.placement.outerHeight, 600);
  }

  // The sprite was made again: the next frame is shown.
  const kit::Picture picture(800, 600, {9, 8, 7});
  ASSERT_TRUE(PresentFrame(picture.bgr));
  ASSERT_EQ(platform.lastSprites.size(), 1u);
  EXPECT_EQ(platform.lastSprites[0].scale, c.state.scale);
  EXPECT_EQ(platform.lastSprites[0].x, c.state.xOffset);
  // Only the enlarged picture is smoothed; at scale 1 the pixels are copied as they are.
  EXPECT_EQ(platform.lastSprites[0].smooth, c.scaled);
}

// The state lists scaled, scale, x and y offset, picture width and base height: 600 * 1.2 = 720
// high, 800 * 1.2 = 960 wide, and (1280 - 960) / 2 = 160 to the left. The refresh rate is 0 in a
// window because Direct3D accepts no other value there.
INSTANTIATE_TEST_SUITE_P(
    Modes, PresenterModes,
    ::testing::Values(ModeCase{"FullScreenScaled", false, true, 1280, 720,
                               {1, 1.2f, 160, 0, 960, 720}, 1280, 720, 60},
                      ModeCase{"FullScreenUnscaled", false, false, 800, 600,
                               {0, 1, 0, 0, 800, 600}, 800, 600, 60},
                      ModeCase{"Windowed", true, false, 800, 600, {0, 1, 0, 0, 800, 600}, 800, 600,
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresenterTest, TheScaledFullScreenCentresTheEnlargedPicture) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  ASSERT_TRUE(SetPresenterMode(false, true, 1280, 720));
  const kit::Picture picture = NumberedPicture(800, 600);
  ASSERT_TRUE(PresentFrame(picture.bgr));
  const CapturedFrame& frame = platform.frames.back();
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  // These four points sit on both sides of the picture's edges. Columns 159 and 1120 are the bars
  // next to it; 1119, 719 is its last pixel, as (1119 - 160) / 1.2 and 719 / 1.2 round down to 799
  // and 599.
  EXPECT_EQ(frame.at(159, 300), 0xff000000u);
  EXPECT_EQ(frame.at(160, 0), Xrgb(picture.At(0, 0)));
  EXPECT_EQ(frame.at(1119, 719), Xrgb(picture.At(799, 599)));
  EXPECT_EQ(frame.at(1120, 300), 0xff000000u);
}

// RecoverDirect3DDevice after a lost device, as activation and a failed
// present call it: windowed stays windowed; full screen comes back scaled or
// not as the settings and the desktop allow.
struct RecoverCase {
  const char* name;
  uint8_t fullScreen, wide, blocked;
  bool windowed;
  int backBufferWidth, backBufferHeight;
  uint8_t scaled;
};

class Recovery : public PresenterTest, public ::testing::WithParamInterface<RecoverCase> {};

TEST_P(Recovery, BringsBackThePresentationTheSettingsAskFor) {
  const RecoverCase c = GetParam();
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  // The device was made windowed, so the full-screen cases also show that recovery follows the
  // settings and not the mode that was lost.
  UserSettings.FullScreen = c.fullScreen;
  UserSettings.WideFullScreen = c.wide;
  WideModeBlocked = c.blocked;
  platform.loseDevice = true;
  ASSERT_TRUE(RecoverDirect3DDevice());
  // Only a lower bound, since going to full screen may add a reset of its own.
  EXPECT_GE(platform.deviceResets, 1);
  EXPECT_EQ(platform.deviceCreations, 1);
  EXPECT_EQ(platform.presentParams.windowed, c.windowed);
  EXPECT_EQ(platform.fullScreen, !c.windowed);
  EXPECT_EQ(platform.presentParams.backBufferWidth, c.backBufferWidth);
  EXPECT_EQ(platform.presentParams.backBufferHeight, c.backBufferHeight);
  EXPECT_EQ(PresenterState.scaled, c.scaled);
  const kit::Picture picture(800, 600, {1, 1, 1});
  EXPECT_TRUE(PresentFrame(picture.bgr));
}

// Scaling needs all three: full screen, the wide setting and no block. Windowed has the wide
// setting on and ignores it; blocked or narrow full screen falls back to 800 by 600 unscaled.
INSTANTIATE_TEST_SUITE_P(
    Settings, Recovery,
    ::testing::Values(RecoverCase{"Windowed", 0, 1, 0, true, 800, 600, 0},
                      RecoverCase{"FullScreenWide", 1, 1, 0, false, 1280, 720, 1},
                      RecoverCase{"FullScreenWideBlocked", 1, 1, 1, false, 800, 600, 0},
                      RecoverCase{"FullScreenNarrow", 1, 0, 0, false, 800, 600, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresenterTest, RecoveryWithAWorkingWindowedDeviceChangesNothing) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  EXPECT_TRUE(RecoverDirect3DDevice());
  EXPECT_EQ(platform.deviceResets, 0);
  EXPECT_EQ(platform.deviceCreations, 1);
}

TEST_F(PresenterTest, RecoveryFailsWhenNoDeviceCanBeMade) {
  platform.failDeviceCreation = true;
  EXPECT_EQ(CreateDirect3DDevice(800, 600, true), 2);
  // Without a device both calls report failure, but neither gives up for good: once creation works
  // again, RecreateDirect3DDevice succeeds with no other preparation.
  EXPECT_FALSE(RecoverDirect3DDevice());
  EXPECT_FALSE(RecreateDirect3DDevice());
  platform.failDeviceCreation = false;
  EXPECT_TRUE(RecreateDirect3DDevice());
  EXPECT_TRUE(platform.deviceExists);
}

}  // namespace
}  // namespace tsumugi
