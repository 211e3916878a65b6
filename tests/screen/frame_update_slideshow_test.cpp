// The picture slide show of LayerOverlay on a 16 x 2 screen, with the real
// decoder reading a kit-made background archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/random.h"
#include "picture_fixtures.h"
#include "screen/picture_archives.h"
#include "shell/frame_update.h"
#include "state/layers.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

// Drives the slide show through UpdateTimedVisuals and checks which picture it picks, how the old
// one gives way and what ends up in the picture buffers. A change moves LayerPictureA into
// BackgroundPicture and starts a decode of the next picture into LayerPictureA. That decode may
// outlast the update, so tests call JoinSlideShowDecoder before they read the result. Cross-fades
// follow the clock, while wipes lower a threshold by the speed once per update. Random picks are
// made repeatable by seeding right before the step that draws.
constexpr uint8_t kShown = 0x5a;  // what LayerPictureA shows before any decode

// The slide show's pick of an index below count from one draw.
int32_t IndexOfDraw(int r, int32_t count) {
  // The top draw 32767 scales to exactly count, one past the last index, which is why the next
  // line caps it: with a count of 3 it gives 3 and becomes 2.
  const auto scaled = static_cast<int32_t>(static_cast<float>(static_cast<double>(r) * count / 32767.0));
  return std::min(scaled, count - 1);
}

// The first seed whose next draw gives `index` of `count`.
uint32_t SeedDrawing(int32_t index, int32_t count) {
  // The search uses up the draw it tests, so a caller must seed again with the returned value
  // before running the step. It does not end if no draw can give the index.
  for (uint32_t seed = 0;; ++seed) {
    SeedRandom(seed);
    if (IndexOfDraw(Random15(), count) == index) return seed;
  }
}

// The first seed whose next draw is the top value 32767.
uint32_t SeedOfTopDraw() {
  for (uint32_t seed = 0;; ++seed) {
    SeedRandom(seed);
    if (Random15() == 32767) return seed;
  }
}

class SlideShowStep : public test::SmallScreenTest {
 protected:
  LayerRecord& show = LayerTable[LayerOverlay];

  SlideShowStep() {
    for (PictureBuffer* buffer : {&BackgroundPicture, &LayerPictureAMask, &RulePicture}) {
      buffer->assign(PictureBufferBytes(), 0);
    }
    LayerPictureA.assign(PictureBufferBytes(), kShown);
    AllocateSlideShowBuffer();
    std::vector<kit::Bytes> items;
    // Picture n of the archive is Numbered(n), so a decoded buffer tells which archive entry was
    // asked for.
    for (int n = 0; n < 6; ++n) items.push_back(kit::EncodeRle24(Numbered(n)));
    Write("Data00.pkd", kit::BuildArchive(items, kit::OffsetBase::AfterIndex));
    SlideShowRunning = 1;
  }
  // A test may end with a decode still under way, so it is waited for here, before the next
  // fixture refills the same buffers.
  ~SlideShowStep() override { JoinSlideShowDecoder(); }

  // The record's fields are reused: x is the picture count, imageId the first picture, width the
  // interval in ms and height the time of the last change. srcX, the index, starts at 0.
  void Start(int32_t state, int32_t count, int32_t speed, int32_t interval = 2000) {
    show = {};
    show.state = state;
    show.x = count;
    show.imageId = 1;
    show.width = interval;
    show.height = static_cast<int32_t>(platform.clock);
    show.speed = speed;
    // For wipes and gated shows alpha is the threshold, which falls from 255; for the other shows
    // it is the opacity, which rises from 0.
    show.alpha = state & (SlideShowWipe | SlideShowGated | SlideShowGatedRandom) ? 255 : 0;
  }
  // Time is counted from the last change, because a change stores its own time in height.
  void After(uint32_t ms) { platform.clock = static_cast<uint32_t>(show.height) + ms; }

  static bool Holds(const PictureBuffer& buffer, const kit::Picture& picture) {
    return std::equal(picture.bgr.begin(), picture.bgr.end(), buffer.begin());
  }
  static bool Filled(const PictureBuffer& buffer, uint8_t value) {
    return std::all_of(buffer.begin(), buffer.begin() + kPictureBytes,
                       [value](uint8_t b) { return b == value; });
  }
};

TEST_F(SlideShowStep, AStoppedShowStopsEveryTimedVisualOfTheFrame) {
  Start(SlideShowCrossFade, 3, 2800);
  SlideShowRunning = 0;
  LayerRecord& telop = LayerTable[LayerTelop];
  telop = {};
  telop.state = LayerStateFadeOut;
  telop.alpha = 255;
  telop.speed = 2800;
  TransitionStart = platform.clock;
  // Far past both the interval and the end of the telop's fade, so anything that still ran would
  // change a value.
  After(5000);
  const LayerRecord before = show;
  EXPECT_TRUE(UpdateTimedVisuals());
  EXPECT_EQ(show.alpha, before.alpha);
  EXPECT_EQ(show.srcX, before.srcX);
  EXPECT_EQ(telop.alpha, 255);
  EXPECT_EQ(telop.state, LayerStateFadeOut);
}

