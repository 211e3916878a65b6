// Name plates: switched on with their size and place, read from the plate
// archive, recoloured, and drawn (plate, then name) without the top row.
#include "screen/name_plate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/loop_flags.h"
#include "kit/archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "screen/layer_table.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

constexpr int kW = 64;
constexpr int kH = 40;

// Rounds towards negative infinity, where plain C++ division rounds towards zero: -100 gives -1
// here, while -100 / 256 is 0. Blending towards a darker source has a negative product, so the
// expected bytes depend on this.
int FloorDiv256(int product) { return product >= 0 ? product / 256 : -((-product + 255) / 256); }
// One byte through BlendMaskedRun: the source weighed by the mask, then
// that blended at the run's alpha.
int Masked(int d, int s, int m, int a) {
  // A mask of 255 weighs 255/256 rather than one, so a brighter source is not quite reached: d 50,
  // s 200, m 255 gives t 199, and an alpha of 255 then gives 198.
  const int t = d + FloorDiv256((s - d) * m);
  return d + FloorDiv256((t - d) * a);
}

// The plate code works on globals that outlive a test, so the constructor resets the ones these
// tests read. A test must call WriteArchive before EnableNamePlate, which already loads entry 0.
class NamePlateTest : public HeadlessTest {
 protected:
  NamePlateTest() {
    ScreenWidth = kW;
    ScreenHeight = kH;
    QuitFlag = 0;
    GameMode = 0;
    HistoryPosition = 0;
    NamePlateEnabled = 0;
    std::memset(NamePlateArchiveName, 0, sizeof NamePlateArchiveName);
    // 64 * 40 * 4 + 10000 = 20240 bytes. A test that enlarges the screen has to assign this buffer
    // again.
    PictureReadBuffer.assign(kW * kH * 4 + 10000, 0);
    ClearLayerTable();
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
  }

  // Entry 0 the plate, entry n the name of speaker n; w x h each.
  void WriteArchive(int w, int h, int names) {
    // An item's position here is its entry number, so the plate must be pushed first. Name n has
    // 100 + n as its first colour byte, which lets a test tell names apart by one byte.
    std::vector<kit::Bytes> items;
    kit::Picture plate(w, h, {200, 200, 200}, 255);
    kit::FillRect(plate, 0, 0, w, 1, {10, 10, 10}, 255);  // the top row is never drawn
    kit::FillRect(plate, 0, h - 1, 1, 1, {200, 200, 200}, 0);  // a transparent corner
    items.push_back(kit::EncodeRle32(plate));
    for (int n = 1; n <= names; ++n)
      items.push_back(kit::EncodeRle32(kit::Picture(w, h, {uint8_t(100 + n), 0, 0}, 255)));
    ASSERT_TRUE(kit::WriteFile(folder.File("Plates.pkd"),
                               kit::BuildArchive(items, kit::OffsetBase::FileStart)));
    std::strcpy(NamePlateArchiveName, "plates.pkd");  // found whatever its case
  }

  // The byte of screen pixel (x, y from the top) in a bottom-up frame.
  static uint8_t At(const PictureBuffer& frame, int x, int y) {
    return frame[PixelOffset(x, y, kW, kH)];
  }
};

// Zeros for width, height and y select the defaults, which is why zero is missing from the refused
// sizes tested further down.
TEST_F(NamePlateTest, DefaultsGiveA256By32PlateAt435) {
  ScreenWidth = 800;
  ScreenHeight = 600;
  PictureReadBuffer.assign(800 * 600 * 4 + 10000, 0);
  WriteArchive(256, 32, 0);
  EXPECT_TRUE(EnableNamePlate(1, 0, 0, 0, 0));
  EXPECT_EQ(NamePlateEnabled, 1);
  EXPECT_EQ(NamePlateWidth, 256);
  EXPECT_EQ(NamePlateHeight, 32);
  EXPECT_EQ(NamePlateY, 435);
  for (const PictureBuffer* b : {&NamePlateBase, &NamePlateBaseMask, &NamePlateName, &NamePlateNameMask})
    EXPECT_EQ(b->size(), 256u * 32 * 3);
  EXPECT_EQ(NamePlateBase[PixelOffset(5, 5, 256, 32)], 200);
  // The top row is loaded like the others; leaving it out is the business of drawing alone.
  EXPECT_EQ(NamePlateBase[PixelOffset(5, 0, 256, 32)], 10);
}

