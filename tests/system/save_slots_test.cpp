// The slot saves around the game state: the thumbnail, the date table of
// the slot lists, the slot thumbnail reader, the quick save's marks and the
// refused slot number.
#include <gtest/gtest.h>

#include <filesystem>

#include "save_fixture.h"

namespace tsumugi::test {
namespace {

namespace fs = std::filesystem;

// A surface byte that differs from its neighbours in every direction and
// colour.
uint8_t SurfaceByte(int x, int row, int c) {
  // The cast wraps and the modulo term bends the pattern. On a straight ramp the mean of nine
  // evenly spaced bytes would equal the middle one, and sampling just the centre would pass as
  // averaging.
  return static_cast<uint8_t>(x * 7 + row * 13 + c * 101 + (x * row) % 5);
}

// Rows are packed at ScreenWidth * 3 bytes without padding, so the screen size must be set before
// this runs.
void FillSurface() {
  for (int row = 0; row < ScreenHeight; ++row)
    for (int x = 0; x < ScreenWidth; ++x)
      for (int c = 0; c < 3; ++c)
        GdiPresentSurface[(static_cast<size_t>(row) * ScreenWidth + x) * 3 + c] =
            SurfaceByte(x, row, c);
}

// The mean of the nine source bytes at cols x rows (rows counted from the
// bottom, as the buffers store them).
uint8_t Mean(std::initializer_list<int> cols, std::initializer_list<int> rows, int c) {
  int sum = 0;
  for (int row : rows)
    for (int x : cols) sum += SurfaceByte(x, row, c);
  // The divisor is fixed, so callers must pass three columns and three rows. The remainder is
  // dropped, as the expected thumbnail bytes require.
  return static_cast<uint8_t>(sum / 9);
}

uint8_t ThumbnailByte(const std::vector<uint8_t>& t, int x, int row, int c) {
  return t[(static_cast<size_t>(row) * 256 + x) * 3 + c];
}

class ThumbnailTest : public SaveFileTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThumbnailTest, EachPixelIsTheMeanOfItsNineSourcePixels) {
  const bool wide = GetParam();
  // The size has to change before FillSurface, which lays out its rows by the current width.
  if (!wide) UseScreen(false);
  FillSurface();
  // The filler makes thumbnail bytes that are left unwritten stand out in the comparison.
  std::vector<uint8_t> thumbnail(kSaveThumbnailBytes, 0xcd);
  WriteSaveThumbnail(std::span<uint8_t, kSaveThumbnailBytes>(thumbnail.data(), kSaveThumbnailBytes));
  for (int i = 0; i < 192; ++i)
    for (int j = 0; j < 256; ++j)
      for (int c = 0; c < 3; ++c) {
        uint8_t expected;
        if (wide) {
          // The last pixel, j = 255 and i = 191, reaches column 783 and row 579. That leaves 16
          // columns unused on each side and rows 580 to 599 unused at the top.
          expected = Mean({3 * j + 16, 3 * j + 17, 3 * j + 18}, {3 * i, 3 * i + 3, 3 * i + 6}, c);
        } else {
          // Five source pixels give two thumbnail pixels, so 640 x 480 becomes 256 x 192. The pair
          // starts at offsets 0 and 2 and shares the middle column: j = 3 gives bx = 1, u = 1 and
          // columns 7 to 9.
          const int bx = j / 2, u = j % 2, by = i / 2, v = i % 2;
          const int x0 = 5 * bx + 2 * u, r0 = 5 * by + 2 * v;
          expected = Mean({x0, x0 + 1, x0 + 2}, {r0, r0 + 1, r0 + 2}, c);
        }
        // A fatal check stops at the first wrong byte instead of reporting up to 147456 of them.
        ASSERT_EQ(ThumbnailByte(thumbnail, j, i, c), expected) << j << "," << i << "," << c;
      }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThumbnailTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "800x600" : "640x480"); });

