/*
 * Checks how the screen's picture buffers are created, sized, replaced and released for a given
 * ScreenWidth and ScreenHeight. Buffers and layout values are globals, so a test that creates them
 * sets the dimensions first, calls the allocator and reads the results back from those globals.
 * Creation also loads the confirmation box art from item 29 of Data00.pkd in a temporary game
 * folder, which a test either writes beforehand or leaves out on purpose. The last tests look at
 * the memory itself: AllocatePicture has to give zeroed buffers of the exact size, with large ones
 * in mappings advised for huge pages where the platform allows it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "common/texts.h"
#include "kit/archive.h"
#include "kit/picture.h"
#include "screen/buffers.h"
#include "shell/screen_buffers.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "support/temp_game_folder.h"
#include "system/confirm_box_art.h"

namespace tsumugi {
namespace {

// One screen size and the layout values CreateScreenBuffers must set for it. The instances below
// fill it by position, so reordering fields means reordering their arguments.
struct ScreenLayout {
  int width, height;
  int32_t windowHeight, textX, textY, pitch, cell, glyphRows;
};

class ScreenBuffers : public test::HeadlessTest,
                      public ::testing::WithParamInterface<ScreenLayout> {
 protected:
  // QuitFlag is a global that a failed load sets to 1. Without this reset, the check that it is
  // still 0 could see an earlier test's failure.
  ScreenBuffers() { QuitFlag = 0; }

  // Background archive whose picture 29 is the confirmation box art.
  void WriteConfirmArt(int w, int h) {
    // Items 0 to 28 stay empty, so the art pushed after them gets index 29.
    std::vector<kit::Bytes> items(29);
    kit::Picture art(w, h, {12, 34, 56});
    // A band 96 rows high in a second colour makes the picture uneven, so art loaded upside down
    // would fail the byte comparison.
    kit::FillRect(art, 0, 0, w, 96, {200, 100, 50});
    items.push_back(kit::EncodeRle24(art));
    ASSERT_TRUE(kit::WriteFile(folder.File("Data00.pkd"),
                               kit::BuildArchive(items, kit::OffsetBase::AfterIndex)));
    confirmArt = art;
  }
  kit::Picture confirmArt;
};

TEST_P(ScreenBuffers, CreateSetsTheLayoutAndAllocatesEveryBuffer) {
  const ScreenLayout layout = GetParam();
  ScreenWidth = layout.width;
  ScreenHeight = layout.height;
  WriteConfirmArt(layout.width, layout.height);
  // A non-zero start value proves that creation itself resets the gap to 0.
  TextLineGap = 7;
  ASSERT_TRUE(CreateScreenBuffers());

  EXPECT_EQ(MessageWindowHeight, layout.windowHeight);
  EXPECT_EQ(MessageTextX, layout.textX);
  EXPECT_EQ(MessageTextY, layout.textY);
  EXPECT_EQ(TextPitch, layout.pitch);
  EXPECT_EQ(TextSheetCell, layout.cell);
  EXPECT_EQ(TextGlyphRows, layout.glyphRows);
  EXPECT_EQ(TextLineGap, 0);

  const size_t pixels = static_cast<size_t>(layout.width) * layout.height;
  // Three bytes per pixel plus 8 more: 640 * 480 * 3 + 8 = 921608, and 800 * 600 * 3 + 8 =
  // 1440008.
  const size_t picture = pixels * 3 + 8;
  EXPECT_EQ(PictureBufferBytes(), picture);
  // The literal totals catch a mistake that the formula above and PictureBufferBytes might share.
  EXPECT_EQ(picture, layout.width == 640 ? 921608u : 1440008u);
  const struct {
    const char* name;
    // A reference, not a copy: the same table sees the buffers filled here and empty after
    // DestroyScreenBuffers.
    const std::vector<uint8_t>& buffer;
    size_t bytes;
  } sizes[] = {
      {"BackgroundPicture", BackgroundPicture, picture},
      {"PartsSheet", PartsSheet, picture},
      {"TransitionPicture", TransitionPicture, picture},
      {"PartsSheetMask", PartsSheetMask, picture},
      {"NameSheet", NameSheet, picture},
      {"NameSheetMask", NameSheetMask, picture},
      {"TransitionMask", TransitionMask, pixels * 4 + 10000},
      {"TextSheetColor", TextSheetColor, 422408},
      {"SystemSheet", SystemSheet, picture},
      {"SystemSheetMask", SystemSheetMask, picture},
      {"LayerPictureA", LayerPictureA, picture},
      {"LayerPictureAMask", LayerPictureAMask, picture},
      {"LayerPictureB", LayerPictureB, picture},
      {"LayerPictureBMask", LayerPictureBMask, picture},
      {"TextSheetGlyphs", TextSheetGlyphs, 422408},
      {"PictureReadBuffer", PictureReadBuffer, pixels * 4 + 10000},
      {"FrameBuffer", FrameBuffer, picture},
      {"RulePicture", RulePicture, picture},
      {"ConfirmBoxArt", ConfirmBoxArt, picture},
      {"ConfirmBoxBackup", ConfirmBoxBackup, picture},
      {"GdiPresentSurface", GdiPresentSurface, pixels * 3},
      // Allocated by the first full-screen load: the confirmation box art.
      {"FullScreenReadBuffer", FullScreenReadBuffer, 1920000},
  };
  for (const auto& entry : sizes) EXPECT_EQ(entry.buffer.size(), entry.bytes) << entry.name;

  EXPECT_TRUE(std::all_of(GdiPresentSurface.begin(), GdiPresentSurface.end(),
                          [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(GdiPresentHeader.headerSize, 40u);
  EXPECT_EQ(GdiPresentHeader.width, layout.width);
  // In a Windows bitmap header a positive height means the rows are stored bottom-up.
  EXPECT_EQ(GdiPresentHeader.height, layout.height);
  EXPECT_EQ(GdiPresentHeader.planes, 1);
  EXPECT_EQ(GdiPresentHeader.bitCount, 24);
  EXPECT_EQ(GdiPresentHeader.compression, 0u);

  // Compares the art's width * height * 3 bytes; the 8 bytes behind them in ConfirmBoxArt are not
  // looked at.
  EXPECT_TRUE(std::equal(confirmArt.bgr.begin(), confirmArt.bgr.end(), ConfirmBoxArt.begin()));
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_TRUE(platform.boxes.empty());

  EXPECT_TRUE(DestroyScreenBuffers());
  for (const auto& entry : sizes) {
    // Nothing is required of FullScreenReadBuffer after destruction. The std::string makes this a
    // comparison of text, where two char pointers would compare addresses.
    if (std::string(entry.name) != "FullScreenReadBuffer") {
      EXPECT_TRUE(entry.buffer.empty()) << entry.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, ScreenBuffers,
                         ::testing::Values(ScreenLayout{640, 480, 100, 55, 62, 20, 24, 20},
                                           ScreenLayout{800, 600, 166, 101, 88, 24, 32, 32}),
                         [](const ::testing::TestParamInfo<ScreenLayout>& info) {
                           // Appended rather than "w" + to_string(): GCC 12 at -O3 reports a
                           // false -Wrestrict overlap in the prepend.
                           std::string name = "w";
                           name += std::to_string(info.param.width);
                           return name;
                         });

// Writes no archive itself, so each test decides whether Data00.pkd exists.
class ScreenBufferLifetime : public test::HeadlessTest {
 protected:
  ScreenBufferLifetime() {
    QuitFlag = 0;
    ScreenWidth = 640;
    ScreenHeight = 480;
  }
};

TEST_F(ScreenBufferLifetime, AMissingBackgroundArchiveAtStartUpIsReported) {
  // Creation returns true even without the archive. The failure shows only through QuitFlag and
  // the single message box.
  ASSERT_TRUE(CreateScreenBuffers());
  EXPECT_EQ(QuitFlag.load(), 1);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, kTextFileMissingCaption);
  // エラーコード[0x18568700]
  EXPECT_EQ(platform.boxes[0].text, "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x18568700]");
  // The art buffer has its full size although no picture could be loaded into it.
  EXPECT_EQ(ConfirmBoxArt.size(), PictureBufferBytes());
  DestroyScreenBuffers();
}

TEST_F(ScreenBufferLifetime, ScriptBuffersLiveUntilShutdown) {
  // Thirty empty items give the archive an index 29 to look up; the art's content does not matter
  // to this test.
  ASSERT_TRUE(kit::WriteFile(folder.File("Data00.pkd"),
                             kit::BuildArchive(std::vector<kit::Bytes>(30),
                                               kit::OffsetBase::AfterIndex)));
  ASSERT_TRUE(CreateScreenBuffers());
  ASSERT_TRUE(AllocateSpriteBuffers());
  // 1440000 is 800 * 600 * 3, expected here although the screen is 640 x 480: these buffers do not
  // shrink with the screen.
  for (const auto& buffer : SpriteExBuffers) EXPECT_EQ(buffer.size(), 1440000u);

  ASSERT_TRUE(AllocateFreePartsBuffers(24, 10));
  // 24 * 10 * 3 = 720, without the 8 extra bytes of the screen pictures. The 8 x 3 pair below
  // takes 72.
  EXPECT_EQ(FreePartsPicture.size(), 720u);
  EXPECT_EQ(FreePartsMask.size(), 720u);
  EXPECT_EQ(AuxLayerTable[2].width, 24);
  EXPECT_EQ(AuxLayerTable[2].height, 10);
  // A repeated CreateFreeSpace replaces the pair with one of the new size.
  ASSERT_TRUE(AllocateFreePartsBuffers(8, 3));
  EXPECT_EQ(FreePartsPicture.size(), 72u);
  EXPECT_EQ(AuxLayerTable[2].width, 8);
  // Sizes no picture can have are refused and the pair is kept.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-8, 3}, {8, -3}, {100000, 100000}}) {
    // Covers a zero or negative value on either side, and a size whose 30,000,000,000 bytes do not
    // fit in 32 bits. Buffer and recorded size must both stay at 8 x 3, or they would no longer
    // describe the same picture.
    EXPECT_FALSE(AllocateFreePartsBuffers(w, h)) << w << "x" << h;
    EXPECT_EQ(FreePartsPicture.size(), 72u);
    EXPECT_EQ(AuxLayerTable[2].width, 8);
    EXPECT_EQ(AuxLayerTable[2].height, 3);
  }

  DestroyScreenBuffers();
  for (const auto& buffer : SpriteExBuffers) EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(FreePartsPicture.empty());
  EXPECT_TRUE(FreePartsMask.empty());
  EXPECT_TRUE(ConfirmBoxArt.empty());
  EXPECT_TRUE(ConfirmBoxBackup.empty());
}

TEST_F(ScreenBufferLifetime, ClearFrameHeadZeroesTheFirstFourBytes) {
  ScreenWidth = 16;
  ScreenHeight = 2;
  // 16 * 2 * 3 + 8 = 104 bytes of a non-zero value, so clearing too few or too many bytes shows
  // up.
  FrameBuffer.assign(PictureBufferBytes(), 0x77);
  ClearFrameHead();
  EXPECT_EQ(std::vector<uint8_t>(FrameBuffer.begin(), FrameBuffer.begin() + 4),
            std::vector<uint8_t>(4, 0));
  EXPECT_TRUE(std::all_of(FrameBuffer.begin() + 4, FrameBuffer.end(),
                          [](uint8_t b) { return b == 0x77; }));
}

// The VmFlags of the mapping that holds `address` in this process.
std::string MappingFlags(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  // Linux describes each mapping in smaps by a header line with its hexadecimal address range,
  // followed by attribute lines. The matching header sets inside, and the next VmFlags line is the
  // answer. The result is empty if the file cannot be opened or no range matches.
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t first = 0;
    uintptr_t last = 0;
    char dash = 0;
    std::istringstream range(line);
    // The dash tells headers from attribute lines: "AnonHugePages:" also starts with a hex digit,
    // but an n follows it.
    if (range >> std::hex >> first >> dash >> last && dash == '-') {
      // The end address is exclusive; it may already be the start of the next mapping.
      inside = first <= at && at < last;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

bool AdviceExpected() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // Only whether the file opens counts. The mode written in it is not read.
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  return enabled.good();
#else
  // Another allocator places the memory as it likes; the advice is then
  // only taken where it happens to fit.
  return false;
#endif
}

TEST(PicturePlacement, EveryBufferHoldsExactlyItsZeroedBytes) {
  const struct {
    size_t bytes;
    bool huge;
  } cases[] = {
      {0, false},
      {100, false},
      {512 * 1024 - 1, false},          // below the huge-page size class
      {921608, true},                   // a 640 x 480 picture
      {1440008, true},                  // an 800 x 600 picture
      {800 * 600 * 4 + 10000, true},    // TransitionMask, close to 2 MB
      {2u * 1024 * 1024 + 1, true},     // more than one huge page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Starts longer than needed and full of 0xAA, so a stale byte or a kept length would be
    // noticed.
    std::vector<uint8_t> buffer(c.bytes + 4096, 0xAA);
    AllocatePicture(buffer, c.bytes);
    ASSERT_EQ(buffer.size(), c.bytes);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0; }));
    // False demands nothing: a small buffer may still lie in an advised mapping.
    if (c.huge) {
      if (AdviceExpected()) {
        EXPECT_NE(MappingFlags(buffer.data()).find(" hg"), std::string::npos);
      }
    }
    // The buffer stays an ordinary vector: written to its end, grown and
    // freed (which also moves the allocator's own thresholds for the next
    // case).
    std::fill(buffer.begin(), buffer.end(), 0x5A);
    buffer.resize(c.bytes + 4096, 0x11);
    EXPECT_EQ(buffer[c.bytes], 0x11);
    // An empty buffer has no last old byte, and c.bytes - 1 would wrap around.
    if (c.bytes > 0) {
      EXPECT_EQ(buffer[c.bytes - 1], 0x5A);
    }
    // Swapping with an empty temporary releases the storage at once, whereas clear() would keep
    // the capacity.
    std::vector<uint8_t>().swap(buffer);
  }
}

TEST(PicturePlacement, TheFrameBuffersOfTheScreenAreAdvisedForHugePages) {
  if (!AdviceExpected()) GTEST_SKIP() << "no transparent huge pages here";
  ScreenWidth = 800;
  ScreenHeight = 600;
  // The dimensions must be set before this call, since PictureBufferBytes computes the size from
  // them: 1440008 bytes here.
  AllocatePicture(FrameBuffer, PictureBufferBytes());
  AllocatePicture(BackgroundPicture, PictureBufferBytes());
  for (const std::vector<uint8_t>* buffer : {&FrameBuffer, &BackgroundPicture}) {
    // The whole picture lies in the advised range, its last byte as well.
    EXPECT_NE(MappingFlags(buffer->data()).find(" hg"), std::string::npos);
    EXPECT_NE(MappingFlags(buffer->data() + buffer->size() - 1).find(" hg"), std::string::npos);
  }
}

}  // namespace
}  // namespace tsumugi