TEST_F(NamePlateTest, OffClearsOnlyTheFlag) {
  WriteArchive(16, 4, 1);
  ASSERT_TRUE(EnableNamePlate(1, 16, 4, 8, 10));
  // Sizes passed along with the off switch are ignored: the plate stays 16 x 4 and its picture
  // stays loaded.
  EXPECT_TRUE(EnableNamePlate(0, 32, 8, 1, 1));
  EXPECT_EQ(NamePlateEnabled, 0);
  EXPECT_EQ(NamePlateWidth, 16);
  EXPECT_EQ(NamePlateBase.size(), 16u * 4 * 3);
}

TEST_F(NamePlateTest, SizesThatMakeNoPictureAreRefused) {
  WriteArchive(16, 4, 1);
  ASSERT_TRUE(EnableNamePlate(1, 16, 4, 8, 10));
  // A negative width, a negative height and an oversized width, each against the 16 x 4 plate
  // already set up. A refusal must leave that earlier size in place.
  for (auto [w, h] : {std::pair{-8, 4}, std::pair{16, -1}, std::pair{100000, 4}}) {
    EXPECT_FALSE(EnableNamePlate(1, w, h, 0, 0));
    EXPECT_EQ(NamePlateWidth, 16);
    EXPECT_EQ(NamePlateHeight, 4);
  }
}

TEST_F(NamePlateTest, AMissingArchiveIsReportedAndThePicturesStay) {
  WriteArchive(16, 4, 1);
  ASSERT_TRUE(EnableNamePlate(1, 16, 4, 8, 10));
  ASSERT_TRUE(SetNameImage(1, 0));
  // A copy, taken while the picture is loaded, so that the failed load can be shown to have
  // written nothing.
  const PictureBuffer name = NamePlateName;
  std::strcpy(NamePlateArchiveName, "gone.pkd");
  EXPECT_FALSE(LoadNamePlatePicture(1, NamePlateName, NamePlateNameMask));
  EXPECT_NE(QuitFlag, 0);
  ASSERT_EQ(platform.boxes.size(), 1u);
  // The box holds CP932 bytes, so the UTF-8 literal is converted before comparing.
  EXPECT_EQ(platform.boxes[0].text, kit::ToCp932("エラーコード[0x28569509]"));
  EXPECT_EQ(platform.boxes[0].caption, kit::ToCp932("ファイルが存在しません。"));
  EXPECT_EQ(NamePlateName, name);
}

TEST_F(NamePlateTest, KeepLeavesTheNamePicture) {
  WriteArchive(16, 4, 2);
  ASSERT_TRUE(EnableNamePlate(1, 16, 4, 8, 10));
  SetNameImage(1, 0);
  // The second argument 1 means keep: entry 2 is not loaded and the first byte stays 101. The same
  // call with 0 brings 102.
  SetNameImage(2, 1);
  EXPECT_EQ(NamePlateName[0], 101);
  SetNameImage(2, 0);
  EXPECT_EQ(NamePlateName[0], 102);
}

TEST_F(NamePlateTest, FillRecoloursThePlateAndKeepsItsShape) {
  WriteArchive(16, 4, 0);
  ASSERT_TRUE(EnableNamePlate(1, 16, 4, 8, 10));
  const PictureBuffer mask = NamePlateBaseMask;
  EXPECT_TRUE(FillNamePlate(1, 2, 3));
  for (size_t at = 0; at < NamePlateBase.size(); at += 3) {
    ASSERT_EQ(NamePlateBase[at], 1);
    ASSERT_EQ(NamePlateBase[at + 1], 2);
    ASSERT_EQ(NamePlateBase[at + 2], 3);
  }
  EXPECT_EQ(NamePlateBaseMask, mask);
  EXPECT_EQ(NamePlateBaseMask[PixelOffset(0, 3, 16, 4)], 0);  // the corner stays clear
}