TEST_F(SaveFileTest, TheSlotThumbnailShowsTheComposedScene) {
  Live(Sample(SaveScene::Text));
  // With the presented surface blanked, the expected colours can come from the picture layer
  // alone, so the save has to compose the scene itself.
  std::fill(GdiPresentSurface.begin(), GdiPresentSurface.end(), 0);
  // Only the background: a colour per column band.
  for (LayerRecord& r : LayerTable) r = {};
  for (int row = 0; row < 600; ++row)
    for (int x = 0; x < 800; ++x) {
      uint8_t* p = &BackgroundPicture[(static_cast<size_t>(row) * 800 + x) * 3];
      p[0] = static_cast<uint8_t>(x / 4);
      p[1] = static_cast<uint8_t>(row / 3);
      p[2] = 9;
    }
  LayerTable[LayerBackground] = {0, 0, 0, 0, 800, 600, 255, 3, LayerStateShown, 0};
  std::fill(FrameBuffer.begin(), FrameBuffer.end(), 0);
  CurrentScriptNumber = kSaveScript;
  ASSERT_TRUE(WriteSlotSave(0));
  const kit::Bytes thumbnail = kit::ReadSaveThumbnail(kit::ReadFile(folder.File("data/save00.pkd")));
  ASSERT_EQ(thumbnail.size(), kSaveThumbnailBytes);
  // Pixel (j, i) reads columns 3j+16..3j+18 and rows 3i, 3i+3, 3i+6.
  // The background is blended over a black frame at alpha 255: each byte
  // becomes floor(s x 255 / 256).
  auto drawn = [](int s) { return s * 255 / 256; };
  for (auto [j, i] : {std::pair{0, 0}, std::pair{100, 50}, std::pair{255, 191}}) {
    // Blue depends on the column alone, so each of the three values counts for three rows. For j =
    // 100 the columns 316 to 318 all hold 79, drawn as 78, and the mean is 78.
    const int blue =
        (drawn((3 * j + 16) / 4) + drawn((3 * j + 17) / 4) + drawn((3 * j + 18) / 4)) * 3 / 9;
    // Rows three apart hold i, i + 1 and i + 2, because the picture stores row / 3. For i = 50
    // they are drawn as 49, 50 and 51, and the mean is 50.
    const int green = (drawn(i) + drawn(i + 1) + drawn(i + 2)) * 3 / 9;
    EXPECT_EQ(ThumbnailByte(thumbnail, j, i, 0), blue) << j;
    EXPECT_EQ(ThumbnailByte(thumbnail, j, i, 1), green) << i;
    EXPECT_EQ(ThumbnailByte(thumbnail, j, i, 2), drawn(9));
  }
}

TEST_F(SaveFileTest, SlotNinetyNineIsTheQuickSaveAndIsRefused) {
  Live(Sample(SaveScene::Text));
  EXPECT_FALSE(WriteSlotSave(99));
  EXPECT_FALSE(WriteSlotSave(-1));
  EXPECT_FALSE(WriteSlotSave(100));
  EXPECT_FALSE(fs::exists(folder.File("data/save99.pkd")));
  EXPECT_TRUE(WriteSlotSave(98));
  EXPECT_EQ(fs::file_size(folder.File("data/save98.pkd")), kSlotSaveBytes);
}

TEST_F(SaveFileTest, TheSlotDatesAreKeptForSlotsZeroToTwentyNine) {
  Live(Sample(SaveScene::Text));
  platform.localTime = {2025, 12, 3, 31, 23, 59, 58, 999};
  // Slot 29 is the last with a place in the date table and slot 30 the first without one.
  for (int n : {0, 29, 30}) ASSERT_TRUE(WriteSlotSave(n));
  for (int n : {0, 29, 30}) RefreshSlotDate(n);
  RefreshSlotDate(12);  // no such file
  EXPECT_EQ(SaveSlotDateTable[0], platform.localTime);
  EXPECT_EQ(SaveSlotDateTable[29], platform.localTime);
  EXPECT_EQ(SaveSlotDateTable[12], LocalDateTime{});

  // Slot 30 is saved and loaded, only its date has no place.
  EXPECT_EQ(fs::file_size(folder.File("data/save30.pkd")), kSlotSaveBytes);
  EXPECT_TRUE(ReadSlotSave(30));

  GameFile file("data\\save29.pkd", "rb");
  ASSERT_TRUE(file);
  ASSERT_EQ(std::fseek(file.get(), kSlotTimestampAt, SEEK_SET), 0);
  // Clearing the entry first means the match below must come from this read. Entry 3 also differs
  // from the file's own number, 29, which shows that the argument picks the table entry and the
  // stream supplies the bytes.
  SaveSlotDateTable[3] = {};
  EXPECT_TRUE(ReadSlotTimestamp(file.get(), 3));
  EXPECT_EQ(SaveSlotDateTable[3], platform.localTime);
  ASSERT_EQ(std::fseek(file.get(), kSlotSaveBytes - 8, SEEK_SET), 0);
  // A stamp that is cut short must fail and leave the entry cleared, with no half-read date in it.
  SaveSlotDateTable[4] = {};
  EXPECT_FALSE(ReadSlotTimestamp(file.get(), 4)) << "eight bytes left";
  EXPECT_EQ(SaveSlotDateTable[4], LocalDateTime{});
}

