/*
 * Exercises the decoder thread that unpacks a slide-show picture from Data00.pkd and publishes it
 * into LayerPictureA. A test writes the archive, starts a decode by item index and joins the
 * decoder before it reads the result, because the work happens on another thread. Publishing needs
 * RenderLock, and a new start first waits for the previous decoder. LayerPictureA begins filled
 * with a sentinel value, which shows exactly which bytes were written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "common/texts.h"
#include "picture_fixtures.h"
#include "screen/picture_archives.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

constexpr uint8_t kSentinel = 0x3d;

class SlideShow : public test::SmallScreenTest {
 protected:
  SlideShow() {
    LayerPictureA.assign(PictureBufferBytes(), kSentinel);
    AllocateSlideShowBuffer();
  }
  // Runs even when an ASSERT ends the test early, so no decoder thread outlives the test.
  ~SlideShow() override { JoinSlideShowDecoder(); }

  void WriteBackgrounds(int count) {
    std::vector<kit::Bytes> items;
    // Item n holds Numbered(n), so the published content tells which index was decoded.
    for (int n = 0; n < count; ++n) items.push_back(kit::EncodeRle24(Numbered(n)));
    Write("Data00.pkd", kit::BuildArchive(items, kit::OffsetBase::AfterIndex));
  }

  // Requires the sentinel behind the picture as well, so a copy running past kPictureBytes fails.
  bool LayerPictureAIs(const kit::Picture& picture) {
    return std::equal(picture.bgr.begin(), picture.bgr.end(), LayerPictureA.begin()) &&
           std::all_of(LayerPictureA.begin() + kPictureBytes, LayerPictureA.end(),
                       [](uint8_t b) { return b == kSentinel; });
  }
};

TEST_F(SlideShow, TheDecodedPictureIsPublishedIntoLayerPictureA) {
  WriteBackgrounds(3);
  StartSlideShowDecode(2);
  JoinSlideShowDecoder();
  EXPECT_TRUE(LayerPictureAIs(Numbered(2)));
  // The next start waits for the last decoder; the newest picture wins.
  StartSlideShowDecode(0);
  StartSlideShowDecode(1);
  JoinSlideShowDecoder();
  EXPECT_TRUE(LayerPictureAIs(Numbered(1)));
}

// The frame update starts the decoder under RenderLock and may join it there.
TEST_F(SlideShow, StartingAndJoiningUnderRenderLockPublishes) {
  WriteBackgrounds(2);
  {
    RenderLockGuard lock(RenderLock);
    StartSlideShowDecode(1);
    // Gives the decoder time to get as far as the lock; an immediate check could pass just because
    // decoding had not finished.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Still not published: the decoder cannot take the lock this thread holds.
    EXPECT_EQ(LayerPictureA, std::vector<uint8_t>(PictureBufferBytes(), kSentinel));
    StartSlideShowDecode(0);  // joins the first under the lock
    // The join must let the first picture through although this thread still holds the lock, or
    // the two threads would wait for each other forever.
    EXPECT_TRUE(LayerPictureAIs(Numbered(1)));
  }
  JoinSlideShowDecoder();
  EXPECT_TRUE(LayerPictureAIs(Numbered(0)));
}

TEST_F(SlideShow, BadItemsLeaveTheShownPicture) {
  WriteBackgrounds(2);
  // With items 0 and 1 in the archive, 2 is just past the end, 50 far past it and -1 before the
  // start.
  for (int index : {2, 50, -1}) {
    StartSlideShowDecode(index);
    JoinSlideShowDecoder();
    EXPECT_EQ(LayerPictureA, std::vector<uint8_t>(PictureBufferBytes(), kSentinel)) << index;
  }
  // A bad index does not ask the program to quit, unlike a missing archive.
  EXPECT_EQ(QuitFlag.load(), 0);
}

TEST_F(SlideShow, AStreamEndingEarlyPublishesOnlyWhatItDecoded) {
  const kit::Picture picture = Numbered(4);
  std::vector<kit::RleRun> runs;
  // Ten one-pixel runs give 10 * 3 = 30 bytes. Row 1 is used because it comes first in bgr, which
  // the comparison below reads from its beginning.
  for (int x = 0; x < 10; ++x) runs.push_back({picture.At(x, 1), 255, {}});
  Write("Data00.pkd",
        kit::BuildArchive({kit::EncodeRle24Runs(runs)}, kit::OffsetBase::AfterIndex));
  StartSlideShowDecode(0);
  JoinSlideShowDecoder();
  EXPECT_TRUE(std::equal(picture.bgr.begin(), picture.bgr.begin() + 30, LayerPictureA.begin()));
  EXPECT_TRUE(std::all_of(LayerPictureA.begin() + 30, LayerPictureA.end(),
                          [](uint8_t b) { return b == kSentinel; }));
}

TEST_F(SlideShow, AMissingArchiveIsReported) {
  StartSlideShowDecode(0);
  JoinSlideShowDecoder();
  EXPECT_EQ(QuitFlag.load(), 1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, kTextFileMissingCaption);
  // エラーコード[0x18568700]
  EXPECT_EQ(platform.boxes[0].text, "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x18568700]");
  EXPECT_EQ(LayerPictureA, std::vector<uint8_t>(PictureBufferBytes(), kSentinel));
}

// The decoder reads the file in chunks: a picture whose stream spans many
// of them, with runs cut at every possible place, decodes as it does from
// memory.
TEST_F(SlideShow, LongStreamsDecodeAcrossReadChunks) {
  ScreenWidth = 256;
  ScreenHeight = 256;
  // The fixture sized both buffers for its small screen, so they are allocated again at 256 x 256
  // before decoding.
  LayerPictureA.assign(PictureBufferBytes(), kSentinel);
  AllocateSlideShowBuffer();
  kit::Picture picture(256, 256);
  uint32_t seed = 12345;
  for (size_t i = 0; i < picture.alpha.size();) {
    // A fixed seed and unsigned wrap-around give the same picture on every run.
    seed = seed * 214013 + 2531011;
    // Yields 2 to 7 pixels when the remainder is 0, otherwise a single one.
    const size_t run = (seed >> 16) % 9 == 0 ? (seed >> 8) % 6 + 2 : 1;
    const uint8_t value = static_cast<uint8_t>(seed >> 20);
    // Advances i for the outer loop too, and stops a last run at the end of the picture.
    for (size_t k = 0; k < run && i < picture.alpha.size(); ++k, ++i) {
      picture.bgr[i * 3] = value;
      picture.bgr[i * 3 + 1] = static_cast<uint8_t>(value ^ 0x55);
      picture.bgr[i * 3 + 2] = static_cast<uint8_t>(i);
    }
  }
  const kit::Bytes stream = kit::EncodeRle24(picture);
  // Guards the premise of the test: a stream of 131072 bytes or less might not span enough chunks.
  ASSERT_GT(stream.size(), 2u * 64 * 1024);
  // The item in front makes the long stream start further into the archive than the first item's
  // data.
  Write("Data00.pkd", kit::BuildArchive({kit::EncodeRle24(Numbered(1)), stream},
                                        kit::OffsetBase::AfterIndex));
  StartSlideShowDecode(1);
  JoinSlideShowDecoder();
  EXPECT_TRUE(std::equal(picture.bgr.begin(), picture.bgr.end(), LayerPictureA.begin()));
}

}  // namespace
}  // namespace tsumugi