TEST_F(SlideShowStep, TheCrossFadeRisesThenShowsTheNextPicture) {
  Start(SlideShowCrossFade, 3, 2800);
  After(100);
  UpdateTimedVisuals();
  EXPECT_EQ(show.alpha, 28);
  // The interval has to be exceeded: at exactly 2000 ms the picture stays, with the level of 560
  // capped at 255, and the change comes at 2001 ms.
  After(2000);
  UpdateTimedVisuals();
  EXPECT_EQ(show.alpha, 255);
  EXPECT_EQ(show.srcX, 0);

  After(2001);
  const uint32_t changeTime = platform.clock;
  UpdateTimedVisuals();
  JoinSlideShowDecoder();
  EXPECT_EQ(show.srcX, 1);
  EXPECT_EQ(show.alpha, 0);
  EXPECT_EQ(static_cast<uint32_t>(show.height), changeTime);
  EXPECT_TRUE(Filled(BackgroundPicture, kShown));  // the picture shown so far
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(2)));  // first picture 1 + index 1

  // The index wraps at the count.
  show.srcX = 2;
  After(2001);
  UpdateTimedVisuals();
  JoinSlideShowDecoder();
  EXPECT_EQ(show.srcX, 0);
  EXPECT_TRUE(Holds(BackgroundPicture, Numbered(2)));
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(1)));
}

TEST_F(SlideShowStep, AHardCutShowsTheNewPictureWhole) {
  // A speed of -1 means no fade: the alpha is 255 after only 10 ms.
  Start(SlideShowCrossFade, 3, -1);
  After(10);
  UpdateTimedVisuals();
  EXPECT_EQ(show.alpha, 255);
}

TEST_F(SlideShowStep, AShowWithoutPicturesStops) {
  Start(SlideShowRandom, 0, 2800);
  After(5000);
  UpdateTimedVisuals();
  EXPECT_EQ(SlideShowRunning, 0);
  EXPECT_TRUE(Filled(LayerPictureA, kShown));
}

TEST_F(SlideShowStep, TheRandomShowNeverRepeatsThePictureShown) {
  // With two pictures, one draw in two would land on the picture shown, so six changes in a row
  // would soon reveal a repeat.
  Start(SlideShowRandom, 2, 2800);
  for (int change = 0; change < 6; ++change) {
    const int32_t before = show.srcX;
    After(2001);
    UpdateTimedVisuals();
    EXPECT_NE(show.srcX, before) << change;
    EXPECT_GE(show.srcX, 0);
    EXPECT_LT(show.srcX, 2);
  }
}

TEST_F(SlideShowStep, TheTopDrawOfTheRandomShowStaysBelowTheCount) {
  Start(SlideShowRandom, 3, 2800);
  After(2001);
  SeedRandom(SeedOfTopDraw());
  UpdateTimedVisuals();
  JoinSlideShowDecoder();
  EXPECT_EQ(show.srcX, 2);
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(3)));  // first picture 1 + index 2
}

TEST_F(SlideShowStep, TheGatedRandomShowSearchesFromItsDrawBelowTheCount) {
  // Interval 0 lets the wipe step as soon as 1 ms has passed, and speed 255 takes the threshold
  // from 0 to -255 in a single update.
  Start(SlideShowGatedRandom, 4, 255, 0);
  show.alpha = 0;  // the wipe is at its end: the next step changes
  show.y = 1;
  show.srcY = 10;
  show.srcX = 1;
  // The entry for index i is srcY + i in row y, so indexes 0 to 3 read entries 10 to 13, here all
  // unlocked.
  for (int i = 0; i < 4; ++i) SetOmakeAt(1, 10 + i, 1);
  After(1);
  SeedRandom(SeedOfTopDraw());
  UpdateTimedVisuals();
  JoinSlideShowDecoder();
  // The top draw is index 3, where the search starts and ends at once.
  EXPECT_EQ(show.srcX, 3);
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(4)));
}

TEST_F(SlideShowStep, TheGatedRandomShowNeverTakesThePictureShown) {
  for (int32_t shown = 0; shown < 3; ++shown) {
    SCOPED_TRACE(shown);
    Start(SlideShowGatedRandom, 3, 255, 0);
    show.alpha = 0;
    show.y = 0;
    show.srcY = 0;
    show.srcX = shown;
    for (int i = 0; i < 3; ++i) SetOmakeAt(0, i, 1);
    After(1);
    SeedRandom(SeedDrawing(shown, 3));  // the draw lands on the shown picture
    UpdateTimedVisuals();
    JoinSlideShowDecoder();
    // A draw on the shown picture moves on to the next index and wraps: with index 2 shown, the
    // pick is 0 and picture 1 is decoded.
    EXPECT_EQ(show.srcX, (shown + 1) % 3);
    EXPECT_TRUE(Holds(LayerPictureA, Numbered(1 + (shown + 1) % 3)));
  }
}

