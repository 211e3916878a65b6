// The object keywords: still pictures, number displays with their sources,
// sliding objects and their moving copies, the copy into the background and
// the pictures the objects are cut from.
#include <gtest/gtest.h>

#include <vector>

#include "kit/archive.h"
#include "kit/picture.h"
#include "state/pictures.h"
#include "system/menu_script_fixture.h"

namespace tsumugi::test {
namespace {

// x, y, w, h, srcX, srcY, aux0, aux1, kind, value, aux2, extra
std::vector<int32_t> Fields(const MenuObjectRecord& o) {
  return {o.x, o.y, o.w, o.h, o.srcX, o.srcY, o.aux0, o.aux1, o.kind, o.value, o.aux2, o.extra};
}

TEST_F(MenuScriptTest, StillPicturesAndNumberDisplays) {
  GameFlags[3] = 1;
  GameCounters[4] = 250;
  LongCounters[9] = -12;
  OmakeTable[2][1023] = 1;
  EXPECT_TRUE(RunText(
      "%SetObject(1,2,3,4,5,6,0);%SetObjectEx(1,2,3,4,5,6,1,99);"
      "%SetValue(1,2,3,4,5,6,1,3,2);%SetValue(1,2,3,4,5,6,2,4,3);%SetValue(1,2,3,4,5,6,3,9,4);"
      "%SetValue(1,2,3,4,5,6,6,1023,5);%SetValue(1,2,3,4,5,6,2,100,6);"
      "%SetValue(1,2,3,4,5,6,3,10,7);%SetValue(1,2,3,4,5,6,4,1024,8);"
      "%SetValue(1,2,3,4,5,6,7,0,9);%SetObject(1,2,3,4,5,6,48);$"));
  EXPECT_EQ(Fields(MenuObject[0]), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(Fields(MenuObject[1]), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 0, 0, 2, 0, 0, 99}));
  const int32_t values[] = {1, 250, -12, 1, 0, 0, 0, 0};  // objects 2-9
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i + 2);
    EXPECT_EQ(MenuObject[i + 2].kind, MenuObjectNumber);
    EXPECT_EQ(MenuObject[i + 2].value, values[i]);
    EXPECT_EQ(MenuObject[i + 2].extra, values[i]);
  }
  EXPECT_EQ(LayerTable[LayerParts].state, LayerStateShown);
}

TEST_F(MenuScriptTest, TheExtraOfAnObjectIsKeptByALaterSetObjectButItsKindIsNot) {
  EXPECT_TRUE(RunText("%SetObjectEx(1,2,3,4,5,6,0,99);%SetObject(7,8,9,10,11,12,0);$"));
  EXPECT_EQ(Fields(MenuObject[0]), (std::vector<int32_t>{7, 8, 9, 10, 11, 12, 0, 0, 1, 0, 0, 99}));
}

struct SlideCase {
  const char* name;
  int direction;
  // The moving copy of an object at (100, 200), 64 x 32 from (300, 400),
  // with step 8 and count 5 (its kind, which the compositor does not read,
  // left out).
  std::vector<int32_t> copy;
};

std::vector<int32_t> CopyFields() {
  MenuObjectRecord copy = MenuObjectSlide[3];
  copy.kind = 0;
  return Fields(copy);
}

class MenuScriptSlideTest : public MenuScriptTest,
                            public ::testing::WithParamInterface<SlideCase> {};

TEST_P(MenuScriptSlideTest, TheCopyStartsOffItsPlace) {
  const SlideCase& c = GetParam();
  const std::string args = "100,200,64,32,300,400,8,5," + std::to_string(c.direction) + ",3";
  EXPECT_TRUE(RunText("%SetAnimeObject(" + args + ");$"));
  EXPECT_EQ(Fields(MenuObject[3]),
            (std::vector<int32_t>{100, 200, 64, 32, 300, 400, 0, 0, 4, 0, 0, c.direction}));
  EXPECT_EQ(CopyFields(), c.copy);

  // With the effects off the object stands still, unless a block slides it.
  std::memset(MenuObjectSlide, 0, sizeof MenuObjectSlide);
  UserSettings.EffectFlag = 1;
  EXPECT_TRUE(RunText("%SetAnimeObject(" + args + ");$"));
  EXPECT_EQ(MenuObject[3].kind, MenuObjectPicture);
  EXPECT_EQ(Fields(MenuObjectSlide[3]), std::vector<int32_t>(12, 0));
  GameFlags[0] = 1;
  EXPECT_TRUE(RunText("%IfFlag(0,0);%SetAnimeObject(" + args + ");%endif;$"));
  EXPECT_EQ(MenuObject[3].kind, MenuObjectSliding);
  EXPECT_EQ(CopyFields(), c.copy);
}

