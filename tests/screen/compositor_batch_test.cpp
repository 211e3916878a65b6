// Frame blends queued during a composed frame and run band by band give the
// bytes of drawing every one at once, in order, and nothing that reads or
// writes pixels another way ever sees the frame out of date.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "screen/compositor_batch.h"
#include "screen/compositor_draw.h"
#include "screen/compositor_fixture.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

using test::FillMaskPattern;
using test::FillPattern;
using test::SameFrame;

// Screen-size pictures without the rest of the engine: the drawing kit needs
// nothing else.
class FrameBatch : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenWidth = 800;
    ScreenHeight = 600;
    const size_t bytes = PictureBufferBytes();
    uint32_t seed = 11;
    for (PictureBuffer* picture : {&FrameBuffer, &BackgroundPicture, &TransitionPicture,
                                   &PartsSheet, &LayerPictureA})
      picture->resize(bytes), FillPattern(*picture, seed++);
    for (PictureBuffer* mask : {&PartsSheetMask, &LayerPictureAMask, &TransitionMask})
      mask->resize(bytes), FillMaskPattern(*mask, seed++);
    // Large clear and set areas, so that the passes over clear groups and
    // the copies through set ones take part.
    for (size_t i = 0; i < bytes; ++i) {
      const size_t x = (i / 3) % 800;
      if (x < 200) LayerPictureAMask[i] = 0;
      else if (x < 500) LayerPictureAMask[i] = 255;
    }
    TextSheetColor.resize(kTextSheetBytes);
    TextSheetGlyphs.resize(kTextSheetBytes);
    FillPattern(TextSheetColor, seed++);
    FillMaskPattern(TextSheetGlyphs, seed++);
    shortPicture.resize(static_cast<size_t>(64) * 3 * 40);  // stated 64 x 100 below
    FillPattern(shortPicture, seed++);
    shortMask.resize(shortPicture.size());
    FillMaskPattern(shortMask, seed++);
  }

  // A scene's worth of drawing: whole-screen layers, rectangles that overlap
  // each other and the band edges, rectangles partly off the screen, text
  // cells from the top-down sheets (one with a repeated source row), and a
  // picture shorter than the size it is drawn at.
  void Draw() {
    const Plane frame = ScreenPlane(FrameBuffer);
    const Plane a = ScreenPlane(LayerPictureA);
    const Plane aMask = ScreenPlane(LayerPictureAMask);
    const Plane parts = ScreenPlane(PartsSheet);
    const Plane partsMask = ScreenPlane(PartsSheetMask);
    const Plane colour = TextSheetPlane(TextSheetColor);
    const Plane glyphs = TextSheetPlane(TextSheetGlyphs);
    BlendWholeScreen(FrameBuffer, BackgroundPicture, nullptr, 255);
    BlendRect(frame, 0, 0, 400, 600, a, &aMask, 0, 0, 255);
    BlendRect(frame, 333, 7, 400, 599, a, &aMask, 300, 1, 200);
    BlendRect(frame, -40, 431, 880, 300, parts, &partsMask, 0, 431, 180);
    BlendRect(frame, 9, 435, 136, 34, parts, &partsMask, 136, 0, 256);
    for (int i = 0; i < 60; ++i) {
      RectSource cell;
      cell.colour = &colour;
      cell.srcX = 32 * (i % 26);
      cell.srcY = 32 * (i / 26);
      cell.mask = &glyphs;
      cell.maskX = cell.srcX;
      cell.maskY = cell.srcY;
      RectSource shadow = cell;
      shadow.colour = &parts;
      shadow.srcX = 736;
      shadow.srcY = 31;
      shadow.srcRowStep = 0;
      const int x = 100 + 24 * (i % 26) - 1;
      const int y = 478 + 32 * (i / 26);
      BlendRectFrom(frame, x + 1, y + 1, 32, 32, shadow, 255);
      BlendRectFrom(frame, x, y, 32, 32, cell, 255);
    }
    Plane stated = PicturePlane(shortPicture, 64, 100);
    Plane statedMask = PicturePlane(shortMask, 64, 100);
    BlendRect(frame, 700, 250, 64, 100, stated, &statedMask, 0, 0, 230);
    BlendRect(frame, 100, 100, 100, 50, parts, nullptr, 0, 0, 255);  // width not of 8: nothing
    BlendWholeScreen(FrameBuffer, TransitionPicture, &TransitionMask, 90);
    BlendWholeScreen(FrameBuffer, TransitionPicture, nullptr, 128);
  }

  std::vector<uint8_t> DrawnAtOnce() {
    const std::vector<uint8_t> start = FrameBuffer;
    Draw();
    std::vector<uint8_t> drawn = FrameBuffer;
    FrameBuffer = start;
    return drawn;
  }

  std::vector<uint8_t> shortPicture;
  std::vector<uint8_t> shortMask;
};