TEST_F(SlideShowStep, TheHardWipeCopiesThePixelsTheRuleHasReached) {
  Start(SlideShowWipe, 3, 100);
  // Only the first byte of a pixel is set as its rule value: 200 in the upper row, 100 in the
  // lower.
  for (int p = 0; p < kWidth * kHeight; ++p) RulePicture[p * 3] = p < 16 ? 200 : 100;
  After(1000);
  UpdateTimedVisuals();  // before the interval: nothing
  EXPECT_EQ(show.alpha, 255);
  After(2001);
  // A pixel is copied once the threshold is down to its rule value or lower, so 155 reaches the
  // 200s but not the 100s.
  UpdateTimedVisuals();  // threshold 155
  EXPECT_EQ(show.alpha, 155);
  for (int p = 0; p < kWidth * kHeight; ++p) {
    EXPECT_EQ(BackgroundPicture[p * 3], p < 16 ? kShown : 0) << p;
  }
  // The clock does not move between these updates: past the interval each call lowers the
  // threshold by 100, from 155 to 55 and then to -45.
  UpdateTimedVisuals();  // 55: every pixel
  EXPECT_TRUE(Filled(BackgroundPicture, kShown));
  UpdateTimedVisuals();  // below 0: the next picture
  JoinSlideShowDecoder();
  EXPECT_EQ(show.alpha, 255);
  EXPECT_EQ(show.srcX, 1);
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(2)));
}

TEST_F(SlideShowStep, TheMaskedWipeRaisesTheMaskThenCommitsThePicture) {
  Start(SlideShowWipe | SlideShowMasked, 3, 128, 0);
  for (int p = 0; p < kWidth * kHeight; ++p) RulePicture[p * 3] = p % 2 ? 255 : 0;
  After(1);
  UpdateTimedVisuals();  // threshold 127
  for (int p = 0; p < 4; ++p) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(LayerPictureAMask[p * 3 + k], p % 2 ? 128 : 0) << p;
  }
  // The odd pixels go from 128 to 256 and are capped at 255, while the even ones get their first
  // 128.
  UpdateTimedVisuals();  // -1: every pixel rises, capped
  for (int p = 0; p < 4; ++p) EXPECT_EQ(LayerPictureAMask[p * 3], p % 2 ? 255 : 128) << p;
  // A masked wipe ends at minus the speed instead of below 0, which gives pixels with rule 0 a
  // step of their own before the commit.
  UpdateTimedVisuals();  // -129 <= -128: done
  JoinSlideShowDecoder();
  EXPECT_TRUE(Filled(LayerPictureAMask, 0));
  EXPECT_TRUE(Filled(BackgroundPicture, kShown));
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(2)));
  EXPECT_EQ(show.alpha, 255);
}

TEST_F(SlideShowStep, TheMaskedWipeAtSpeedZeroCommitsThePictureAtOnce) {
  Start(SlideShowWipe | SlideShowMasked, 3, 0, 0);
  // Speed 0 never lowers the threshold, so the commit cannot wait for it. The fill of 77 shows
  // that the mask is cleared even though no step raised it.
  std::fill(LayerPictureAMask.begin(), LayerPictureAMask.end(), 77);
  After(1);
  UpdateTimedVisuals();
  JoinSlideShowDecoder();
  EXPECT_TRUE(Filled(LayerPictureAMask, 0));
  EXPECT_TRUE(Filled(BackgroundPicture, kShown));
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(2)));
  EXPECT_EQ(show.srcX, 1);
  EXPECT_EQ(show.alpha, 255);
}

TEST_F(SlideShowStep, TheGatedShowTakesTheNextUnlockedPicture) {
  Start(SlideShowGated, 4, 255, 0);
  show.y = 1;      // extras row
  show.srcY = 10;  // its first entry
  // Only entry 12 is unlocked, so the search from index 0 passes 0 and 1 and stops at 2.
  SetOmakeAt(1, 12, 1);
  After(1);
  UpdateTimedVisuals();  // threshold 0
  UpdateTimedVisuals();  // below 0: the change
  JoinSlideShowDecoder();
  EXPECT_TRUE(Holds(LayerPictureA, Numbered(3)));  // first picture 1 + index 2
  // The plain gated show keeps the index where its next search starts, one past the picture taken,
  // whereas the gated random show keeps the index of the picture itself.
  EXPECT_EQ(show.srcX, 3);  // the search goes on after it
}

TEST_F(SlideShowStep, AGatedShowWithNothingUnlockedKeepsItsPicture) {
  for (int32_t state : {SlideShowGated, SlideShowGatedRandom}) {
    Start(state | SlideShowMasked, 4, 255, 0);
    show.y = 2;
    show.srcY = 0;
    show.srcX = 1;
    After(1);
    // At speed 255 the threshold is 0 and then -255, so the masked wipe reaches its end within
    // these updates and the search does run.
    for (int step = 0; step < 3; ++step) UpdateTimedVisuals();
    JoinSlideShowDecoder();
    EXPECT_TRUE(Filled(LayerPictureA, kShown)) << state;  // no decode started
    EXPECT_EQ(show.srcX, 1) << state;
    EXPECT_EQ(SlideShowRunning, 1) << state;
  }
}

}  // namespace
}  // namespace tsumugi