INSTANTIATE_TEST_SUITE_P(
    Slides, MenuScriptSlideTest,
    ::testing::Values(
        SlideCase{"InFromTheRight", 0, {840, 200, 0, 32, 300, 400, 0, 0, 0, 0, 0, 8}},
        SlideCase{"InFromTheLeft", 1, {-40, 200, 0, 32, 364, 400, 0, 0, 0, 0, 0, 8}},
        SlideCase{"InFromTheTop", 2, {100, -40, 64, 0, 300, 432, 0, 0, 0, 0, 0, 8}},
        SlideCase{"InFromTheBottom", 3, {100, 600, 64, 0, 300, 400, 0, 0, 0, 0, 0, 8}},
        SlideCase{"FadingInFromTheRight", 4, {120, 200, 64, 32, 300, 400, 0, 0, 0, 5, 0, 8}},
        SlideCase{"FadingInFromTheLeft", 5, {80, 200, 64, 32, 300, 400, 0, 0, 0, 5, 0, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pixel of a bottom-up screen picture as (B, G, R).
std::vector<int> Pixel(const PictureBuffer& p, int x, int y) {
  const size_t at = PixelOffset(x, y, ScreenWidth, ScreenHeight);
  return {p[at], p[at + 1], p[at + 2]};
}

TEST_F(MenuScriptTest, WriteObjectCopiesItsRectangleIntoTheBackgroundClipped) {
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      const size_t at = PixelOffset(x, y, ScreenWidth, ScreenHeight);
      PartsSheet[at] = static_cast<uint8_t>(x);
      PartsSheet[at + 1] = static_cast<uint8_t>(y);
      PartsSheet[at + 2] = 200;
    }
  MenuObject[2].kind = MenuObjectNumber;
  // 8 x 16 pixels from (16, 20) to (796, 590): four columns and six rows
  // fall off the screen; then a width that is no multiple of 8 draws nothing.
  EXPECT_TRUE(RunText("%WriteObject(796,590,8,16,16,20,2);%WriteObject(0,0,7,1,0,0,3);$"));
  EXPECT_EQ(MenuObject[2].kind, MenuObjectNumber);  // unchanged
  EXPECT_EQ(MenuObject[2].x, 796);
  // BlendRun at 255 over black: the byte one below the source.
  EXPECT_EQ(Pixel(BackgroundPicture, 796, 590), (std::vector<int>{15, 19, 199}));
  EXPECT_EQ(Pixel(BackgroundPicture, 799, 599), (std::vector<int>{18, 28, 199}));
  EXPECT_EQ(Pixel(BackgroundPicture, 795, 590), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Pixel(BackgroundPicture, 0, 0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(MenuObject[3].w, 7);
}

TEST_F(MenuScriptTest, LoadFileFillsTheTargetPictureAndItsMask) {
  std::vector<kit::Bytes> sprites;
  for (int n = 0; n < 3; ++n)
    sprites.push_back(kit::EncodeRle32(
        kit::Picture(ScreenWidth, ScreenHeight, {static_cast<uint8_t>(10 + n), 1, 2}, 100)));
  ASSERT_TRUE(kit::WriteFile(folder.File("data01.pkd"),
                             kit::BuildArchive(sprites, kit::OffsetBase::FileStart)));
  EXPECT_TRUE(RunText("%LoadFile(0,0);%LoadFile(1,1);%LoadFile(5,2);$"));
  const struct {
    const PictureBuffer& colour;
    const PictureBuffer& mask;
    int blue;
  } targets[] = {{PartsSheet, PartsSheetMask, 10},
                 {LayerPictureA, LayerPictureAMask, 11},
                 {LayerPictureB, LayerPictureBMask, 12}};
  for (const auto& t : targets) {
    SCOPED_TRACE(t.blue);
    EXPECT_EQ(Pixel(t.colour, 400, 300), (std::vector<int>{t.blue, 1, 2}));
    EXPECT_EQ(Pixel(t.mask, 400, 300), (std::vector<int>{100, 100, 100}));
  }
}

}  // namespace
}  // namespace tsumugi::test
