// The Ogg stream decoder against plain libvorbis, and its edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "kit/sound.h"
#include "media/ogg_decoder.h"
#include "ogg_decoder_oracle.h"

namespace tsumugi {
namespace {

namespace kit = tsumugi::kit;

// Steps an instance to the end into a destination of `capacity` bytes.
std::vector<uint8_t> DecodeAll(OggStreamDecoder& decoder, std::span<const uint8_t> stream,
                               uint32_t capacity) {
  std::vector<uint8_t> dst(capacity);
  EXPECT_EQ(decoder.Open(stream, capacity), kDecoderOpened);
  while (decoder.DecodePage(dst) != 1) {
  }
  dst.resize(decoder.BytesWritten());
  return dst;
}

TEST(OggDecoder, EqualsPlainLibvorbis) {
  const struct {
    const char* name;
    kit::Pcm pcm;
    int channels;
    float quality;
  } cases[] = {
      {"mono voice", kit::SineTone(440.0, 0.5, 44100 * 3 / 2, 1), 1, 0.1f},
      {"stereo music", kit::StereoTones(330.0, 495.0, 0.7, 44100 * 4, 44100), 2, 0.4f},
      // Full-scale square-ish tone: samples that clamp.
      {"clipping", kit::SineTone(100.0, 1.0, 30000, 1), 1, -0.1f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::Bytes stream = kit::EncodeOggVorbis(c.pcm, c.channels, 44100, c.quality);
    const std::vector<uint8_t> expected = test::OracleDecode(stream);
    ASSERT_EQ(expected.size(), c.pcm.size() * 2);  // the oracle decodes all of it
    OggStreamDecoder decoder;
    // A destination larger than the sound: the decoder stops at its end.
    const std::vector<uint8_t> got = DecodeAll(decoder, stream, expected.size() + 4096);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_EQ(decoder.BytesFed(), stream.size());
  }
}

TEST(OggDecoder, CutsAtTheCapacity) {
  const kit::Pcm pcm = kit::SineTone(440.0, 0.5, 20000, 1);
  const kit::Bytes stream = kit::EncodeOggVorbis(pcm, 1);
  const std::vector<uint8_t> expected = test::OracleDecode(stream);
  OggStreamDecoder decoder;
  const std::vector<uint8_t> got = DecodeAll(decoder, stream, 10001);
  ASSERT_EQ(got.size(), 10001u);
  EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin()));
}

TEST(OggDecoder, ShortSoundEndsInItsFirstStep) {
  const kit::Bytes stream = kit::EncodeOggVorbis(kit::SineTone(880.0, 0.3, 300, 1), 1);
  OggStreamDecoder decoder;
  std::vector<uint8_t> dst(600 + 16);
  ASSERT_EQ(decoder.Open(stream, static_cast<uint32_t>(dst.size())), kDecoderOpened);
  EXPECT_EQ(decoder.DecodePage(dst), 1);
  EXPECT_EQ(decoder.BytesWritten(), 600u);
}

// A step pauses between packets at its limit and the next steps decode the
// rest of the page, so the output is the same as without pauses; a page of
// many packets is never decoded in one go once the limit is reached.
TEST(OggDecoder, PausesBetweenPacketsAndResumesWithTheSameOutput) {
  const kit::Bytes stream = kit::EncodeOggVorbis(kit::SineTone(440.0, 0.5, 44100 * 4, 1), 1);
  const std::vector<uint8_t> expected = test::OracleDecode(stream);
  // One packet gives at most half a long block of frames.
  constexpr uint32_t kPacketBytes = 4096 * 2;
  std::vector<uint8_t> dst(expected.size());
  OggStreamDecoder decoder;
  ASSERT_EQ(decoder.Open(stream, static_cast<uint32_t>(dst.size())), kDecoderOpened);
  uint32_t largestStep = 0;
  int pausedSteps = 0;
  for (;;) {
    const uint32_t before = decoder.BytesWritten();
    const int atEnd = decoder.DecodePage(dst, {.pauseAtBytes = before + 1});
    largestStep = std::max(largestStep, decoder.BytesWritten() - before);
    if (atEnd == 1) break;
    if (decoder.BytesWritten() > before) ++pausedSteps;
  }
  EXPECT_LE(largestStep, kPacketBytes);
  EXPECT_GT(pausedSteps, 8);
  EXPECT_EQ(decoder.BytesWritten(), expected.size());
  EXPECT_TRUE(dst == expected);
}

// A cleared run flag (a stop request) pauses the step before its next
// packet; with the flag set again the decoding goes on where it stopped.
TEST(OggDecoder, AStopRequestPausesTheStepBeforeItsNextPacket) {
  const kit::Bytes stream = kit::EncodeOggVorbis(kit::SineTone(440.0, 0.5, 44100 * 4, 1), 1);
  const std::vector<uint8_t> expected = test::OracleDecode(stream);
  std::vector<uint8_t> dst(expected.size());
  OggStreamDecoder decoder;
  ASSERT_EQ(decoder.Open(stream, static_cast<uint32_t>(dst.size())), kDecoderOpened);
  std::atomic<uint8_t> runFlag{1};
  // Into the first page of sound, then the request.
  ASSERT_EQ(decoder.DecodePage(dst, {.pauseAtBytes = 1}), 0);
  const uint32_t atRequest = decoder.BytesWritten();
  ASSERT_GT(atRequest, 0u);
  runFlag.store(0);
  EXPECT_EQ(decoder.DecodePage(dst, {.runFlag = &runFlag}), 0);
  EXPECT_EQ(decoder.BytesWritten(), atRequest);
  runFlag.store(1);
  while (decoder.DecodePage(dst, {.runFlag = &runFlag}) != 1) {
  }
  EXPECT_TRUE(dst == expected);
}

// Headers that reach past the first 4096 bytes still open, for every
// instance (a long comment header).
TEST(OggDecoder, OpensHeadersPastTheFirstFeed) {
  const kit::Pcm pcm = kit::SineTone(440.0, 0.5, 8000, 1);
  const kit::Bytes stream = kit::EncodeOggVorbis(pcm, 1, 44100, 0.1f, 6000);
  const std::vector<uint8_t> expected = test::OracleDecode(stream);
  ASSERT_EQ(expected.size(), pcm.size() * 2);
  std::vector<uint8_t> dst(expected.size());
  ASSERT_EQ(OpenSlotDecoder(stream.data(), static_cast<uint32_t>(stream.size()),
                            static_cast<uint32_t>(dst.size()), 2),
            kDecoderOpened);
  while (DecodeSlotPage(dst, 2) != 1) {
  }
  EXPECT_TRUE(dst == expected);
  CloseSlotDecoder(2);
  EXPECT_FALSE(SeDecoderSlot[2].IsOpen());
}

TEST(OggDecoder, RefusesWhatIsNotVorbis) {
  const kit::Bytes good = kit::EncodeOggVorbis(kit::SineTone(440.0, 0.5, 4000, 1), 1);
  kit::Bytes spoiltHeader = good;
  spoiltHeader[28 + 1] ^= 0xff;  // inside "vorbis" of the first packet
  const struct {
    const char* name;
    kit::Bytes stream;
  } cases[] = {
      {"empty", {}},
      {"text", kit::Bytes(5000, 'a')},
      {"vorbis header spoilt", spoiltHeader},
      {"headers cut off", kit::Bytes(good.begin(), good.begin() + 60)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OggStreamDecoder decoder;
    std::vector<uint8_t> dst(1000);
    EXPECT_EQ(decoder.Open(c.stream, 1000), kDecoderNotVorbis);
    // A failed open leaves the instance closed: a step does nothing.
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_EQ(decoder.DecodePage(dst), 1);
    EXPECT_EQ(decoder.BytesWritten(), 0u);
  }
}

// A stream cut in the middle of its audio: the decoder ends where the data
// ends and what it wrote matches the sound's beginning.
TEST(OggDecoder, TruncatedStreamEnds) {
  const kit::Pcm pcm = kit::SineTone(440.0, 0.5, 44100 * 10, 1);
  const kit::Bytes stream = kit::EncodeOggVorbis(pcm, 1);
  const std::vector<uint8_t> full = test::OracleDecode(stream);
  const kit::Bytes cut(stream.begin(), stream.begin() + static_cast<long>(stream.size() * 3 / 4));
  OggStreamDecoder decoder;
  const std::vector<uint8_t> got = DecodeAll(decoder, cut, static_cast<uint32_t>(full.size()));
  EXPECT_GT(got.size(), 0u);
  EXPECT_LT(got.size(), full.size());
  EXPECT_TRUE(std::equal(got.begin(), got.end(), full.begin()));
}

}  // namespace
}  // namespace tsumugi