TEST_F(FrameBatch, QueuedDrawingGivesTheBytesOfDrawingAtOnce) {
  const std::vector<uint8_t> expected = DrawnAtOnce();
  const std::vector<uint8_t> start = FrameBuffer;
  {
    FrameBlendBatch batch;
    Draw();
    // Nothing has run yet: the queue waits for the end of the batch.
    EXPECT_EQ(FrameBuffer, start);
  }
  EXPECT_TRUE(SameFrame(FrameBuffer, expected));
}

// More rectangles than the queue holds: it runs when full and goes on.
TEST_F(FrameBatch, AFullQueueRunsAndStartsOver) {
  auto drawMany = [] {
    const Plane frame = ScreenPlane(FrameBuffer);
    const Plane parts = ScreenPlane(PartsSheet);
    const Plane partsMask = ScreenPlane(PartsSheetMask);
    for (int i = 0; i < 2500; ++i)
      BlendRect(frame, (i * 37) % 790, (i * 53) % 590, 16, 8 + i % 13, parts, &partsMask,
                (i * 11) % 700, (i * 7) % 500, 40 + i % 200);
  };
  const std::vector<uint8_t> start = FrameBuffer;
  drawMany();
  const std::vector<uint8_t> expected = FrameBuffer;
  FrameBuffer = start;
  {
    FrameBlendBatch batch;
    drawMany();
  }
  EXPECT_TRUE(SameFrame(FrameBuffer, expected));
}

TEST_F(FrameBatch, APauseRunsTheQueueFirstAndDrawsAtOnce) {
  const std::vector<uint8_t> start = FrameBuffer;
  BlendWholeScreen(FrameBuffer, BackgroundPicture, nullptr, 200);
  const std::vector<uint8_t> afterFirst = FrameBuffer;
  BlendWholeScreen(FrameBuffer, TransitionPicture, nullptr, 100);
  const std::vector<uint8_t> afterSecond = FrameBuffer;
  FrameBuffer = start;
  FrameBlendBatch batch;
  BlendWholeScreen(FrameBuffer, BackgroundPicture, nullptr, 200);
  {
    FrameBlendPause pause;
    EXPECT_TRUE(SameFrame(FrameBuffer, afterFirst));
    BlendWholeScreen(FrameBuffer, TransitionPicture, nullptr, 100);
    EXPECT_TRUE(SameFrame(FrameBuffer, afterSecond));
  }
  // Queued again after the pause.
  BlendWholeScreen(FrameBuffer, BackgroundPicture, nullptr, 50);
  EXPECT_TRUE(SameFrame(FrameBuffer, afterSecond));
  FlushFrameBlends();
  EXPECT_FALSE(SameFrame(FrameBuffer, afterSecond));
}

// A blend into another picture, or one that reads the FrameBuffer, sees the
// frame with everything queued before it.
TEST_F(FrameBatch, BlendsThatReadTheFrameSeeItUpToDate) {
  const std::vector<uint8_t> start = FrameBuffer;
  const Plane frame = ScreenPlane(FrameBuffer);
  auto draw = [&] {
    BlendWholeScreen(FrameBuffer, TransitionPicture, nullptr, 77);
    BlendWholeScreen(BackgroundPicture, FrameBuffer, nullptr, 256);
    // The frame over itself, 40 rows lower and 16 pixels to the right.
    BlendRect(frame, 16, 40, 640, 300, frame, nullptr, 0, 0, 128);
    BlendWholeScreen(FrameBuffer, LayerPictureA, nullptr, 30);
  };
  const std::vector<uint8_t> background = BackgroundPicture;
  draw();
  const std::vector<uint8_t> expectedFrame = FrameBuffer;
  const std::vector<uint8_t> expectedBackground = BackgroundPicture;
  FrameBuffer = start;
  BackgroundPicture = background;
  {
    FrameBlendBatch batch;
    draw();
  }
  EXPECT_TRUE(SameFrame(FrameBuffer, expectedFrame));
  EXPECT_EQ(BackgroundPicture, expectedBackground);
}

// The queue belongs to the thread that opened the batch: another thread's
// blends run at once.
TEST_F(FrameBatch, OtherThreadsBlendAtOnce) {
  const std::vector<uint8_t> start = FrameBuffer;
  FrameBlendBatch batch;
  BlendWholeScreen(FrameBuffer, BackgroundPicture, nullptr, 255);
  const std::vector<uint8_t> transition = TransitionPicture;
  std::thread other([] { BlendWholeScreen(TransitionPicture, BackgroundPicture, nullptr, 256); });
  other.join();
  const auto picture = static_cast<std::ptrdiff_t>(ScreenPictureBytes());
  EXPECT_TRUE(std::equal(TransitionPicture.begin(), TransitionPicture.begin() + picture,
                         BackgroundPicture.begin()));
  EXPECT_NE(TransitionPicture, transition);
  EXPECT_EQ(FrameBuffer, start);
}

}  // namespace
}  // namespace tsumugi
