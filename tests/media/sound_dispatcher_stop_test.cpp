// StopSoundChannels: each mask in use ends exactly its channels, and a voice
// stop leaves the effects' decoding alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "media/sound_dispatcher_fixture.h"
#include "platform/mixer.h"

namespace tsumugi::test {
namespace {

// Bits of the channels a case expects gone (released).
enum : uint32_t { kVoice = 1, kSe0 = 2, kSe1 = 4, kSe2 = 8, kSe3 = 16, kExtra = 32 };

struct MaskCase {
  int32_t mask;
  uint32_t gone;
  bool se0Muted;  // effect channel 0 kept, stopped, at MuteVolume
};

const MaskCase kMasks[] = {
    {0x0, 0, false},
    {0x1, kVoice, false},                                          // StopCV, clicks
    {0x6e, kSe0 | kSe1 | kSe2 | kSe3 | kExtra, false},             // StopSE
    {0x7d, kVoice | kSe1 | kSe2 | kSe3 | kExtra, true},            // leaving the game
    {0xf, kVoice | kSe0 | kSe1 | kSe2, false},                     // the options screen
    {0x3, kVoice | kSe0, false},                                   // transition ends
    {0x10, 0, true},
    {0x20, kSe3, false},
    {0x40, kExtra, false},
};

TEST_F(SoundDispatcherTest, EachMaskEndsExactlyItsChannels) {
  for (const MaskCase& c : kMasks) {
    SCOPED_TRACE(c.mask);
    for (int k = 0; k < kSeChannelCount; ++k) ASSERT_TRUE(PlayGameSound(SoundKindSe, k));
    ASSERT_TRUE(PlayGameSound(SoundKindExtraSe, 5));
    ASSERT_TRUE(PlayGameSound(SoundKindVoiceFixedBase + 0, 1));
    ASSERT_TRUE(PlayGameSound(SoundKindBgm, 1));
    const SoundBufferRef kept[] = {VoiceBuffer, SeChannels[0], SeChannels[1],
                                   SeChannels[2], SeChannels[3], ExtraSeBuffer};

    EXPECT_TRUE(StopSoundChannels(c.mask));
    const SoundBufferRef* now[] = {&VoiceBuffer, &SeChannels[0], &SeChannels[1],
                                   &SeChannels[2], &SeChannels[3], &ExtraSeBuffer};
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      const bool gone = (c.gone & (1u << i)) != 0;
      EXPECT_EQ(!*now[i], gone);
      // A released channel is silent even while something else holds it.
      EXPECT_EQ(kept[i]->IsPlaying(), !gone && !(i == 1 && c.se0Muted));
    }
    if (c.se0Muted) {
      ASSERT_TRUE(SeChannels[0]);
      EXPECT_EQ(SeChannels[0]->Volume(), MuteVolume);
    } else if (SeChannels[0]) {
      EXPECT_EQ(SeChannels[0]->Volume(), -900);
    }
    // The music is never one of them.
    ASSERT_TRUE(BgmBuffer);
    EXPECT_TRUE(BgmBuffer->IsPlaying());
    StopSoundChannels(0x7f);
  }
}

TEST_F(SoundDispatcherTest, AVoiceStopLeavesAnEffectDecodingToItsEnd) {
  // One long effect whose decoding is still under way when the voice stops.
  constexpr size_t kLongFrames = 44100 * 60;
  WriteOggArchive(folder.File("data04.pkd"), {kLongFrames}, 1, 440.0);
  ASSERT_TRUE(PlayGameSound(SoundKindVoiceFixedBase + 0, 1));
  ASSERT_TRUE(PlayGameSound(SoundKindSe, 0));
  SoundBufferRef effect = SeChannels[0];
  ASSERT_TRUE(effect);
  ASSERT_TRUE(StopSoundChannels(SoundStopVoice));
  EXPECT_FALSE(VoiceBuffer);
  WaitForDecodeJobs();

  // The tone reaches the last frames: the decoding was not cut short.
  const auto bytes = effect->Bytes();
  ASSERT_EQ(bytes.size(), MonoBufferBytes(kLongFrames));
  int loud = 0;
  for (size_t i = bytes.size() - 16 - 2000; i + 1 < bytes.size() - 16; i += 2) {
    const int16_t sample = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (sample > 1000 || sample < -1000) ++loud;
  }
  EXPECT_GT(loud, 100);
  EXPECT_TRUE(effect->IsPlaying());
}

}  // namespace
}  // namespace tsumugi::test
