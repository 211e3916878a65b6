/*
 * Checks which pixels reach the back buffer when PresentFrame gets a bottom-up BGR picture, and
 * what happens when the device is missing, lost or limited in its textures. The tests set flags
 * such as loseDevice on the fixture's platform, present a frame, then read back the captured
 * frames, the sprites and the counts of resets and creations. When PresentFrame returns false,
 * that frame was not shown; any recovery done in the call serves the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/presenter.h"
#include "shell/presenter_textures.h"
#include "shell/wide_mode.h"
#include "test_presenter_fixture.h"

namespace tsumugi {
namespace {

using test::PresenterTest;

struct ScreenSize {
  int width;
  int height;
};

class PresentFrameSizes : public PresenterTest, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(PresentFrameSizes, ConvertsTheBottomUpFrameIntoTheBackBufferExactly) {
  const ScreenSize size = GetParam();
  // This size decides the back buffer, not the 800 by 600 passed to CreateDirect3DDevice: the 640
  // by 480 case makes the same call and still expects 640 by 480.
  SetScreen(size.width, size.height);
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  // The unscaled back buffer has the picture's size.
  EXPECT_EQ(platform.presentParams.backBufferWidth, size.width);
  EXPECT_EQ(platform.presentParams.backBufferHeight, size.height);
  EXPECT_TRUE(platform.presentParams.windowed);

  // Exactly W*H*3 bytes: a read past the frame is caught by the sanitizers.
  const kit::Picture picture = NumberedPicture(size.width, size.height);
  ASSERT_TRUE(PresentFrame(picture.bgr));
  ASSERT_EQ(platform.frames.size(), 1u);
  const CapturedFrame& frame = platform.frames.back();
  ASSERT_EQ(frame.width, size.width);
  ASSERT_EQ(frame.height, size.height);
  EXPECT_EQ(CountMismatches(frame, picture, 0, 0), 0);

  // One sprite carries the whole picture, unsmoothed, because a copy at scale 1 has to keep every
  // pixel exact.
  ASSERT_EQ(platform.lastSprites.size(), 1u);
  EXPECT_EQ(platform.lastSprites[0].srcWidth, size.width);
  EXPECT_EQ(platform.lastSprites[0].srcHeight, size.height);
  EXPECT_FALSE(platform.lastSprites[0].smooth);
}

TEST_P(PresentFrameSizes, AFrameShorterThanTheScreenIsNotShown) {
  const ScreenSize size = GetParam();
  SetScreen(size.width, size.height);
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  kit::Picture picture = NumberedPicture(size.width, size.height);
  // One byte short is enough: at 800 by 600 a full frame has 800 * 600 * 3 = 1440000 bytes, and
  // 1439999 must be refused.
  picture.bgr.pop_back();
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_TRUE(platform.frames.empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, PresentFrameSizes,
                         ::testing::Values(ScreenSize{800, 600}, ScreenSize{640, 480}),
                         [](const auto& info) {
                           return "Screen" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST_F(PresenterTest, ASmallScreenBlocksTheScaledFullScreen) {
  SetScreen(640, 480);
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  EXPECT_TRUE(IsWideModeBlocked());
}

TEST_F(PresenterTest, TheFallbackTextureKeepsThePictureAndItsMovieInPlace) {
  // Set before the device is made, because the frame texture is made along with it. Under this
  // limit both sides go up to the next power of two, so 800 by 600 needs 1024 by 1024.
  TexturesPowerOfTwoOnly = true;
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  EXPECT_TRUE(IsWideModeBlocked());
  {
    TextureLock lock(FrameTexture);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock.Width(), 1024);
    EXPECT_EQ(lock.Height(), 1024);
  }
  // A preview movie on top, as on an ordinary texture.
  FillTexture(MovieTexture, 320, 240, 0xff112233u, 0xffee0000u);
  LayerTable[LayerMovie].x = 30;
  LayerTable[LayerMovie].y = 20;
  LayerTable[LayerMovie].state = MovieStatePreview;

  const kit::Picture picture = NumberedPicture(800, 600);
  ASSERT_TRUE(PresentFrame(picture.bgr));
  ASSERT_EQ(platform.frames.size(), 1u);
  const CapturedFrame& frame = platform.frames.back();
  ASSERT_EQ(frame.width, 800);
  ASSERT_EQ(frame.height, 600);
  int mismatches = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      // The movie covers x 30 to 349 and y 20 to 259. Everywhere else the picture must show
      // unshifted, although its texture is larger than the picture.
      const bool movie = x >= 30 && x < 350 && y >= 20 && y < 260;
      if (frame.at(x, y) != (movie ? 0xff112233u : Xrgb(picture.At(x, y)))) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Where a movie texture lands: the preview at the layer's place, scaled with
// the picture; the full-screen movie over the whole picture.
struct MovieCase {
  const char* name;
  bool scaled;
  int32_t state;
  // Place of the layer in picture pixels, before any scaling.
  int32_t x, y;
  bool large;
  int left, top, width, height;  // in back-buffer pixels
};

class MovieOverlays : public PresenterTest, public ::testing::WithParamInterface<MovieCase> {};

TEST_P(MovieOverlays, AreDrawnAtTheirPlace) {
  const MovieCase c = GetParam();
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  // The picture grows by 720 / 600 = 1.2 to 960 by 720, which leaves (1280 - 960) / 2 = 160 black
  // columns on each side. A preview at 100, 50 then lands at 160 + 100 * 1.2 = 280 and 50 * 1.2 =
  // 60, and measures 384 by 288.
  if (c.scaled) {
    UserSettings.FullScreen = 1;
    ASSERT_TRUE(SetPresenterMode(false, true, 1280, 720));
  }
  if (c.large) {
    ASSERT_TRUE(CreateLargeMovieTexture(1024, 1024));
    // The movie takes up 800 by 600 of a 1024 by 1024 texture. 0xffee0000 is never an expected
    // colour below, so any pixel of it on the screen counts as a mismatch.
    FillTexture(LargeMovieTexture, 800, 600, 0xff405060u, 0xffee0000u);
  } else {
    FillTexture(MovieTexture, 320, 240, 0xff405060u, 0xffee0000u);
  }
  LayerTable[LayerMovie].x = c.x;
  LayerTable[LayerMovie].y = c.y;
  LayerTable[LayerMovie].state = c.state;

  // A flat colour will do, since only the edges of bars, picture and movie matter. The bytes are
  // blue, green, red, so 1, 2, 3 comes back as 0xff030201.
  const kit::Picture picture(800, 600, {1, 2, 3});
  ASSERT_TRUE(PresentFrame(picture.bgr));
  ASSERT_EQ(platform.frames.size(), 1u);
  const CapturedFrame& frame = platform.frames.back();
  const int pictureLeft = c.scaled ? 160 : 0;
  const int pictureRight = c.scaled ? 1120 : 800;
  int mismatches = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      // Worked out from back to front, the last match winning: black bars, picture, movie. The
      // picture needs no test of y because it fills the height in both modes, 600 rows unscaled
      // and 600 * 1.2 = 720 scaled.
      uint32_t expected = 0xff000000u;
      if (x >= pictureLeft && x < pictureRight) expected = 0xff030201u;
      if (x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height)
        expected = 0xff405060u;
      if (frame.at(x, y) != expected) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A nonzero state alone puts no movie on the screen: NoMovie has state 2 and expects the bare
// picture, its zero width matching no pixel. The full-screen cases keep the layer at 100, 50 to
// show that its place is ignored.
INSTANTIATE_TEST_SUITE_P(
    Movies, MovieOverlays,
    ::testing::Values(
        MovieCase{"Preview", false, MovieStatePreview, 100, 50, false, 100, 50, 320, 240},
        MovieCase{"PreviewScaled", true, MovieStatePreview, 100, 50, false, 280, 60, 384, 288},
        // Both bits: the preview wins.
        MovieCase{"PreviewOverFull", false, MovieStatePreview | MovieStateFullScreen, 10, 20,
                  false, 10, 20, 320, 240},
        MovieCase{"FullScreen", false, MovieStateFullScreen, 100, 50, true, 0, 0, 800, 600},
        MovieCase{"FullScreenScaled", true, MovieStateFullScreen, 100, 50, true, 160, 0, 960,
                  720},
        MovieCase{"NoMovie", false, 2, 100, 50, false, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresenterTest, WithoutADeviceEachFrameTriesToMakeOneAndPresentsOnceItCan) {
  platform.failDeviceCreation = true;
  EXPECT_EQ(CreateDirect3DDevice(800, 600, true), 2);
  const kit::Picture picture = NumberedPicture(800, 600);
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_TRUE(platform.frames.empty());
  // This counts devices made, not attempts, so the failures leave it at 0.
  EXPECT_EQ(platform.deviceCreations, 0);

  platform.failDeviceCreation = false;
  // This frame makes the device; nothing is drawn yet.
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_EQ(platform.deviceCreations, 1);
  EXPECT_TRUE(platform.frames.empty());
  EXPECT_TRUE(platform.presentParams.windowed);

  ASSERT_TRUE(PresentFrame(picture.bgr));
  ASSERT_EQ(platform.frames.size(), 1u);
  EXPECT_EQ(CountMismatches(platform.frames.back(), picture, 0, 0), 0);
}

TEST_F(PresenterTest, ALostDeviceIsResetAndTheNextFrameIsShown) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  // The test never clears this flag, yet the second frame succeeds, so the reset itself has to end
  // the loss. The first frame is spent on that reset and returns false.
  platform.loseDevice = true;
  const kit::Picture picture = NumberedPicture(800, 600);
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_EQ(platform.deviceResets, 1);
  EXPECT_EQ(platform.deviceCreations, 1);
  EXPECT_TRUE(platform.frames.empty());

  ASSERT_TRUE(PresentFrame(picture.bgr));
  ASSERT_EQ(platform.frames.size(), 1u);
  EXPECT_EQ(CountMismatches(platform.frames.back(), picture, 0, 0), 0);
}

TEST_F(PresenterTest, ADeviceThatCannotBeResetIsMadeAnew) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  platform.loseDevice = true;
  // With the reset refused, recovery falls back to a second device within the same call, which
  // still returns false.
  platform.resetFails = true;
  const kit::Picture picture = NumberedPicture(800, 600);
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_EQ(platform.deviceCreations, 2);
  platform.loseDevice = false;
  ASSERT_TRUE(PresentFrame(picture.bgr));
  EXPECT_EQ(CountMismatches(platform.frames.back(), picture, 0, 0), 0);
}

TEST_F(PresenterTest, ADeviceThatStaysLostInFullScreenEndsTheRecovery) {
  UserSettings.FullScreen = 1;
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  ASSERT_TRUE(SetPresenterMode(false, false, 800, 600));
  platform.loseDevice = true;
  platform.resetFails = true;
  // Replacement devices arrive lost too, so no attempt within a frame can succeed. Recovery has to
  // give up after one new device per frame, or PresentFrame might never return.
  platform.newDevicesLost = true;
  const kit::Picture picture = NumberedPicture(800, 600);
  // Each frame makes one new device and goes back to full screen once; the
  // rest is left to the next frame.
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_EQ(platform.deviceCreations, 2);
  EXPECT_FALSE(PresentFrame(picture.bgr));
  EXPECT_EQ(platform.deviceCreations, 3);
  EXPECT_TRUE(platform.fullScreen);
}

TEST_F(PresenterTest, ReleaseFreesEverySurfaceAndTheDevice) {
  ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
  ASSERT_TRUE(CreateLargeMovieTexture(800, 600));
  ReleaseDirect3D();
  EXPECT_FALSE(platform.deviceExists);
  EXPECT_FALSE(FrameTexture.Exists());
  EXPECT_FALSE(MovieTexture.Exists());
  EXPECT_FALSE(LargeMovieTexture.Exists());
  EXPECT_TRUE(StagingBuffer.empty());
}

struct TextureSizeCase {
  int width, height;
  bool powerOfTwoOnly;
  // Expected result of both creation functions, and whether the texture exists afterwards: a
  // refusal must leave none behind.
  bool made;
};

class MovieTextureSizes : public PresenterTest,
                          public ::testing::WithParamInterface<TextureSizeCase> {};

TEST_P(MovieTextureSizes, AreMadeOnlyWhereTheDeviceCan) {
  const TextureSizeCase c = GetParam();
  TexturesPowerOfTwoOnly = c.powerOfTwoOnly;
  EXPECT_EQ(CreateMovieTexture(c.width, c.height), c.made);
  EXPECT_EQ(MovieTexture.Exists(), c.made);
  EXPECT_EQ(CreateLargeMovieTexture(c.width, c.height), c.made);
  EXPECT_EQ(LargeMovieTexture.Exists(), c.made);
  // The large texture takes the place of the preview texture.
  EXPECT_FALSE(MovieTexture.Exists());
}

// The same 800 by 600 passes without the power-of-two limit and fails under it. Zero, negative and
// 4097 wide sizes are refused even without the limit.
INSTANTIATE_TEST_SUITE_P(Sizes, MovieTextureSizes,
                         ::testing::Values(TextureSizeCase{512, 256, false, true},
                                           TextureSizeCase{800, 600, false, true},
                                           TextureSizeCase{800, 600, true, false},
                                           TextureSizeCase{0, 256, false, false},
                                           TextureSizeCase{-4, 256, false, false},
                                           TextureSizeCase{4097, 16, false, false}),
                         [](const auto& info) {
                           // Test names cannot hold a minus sign, so -4 by 256 becomes Minus4x256.
                           // They must also be unique, and the suffix keeps the two 800 by 600
                           // cases apart.
                           const TextureSizeCase& c = info.param;
                           return (c.width < 0 ? "Minus" + std::to_string(-c.width)
                                               : std::to_string(c.width)) +
                                  "x" + std::to_string(c.height) +
                                  (c.powerOfTwoOnly ? "PowerOfTwoOnly" : "");
                         });

}  // namespace
}  // namespace tsumugi