TEST_F(SaveFileTest, ASlotThumbnailGoesIntoTheSystemSheetOrBlack) {
  kit::Bytes thumbnail(kSaveThumbnailBytes);
  // The values run from 1 to 251, so no byte of the picture can be mistaken for the black that a
  // failed load leaves.
  for (size_t i = 0; i < thumbnail.size(); ++i) thumbnail[i] = static_cast<uint8_t>(i % 251 + 1);
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save02.pkd"),
                             kit::BuildSlotSave(Sample(SaveScene::Text), {}, thumbnail)));
  std::fill(SystemSheet.begin(), SystemSheet.end(), 0xee);
  EXPECT_TRUE(LoadSlotThumbnail(2));
  EXPECT_TRUE(std::equal(thumbnail.begin(), thumbnail.end(), SystemSheet.begin()));
  EXPECT_EQ(SystemSheet[kSaveThumbnailBytes], 0xee);

  // Missing, and cut short inside the thumbnail.
  kit::Bytes cut = kit::ReadFile(folder.File("data/save02.pkd"));
  // A thousand bytes of picture are still there, yet the checks below want the whole area black
  // rather than partly filled.
  cut.resize(kSlotThumbnailAt + 1000);
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save03.pkd"), cut));
  for (int n : {3, 9}) {
    std::fill(SystemSheet.begin(), SystemSheet.end(), 0xee);
    EXPECT_FALSE(LoadSlotThumbnail(n));
    EXPECT_TRUE(std::all_of(SystemSheet.begin(), SystemSheet.begin() + kSaveThumbnailBytes,
                            [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(SystemSheet[kSaveThumbnailBytes], 0xee);
  }
}

TEST_F(SaveFileTest, TheQuickSaveMarksItselfOnlyOnceWritten) {
  Live(Sample(SaveScene::Text));
  UserSettings.QuickSaveExists = 0;
  // The file's name is taken by a folder: the save cannot be written.
  ASSERT_TRUE(kit::WriteFile(folder.File("data/save99.pkd/keep"), std::string_view("x")));
  EXPECT_FALSE(QuickSaveGame());
  EXPECT_EQ(UserSettings.QuickSaveExists, 0);
  EXPECT_EQ(LayerTable[26].state, 0);
  EXPECT_TRUE(fs::is_directory(folder.File("data/save99.pkd")));

  // With the folder gone the same call succeeds, which ties the flag and layer 26 to the write
  // itself.
  fs::remove_all(folder.File("data/save99.pkd"));
  EXPECT_TRUE(QuickSaveGame());
  EXPECT_EQ(UserSettings.QuickSaveExists, 1);
  EXPECT_EQ(LayerTable[26].state, LayerStateShown);
  EXPECT_EQ(LayerTable[26].alpha, 255);
  EXPECT_EQ(fs::file_size(folder.File("data/save99.pkd")), kShortSaveBytes);
}

TEST_F(SaveFileTest, ANewSaveReplacesTheOldOneWhole) {
  Live(Sample(SaveScene::Text));
  ASSERT_TRUE(WriteShortSave(kQuickSaveFile));
  // The mode is set by hand so that the check below can tell whether the replacing file takes over
  // the old one's permissions.
  fs::permissions(folder.File("data/save99.pkd"), fs::perms(0600));
  GameFlags[0] = 0;
  ASSERT_TRUE(WriteShortSave(kQuickSaveFile));
  const kit::Bytes file = kit::ReadFile(folder.File("data/save99.pkd"));
  EXPECT_EQ(kit::ReadSave(file).flags[0], 0);
  EXPECT_EQ(fs::status(folder.File("data/save99.pkd")).permissions() & fs::perms::all,
            fs::perms(0600));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.File("data")), fs::directory_iterator()), 1)
      << "no temporary file left beside it";
}

}  // namespace
}  // namespace tsumugi::test
