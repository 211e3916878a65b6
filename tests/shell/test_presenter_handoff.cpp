// When the presenter hands a frame to the device again: a frame the same in
// every byte as the one shown, with the same sprites and no movie over it,
// is not; anything the picture on the screen depends on makes it so. And the
// render thread's hand-off after RenderLock: a frame prepared before the
// device changed never reaches the new one, and a device lost meanwhile is
// recovered by the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "shell/presenter.h"
#include "state/presentation.h"
#include "test_presenter_fixture.h"

namespace tsumugi {
namespace {

using test::PresenterTest;

struct RepeatCase {
  const char* name;
  std::function<void(std::vector<uint8_t>& frame)> change;
  bool presentedAgain;
};

void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class FrameRepeats : public PresenterTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(FrameRepeats, GoToTheDeviceAgainOnlyWhenTheScreenWouldChange) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  kit::Picture picture = NumberedPicture(800, 600);
  std::vector<uint8_t> frame = picture.bgr;
  frame.resize(frame.size() + 8, 0);  // a PictureBuffer's spare bytes
  ASSERT_TRUE(PresentFrame(frame));
  ASSERT_EQ(platform.presentCalls, 1);

  GetParam().change(frame);
  // Shown either way; handed over only when something differs.
  EXPECT_TRUE(PresentFrame(frame));
  EXPECT_EQ(platform.presentCalls, GetParam().presentedAgain ? 2 : 1);
  // And once only: the next identical frame stays where it is.
  EXPECT_TRUE(PresentFrame(frame));
  const int movieFrames = LayerTable[LayerMovie].state != 0 ? 1 : 0;
  EXPECT_EQ(platform.presentCalls, (GetParam().presentedAgain ? 2 : 1) + movieFrames);

  // What the device shows is the frame as it is now, where the sprite puts it.
  const CapturedFrame& shown = platform.frames.back();
  const float scale = PresenterState.scale;
  const int left = static_cast<int>(PresenterState.xOffset);
  const bool movie = LayerTable[LayerMovie].state != 0;
  int mismatches = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      const int sx = static_cast<int>((x - left) / scale);
      const int sy = static_cast<int>(y / scale);
      uint32_t expected = 0xff000000u;
      if (x >= left && x - left < static_cast<int>(800 * scale) &&
          y < static_cast<int>(600 * scale)) {
        if (movie && sx < 320 && sy < 240) continue;
        const uint8_t* p = frame.data() + (static_cast<size_t>(599 - sy) * 800 + sx) * 3;
        expected |= uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
      }
      if (shown.at(x, y) != expected) ++mismatches;
    }
  EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameRepeats,
    ::testing::Values(
        RepeatCase{"Nothing", [](std::vector<uint8_t>&) {}, false},
        RepeatCase{"FirstByte", [](std::vector<uint8_t>& f) { f[0] ^= 1; }, true},
        RepeatCase{"LastPictureByte", [](std::vector<uint8_t>& f) { f[800 * 600 * 3 - 1] ^= 0x80; },
                   true},
        RepeatCase{"MiddleRow", [](std::vector<uint8_t>& f) { f[300 * 800 * 3 + 1234] += 1; },
                   true},
        // Past the picture: nothing of it is shown.
        RepeatCase{"SpareBytes", [](std::vector<uint8_t>& f) { f[800 * 600 * 3 + 3] = 0x5a; },
                   false},
        RepeatCase{"ScaledFullScreen",
                   [](std::vector<uint8_t>&) {
                     UserSettings.FullScreen = 1;
                     SetPresenterMode(false, true, 1280, 720);
                   },
                   true},
        RepeatCase{"DeviceReset",
                   [](std::vector<uint8_t>&) { ApplyPresentParameters(800, 600, true); }, true},
        // A movie plays behind the frame's back: every frame goes.
        RepeatCase{"PreviewMovie",
                   [](std::vector<uint8_t>&) { LayerTable[LayerMovie].state = MovieStatePreview; },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresenterTest, ADeviceLostWhileTheScreenStandsStillIsFoundAndTheFrameShownAgain) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  const kit::Picture picture = NumberedPicture(800, 600);
  ASSERT_TRUE(PresentFrame(picture.bgr));
  platform.loseDevice = true;
  // Nothing is handed over, yet the loss is seen and the device reset.
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_EQ(platform.deviceResets, 1);
  EXPECT_EQ(platform.presentCalls, 1);
  // The new device has not seen the frame: it is handed over again.
  ASSERT_TRUE(PresentFrame(picture.bgr));
  EXPECT_EQ(platform.presentCalls, 2);
  EXPECT_EQ(CountMismatches(platform.frames.back(), picture, 0, 0), 0);
}

TEST_F(PresenterTest, AFramePreparedBeforeTheDeviceChangedDoesNotReachTheNewOne) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  const kit::Picture picture = NumberedPicture(800, 600);
  BeginPresentFrame(picture.bgr);
  // The main thread enters the scaled full screen between the two halves.
  UserSettings.FullScreen = 1;
  ASSERT_TRUE(SetPresenterMode(false, true, 1280, 720));
  EXPECT_FALSE(EndPresentFrame());
  EXPECT_EQ(platform.presentCalls, 0);

  BeginPresentFrame(picture.bgr);
  EXPECT_TRUE(EndPresentFrame());
  ASSERT_EQ(platform.frames.size(), 1u);
  ASSERT_EQ(platform.lastSprites.size(), 1u);
  EXPECT_EQ(platform.lastSprites[0].scale, 1.2f);
  EXPECT_EQ(platform.lastSprites[0].x, 160.0f);
}

TEST_F(PresenterTest, ADeviceLostAtTheHandOffIsRecoveredByTheNextFrame) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  const kit::Picture picture = NumberedPicture(800, 600);
  BeginPresentFrame(picture.bgr);
  platform.loseDevice = true;
  EXPECT_FALSE(EndPresentFrame());
  // Outside RenderLock nothing is recovered.
  EXPECT_EQ(platform.deviceResets, 0);

  BeginPresentFrame(picture.bgr);
  EXPECT_EQ(platform.deviceResets, 1);
  EXPECT_TRUE(EndPresentFrame());
  ASSERT_EQ(platform.frames.size(), 1u);
  EXPECT_EQ(CountMismatches(platform.frames.back(), picture, 0, 0), 0);
}

}  // namespace
}  // namespace tsumugi
