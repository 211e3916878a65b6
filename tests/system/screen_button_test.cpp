// The clickable rectangle of the system screens, hit and drawn, and the
// hover highlight they share.
#include <gtest/gtest.h>

#include <vector>

#include "screen/buffers.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "support/temp_game_folder.h"
#include "system/screen_button.h"

namespace tsumugi::test {
namespace {

TEST(ScreenButtonTest, BothEdgesAreInside) {
  const ScreenButton b{100, 50, 20, 10, 0, 0, 0, 0, 1, 0};
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {
      {100, 50, true},  {120, 60, true},  {110, 55, true},  {99, 55, false},
      {121, 55, false}, {110, 49, false}, {110, 61, false}, {120, 61, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreenButtonContains(b, c.x, c.y), c.inside) << c.x << "," << c.y;
  // Far corners do not wrap around.
  const ScreenButton wide{INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX, 0, 0, 0, 0, 1, 0};
  EXPECT_TRUE(ScreenButtonContains(wide, INT32_MAX, INT32_MAX));
  EXPECT_FALSE(ScreenButtonContains(wide, 0, 0));
}

class ScreenButtonDrawTest : public HeadlessTest {
 protected:
  ScreenButtonDrawTest() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateScreenBuffers();
  }
  ~ScreenButtonDrawTest() override { FreeScreenBuffers(); }

  static std::vector<int> Pixel(const PictureBuffer& p, int x, int y) {
    const size_t at = PixelOffset(x, y, ScreenWidth, ScreenHeight);
    return {p[at], p[at + 1], p[at + 2]};
  }
};

TEST_F(ScreenButtonDrawTest, DrawsItsRectangleOfTheSheetThroughTheMask) {
  PictureBuffer sheet(PictureBufferBytes(), 0);
  PictureBuffer mask(PictureBufferBytes(), 0);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const size_t at = PixelOffset(x, y, 800, 600);
      sheet[at] = 200;
      sheet[at + 1] = static_cast<uint8_t>(x);
      sheet[at + 2] = static_cast<uint8_t>(y);
      const uint8_t alpha = x < 16 ? 255 : 0;
      mask[at] = mask[at + 1] = mask[at + 2] = alpha;
    }
  std::fill(FrameBuffer.begin(), FrameBuffer.end(), 100);
  // 16 x 4 pixels from (8, 30) to (788, 598): two rows and four columns
  // fall off the screen, and the sheet's mask hides its columns from 16 on.
  DrawScreenButton({788, 598, 16, 4, 8, 30, 0, 0, 1, 0}, sheet, mask);
  // Through the mask at 255, then at 255: blue 100 -> 199 -> 198; the
  // others fall to the sheet's own values.
  EXPECT_EQ(Pixel(FrameBuffer, 788, 598), (std::vector<int>{198, 8, 30}));
  EXPECT_EQ(Pixel(FrameBuffer, 795, 599), (std::vector<int>{198, 15, 31}));
  EXPECT_EQ(Pixel(FrameBuffer, 799, 599), (std::vector<int>{100, 100, 100}));  // masked out
  EXPECT_EQ(Pixel(FrameBuffer, 787, 598), (std::vector<int>{100, 100, 100}));
  EXPECT_EQ(Pixel(FrameBuffer, 788, 597), (std::vector<int>{100, 100, 100}));
}

TEST(HoverHighlightTest, IsTheClickIconsRecord) {
  ShowHoverHighlight(10, 20, 30, 40, 50, 60, 3);
  const LayerRecord& r = LayerTable[LayerClickIcon];
  EXPECT_EQ(&HoverHighlight(), &r);
  EXPECT_EQ(std::vector<int32_t>({r.x, r.y, r.srcX, r.srcY, r.width, r.height, r.alpha, r.state,
                                  r.speed}),
            std::vector<int32_t>({10, 20, 50, 60, 30, 40, 255, 1, 3}));
  HideHoverHighlight();
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.speed, HoverNone);
  EXPECT_EQ(r.x, 10);  // its place is kept
}

}  // namespace
}  // namespace tsumugi::test