TEST_F(NamePlateTest, DrawsThePlateAndTheNameWithoutTheTopRow) {
  WriteArchive(16, 4, 1);
  ASSERT_TRUE(EnableNamePlate(1, 16, 4, 8, 10));
  SetNameImage(1, 0);
  LayerTable[LayerNameWindow].imageId = 1;
  // This alpha applies to the name only; the plate is blended with the 255 passed to
  // DrawNamePlate.
  LayerTable[LayerNameWindow].alpha = 128;
  PictureBuffer frame(static_cast<size_t>(kW) * kH * 3 + 8, 50);
  EXPECT_TRUE(DrawNamePlate(frame, 255));
  const int plate = Masked(50, 200, 255, 255);
  // The name goes over the plate already drawn: from 198 towards 101 at alpha 128 gives 149.
  const int shown = Masked(plate, 101, 255, 128);
  // Screen rows 10-12 show picture rows 1-3; row 13 and the sides are untouched.
  for (int y = 10; y <= 12; ++y) {
    // Picture row 3 lands on screen row 12, and its left pixel is the plate's transparent corner.
    // There the name blends with the bare background: from 50 towards 101 gives 75.
    EXPECT_EQ(At(frame, 8, y), y == 12 ? Masked(50, 101, 255, 128) : shown) << y;
    EXPECT_EQ(At(frame, 23, y), shown) << y;
    EXPECT_EQ(At(frame, 7, y), 50);
    EXPECT_EQ(At(frame, 24, y), 50);
  }
  EXPECT_EQ(At(frame, 12, 9), 50);
  EXPECT_EQ(At(frame, 12, 13), 50);
}

TEST_F(NamePlateTest, AZeroPlateYUsesTheNameLayersY) {
  WriteArchive(16, 4, 1);
  ASSERT_TRUE(EnableNamePlate(1, 16, 4, 8, 10));
  // Set after enabling, because passing 0 as y to EnableNamePlate would store the default instead.
  NamePlateY = 0;
  LayerTable[LayerNameWindow].imageId = 1;
  LayerTable[LayerNameWindow].y = 30;
  PictureBuffer frame(static_cast<size_t>(kW) * kH * 3 + 8, 50);
  DrawNamePlate(frame, 255);
  EXPECT_EQ(At(frame, 12, 30), Masked(50, 200, 255, 255));
  EXPECT_EQ(At(frame, 12, 10), 50);
}

TEST_F(NamePlateTest, NothingIsDrawnWithoutASpeakerAndTheHistoryViewFollowsItsRecord) {
  WriteArchive(16, 4, 1);
  ASSERT_TRUE(EnableNamePlate(1, 16, 4, 8, 10));
  const PictureBuffer blank(static_cast<size_t>(kW) * kH * 3 + 8, 50);
  PictureBuffer frame = blank;
  LayerTable[LayerNameWindow].imageId = 0;
  DrawNamePlate(frame, 255);
  EXPECT_EQ(frame, blank);

  // In this mode the speaker of the record at HistoryPosition decides, not the layer's imageId.
  // Record 3 has speaker 0 from the constructor's memset, so nothing is drawn until it is set to
  // 2.
  GameMode = ModeHistoryView;
  HistoryPosition = 3;
  DrawNamePlate(frame, 255);
  EXPECT_EQ(frame, blank);
  MessageHistory.records[3].speaker = 2;
  DrawNamePlate(frame, 255);
  EXPECT_NE(frame, blank);

  frame = blank;
  // The reverse case: a layer with an image does not help when the history record has no speaker.
  LayerTable[LayerNameWindow].imageId = 5;
  MessageHistory.records[3].speaker = 0;
  DrawNamePlate(frame, 255);
  EXPECT_EQ(frame, blank);
}

}  // namespace
}  // namespace tsumugi::test
