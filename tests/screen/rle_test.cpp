/*
 * Checks the RLE24 and RLE32 picture decoders against streams encoded by the kit. A table of runs
 * is encoded in both formats, optionally cut short, and decoded into buffers filled with a marker
 * byte, so that both the pixels written and the bytes left alone can be checked. Whole pictures
 * then make the round trip through encoder and decoder. Runs come in groups of eight behind a flag
 * byte, where a set bit marks a run with a count, and a count of n stands for n + 1 pixels.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/picture.h"
#include "screen/rle.h"

namespace tsumugi {
namespace {

using kit::Bgr;
using kit::RleRun;

constexpr uint8_t kUntouched = 0xee;

const Bgr kA{1, 2, 3};
const Bgr kB{10, 20, 30};
const Bgr kC{100, 110, 120};
const Bgr kD{200, 201, 202};

// Has no count, so its flag bit is clear and it gives one pixel.
RleRun Single(Bgr pixel, uint8_t alpha = 255) { return {pixel, alpha, std::nullopt}; }
// The count is the number of repeats after the first pixel: 2 gives three pixels and 0 gives one.
RleRun Counted(Bgr pixel, uint16_t count, uint8_t alpha = 255) { return {pixel, alpha, count}; }

// A decoded pixel: colour and alpha.
struct Px {
  Bgr colour;
  uint8_t alpha;
};

std::vector<Px> Repeat(Px px, size_t n) { return std::vector<Px>(n, px); }
std::vector<Px> Join(std::initializer_list<std::vector<Px>> parts) {
  std::vector<Px> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Runs to encode, the limits to decode them under, and the pixels that must come out. The alpha in
// expected is compared for RLE32 only.
struct StreamCase {
  std::string name;
  std::vector<RleRun> runs;
  size_t cutBytes;      // bytes dropped from the end of the encoded stream
  size_t pixelLimit;    // the picture size the caller names
  size_t dstPixels;     // destination size in pixels (plus 2 spare bytes)
  std::vector<Px> expected;
};

std::vector<StreamCase> Cases() {
  std::vector<RleRun> sevenAndCounted;
  for (int i = 0; i < 7; ++i) sevenAndCounted.push_back(Single({uint8_t(i), uint8_t(i), uint8_t(i)}));
  // The eighth run of the group, so it owns the top flag bit. Its count of 2 gives three pixels,
  // ten in all with the seven singles.
  sevenAndCounted.push_back(Counted(kD, 2));
  std::vector<Px> sevenAndCountedOut;
  for (int i = 0; i < 7; ++i) sevenAndCountedOut.push_back({{uint8_t(i), uint8_t(i), uint8_t(i)}, 255});
  for (int i = 0; i < 3; ++i) sevenAndCountedOut.push_back({kD, 255});

  std::vector<RleRun> nine;
  std::vector<Px> nineOut;
  // Nine runs do not fit one group, so the last needs a second flag byte. Colours and alphas
  // differ per run, which would reveal a run that is skipped or repeated.
  for (int i = 0; i < 9; ++i) {
    nine.push_back(Single({uint8_t(i * 3), 7, 9}, uint8_t(i * 20)));
    nineOut.push_back({{uint8_t(i * 3), 7, 9}, uint8_t(i * 20)});
  }

  // Decoding stops at whichever comes first: end of stream, picture size or destination. With a
  // limit of 4, one single and a run of ten give 1 + 3 pixels. The case ending past a flag byte
  // does so exactly in RLE24, where 1 + 8 * 3 + 1 + 3 = 29 bytes less 3 leave 26; in RLE32 one
  // byte of the ninth pixel remains, and the result is the same.
  return {
      {"clear bit writes one pixel", {Single(kA), Single(kB)}, 0, 4, 4,
       {{kA, 255}, {kB, 255}}},
      {"count 0 writes one pixel", {Counted(kA, 0), Single(kB)}, 0, 4, 4,
       {{kA, 255}, {kB, 255}}},
      {"count 65535 writes 65536 pixels", {Counted(kA, 65535), Single(kB)}, 0, 70000, 70000,
       Join({Repeat({kA, 255}, 65536), {{kB, 255}}})},
      {"flag 0x80: seven singles and one counted run", sevenAndCounted, 0, 20, 20,
       sevenAndCountedOut},
      {"runs continue into the next group", nine, 0, 20, 20, nineOut},
      {"stops at the picture size mid-run", {Single(kB), Counted(kA, 9), Single(kC)}, 0, 4, 12,
       Join({{{kB, 255}}, Repeat({kA, 255}, 3)})},
      {"stops at the picture size mid-group", {Single(kA), Single(kB), Single(kC), Single(kD)}, 0,
       3, 12, {{kA, 255}, {kB, 255}, {kC, 255}}},
      {"stops at the end of a small destination", {Counted(kA, 20)}, 0, 100, 3,
       Repeat({kA, 255}, 3)},
      {"a stream ending inside a pixel keeps the runs before it",
       {Single(kA), Single(kB), Single(kC)}, 1, 10, 10, {{kA, 255}, {kB, 255}}},
      {"a stream ending inside a count writes nothing of that run",
       {Single(kA), Counted(kB, 5)}, 1, 10, 10, {{kA, 255}}},
      {"a stream ending just past a flag byte", {Single(kA), Single(kA), Single(kA), Single(kA),
       Single(kA), Single(kA), Single(kA), Single(kA), Single(kB)}, 3, 10, 10,
       Repeat({kA, 255}, 8)},
      {"alpha 0 writes mask 0 and still the colour", {Single(kC, 0), Counted(kD, 1, 0)}, 0, 4, 4,
       {{kC, 0}, {kD, 0}, {kD, 0}}},
      {"empty stream writes nothing", {}, 0, 4, 4, {}},
      {"picture size 0 writes nothing", {Counted(kA, 3)}, 0, 0, 4, {}},
  };
}

enum class Format { Rle24, Rle32 };

class RleStreams : public ::testing::TestWithParam<Format> {};

TEST_P(RleStreams, DecodeAsTheFormatSays) {
  const Format format = GetParam();
  for (const StreamCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    kit::Bytes stream = format == Format::Rle24 ? kit::EncodeRle24Runs(c.runs)
                                                : kit::EncodeRle32Runs(c.runs);
    // Guards the subtraction below, which would wrap to a huge size if more were cut than the
    // stream holds.
    ASSERT_LE(c.cutBytes, stream.size());
    stream.resize(stream.size() - c.cutBytes);
    // Two spare bytes: a destination that is not a whole number of pixels.
    std::vector<uint8_t> colour(c.dstPixels * 3 + 2, kUntouched);
    std::vector<uint8_t> mask(c.dstPixels * 3 + 2, kUntouched);
    size_t written = 0;
    if (format == Format::Rle24)
      written = DecodeRle24Picture(stream, colour, c.pixelLimit);
    else
      written = DecodeRle32Picture(stream, colour, mask, c.pixelLimit);
    // Must hold before the loops, which index the buffers by the expected count.
    ASSERT_EQ(written, c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const Px& px = c.expected[i];
      ASSERT_EQ(colour[i * 3], px.colour.b) << "pixel " << i;
      ASSERT_EQ(colour[i * 3 + 1], px.colour.g) << "pixel " << i;
      ASSERT_EQ(colour[i * 3 + 2], px.colour.r) << "pixel " << i;
      if (format == Format::Rle32) {
        // The mask repeats the alpha in three bytes, so that it lines up with the colour bytes.
        for (int k = 0; k < 3; ++k) ASSERT_EQ(mask[i * 3 + k], px.alpha) << "pixel " << i;
      }
    }
    // Begins just after the last expected pixel and covers the two spare bytes. In the RLE24 run
    // the mask is never passed on, so it must still be all marker.
    for (size_t i = c.expected.size() * 3; i < colour.size(); ++i) {
      ASSERT_EQ(colour[i], kUntouched) << "colour byte " << i;
      ASSERT_EQ(mask[i], kUntouched) << "mask byte " << i;
    }
  }
}

// Runs the whole table once per format. The generated names may hold only letters, digits and
// underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Formats, RleStreams, ::testing::Values(Format::Rle24, Format::Rle32),
                         [](const ::testing::TestParamInfo<Format>& info) {
                           return info.param == Format::Rle24 ? "Rle24" : "Rle32";
                         });

TEST(RleStreams, FlagByteOfSevenSinglesAndOneCountedRunIs0x80) {
  // The first run takes the lowest bit, so seven singles leave bits 0 to 6 clear and the counted
  // eighth run sets bit 7.
  std::vector<RleRun> runs(7, Single(kA));
  runs.push_back(Counted(kB, 4));
  EXPECT_EQ(kit::EncodeRle24Runs(runs)[0], 0x80);
  EXPECT_EQ(kit::EncodeRle32Runs(runs)[0], 0x80);
}

// Pictures made and compressed by the kit come back byte for byte; the
// solid one needs counted runs longer than one count can hold.
TEST(RleStreams, KitPicturesRoundTrip) {
  kit::Picture gradient =
      kit::Gradient(64, 40, {0, 40, 80}, {250, 200, 10}, kit::GradientDirection::Diagonal, 12);
  // Areas with alpha 0 and 128 give the mask something to get wrong; fully opaque pixels alone
  // would not.
  kit::FillCircle(gradient, 30, 20, 9, {9, 9, 9}, 0);
  kit::FillRect(gradient, 2, 2, 10, 5, {1, 2, 3}, 128);
  // 400 * 300 = 120000 equal pixels, more than the 65536 of one run, so a second run takes the
  // other 54464. A counted RLE24 run is 3 colour bytes and 2 count bytes, which with the flag
  // makes 11 bytes.
  const kit::Picture solid(400, 300, {5, 6, 7}, 200);
  for (const kit::Picture* picture : std::initializer_list<const kit::Picture*>{&gradient, &solid}) {
    // There is one alpha byte per pixel, so this is the pixel count.
    const size_t pixels = picture->alpha.size();
    const kit::Bytes rle24 = kit::EncodeRle24(*picture);
    const kit::Bytes rle32 = kit::EncodeRle32(*picture);
    EXPECT_LT(rle24.size(), picture->bgr.size());
    std::vector<uint8_t> colour(pixels * 3);
    ASSERT_EQ(DecodeRle24Picture(rle24, colour, pixels), pixels);
    EXPECT_EQ(colour, picture->bgr);
    std::vector<uint8_t> mask(pixels * 3);
    // Wipes the RLE24 result, which would otherwise let an RLE32 decoder that writes no colour
    // pass.
    std::fill(colour.begin(), colour.end(), 0);
    ASSERT_EQ(DecodeRle32Picture(rle32, colour, mask, pixels), pixels);
    EXPECT_EQ(colour, picture->bgr);
    EXPECT_EQ(mask, picture->MaskBytes());
  }
  // 120,000 equal pixels: one group of two counted runs.
  EXPECT_EQ(kit::EncodeRle24(solid).size(), 1u + 5 + 5);
}

}  // namespace
}  // namespace tsumugi
