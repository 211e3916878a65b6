// The sound-buffer mixer: gains, pans, saturation, looping, the one-shot end,
// the valid-bytes mark, resampling and the headless pull.
#include "platform/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace tsumugi {
namespace {

// Checks the mixer by playing buffers of known samples and comparing the pulled block with values
// worked out by hand or by formula. Most tests build a buffer with MakeBuffer, start it with Play,
// draw interleaved stereo frames through Pull, then read back status and byte position. A buffer
// has to be written and marked valid before its samples sound, and it advances while frames are
// pulled from its mixer. The headless tests go through the shared AudioMixer() instead of a local
// Mixer, with the platform doing the pulling.
constexpr PcmFormat kMono44{44100, 1, 16};
constexpr PcmFormat kStereo44{44100, 2, 16};

// A buffer holding these 16-bit samples, fully valid.
SoundBufferRef MakeBuffer(Mixer& mixer, const PcmFormat& format, const std::vector<int16_t>& samples,
                          bool markValid = true) {
  // The size is in bytes, two per sample. A stereo list needs an even number of samples, because
  // CreateBuffer returns null for a size that splits a frame.
  const uint32_t size = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  SoundBufferRef buffer = mixer.CreateBuffer(format, size);
  EXPECT_NE(buffer, nullptr);
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Samples are stored low byte first: -2 is 0xFFFE and becomes FE, FF. The cast to uint16_t
    // below keeps sign bits out of the shift.
    bytes[2 * i] = static_cast<uint8_t>(samples[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>((static_cast<uint16_t>(samples[i]) >> 8) & 0xFF);
  }
  EXPECT_TRUE(buffer->Write(0, bytes));
  if (markValid) buffer->MarkAllValid();
  return buffer;
}

// Every slot starts as 0x5555, so a slot the mixer leaves unwritten cannot pass for silence. Frame
// i of the result has its left sample at 2 * i and its right one at 2 * i + 1.
std::vector<int16_t> Pull(Mixer& mixer, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0x5555);
  mixer.Mix(out);
  return out;
}

// The sample a gain gives for a source value, as the formula states it.
int Expected(double source, int32_t mb) {
  // Dividing by 2000 turns hundredths of a decibel into an amplitude exponent: -2000 gives 10^-1,
  // so 20000 becomes 2000. From -10000 down the gain is exactly zero, not merely tiny.
  return static_cast<int>(std::lround(source * (mb <= -10000 ? 0.0 : std::pow(10.0, mb / 2000.0))));
}

// Each position gets its own value as long as the step is not zero and the values fit 16 bits, so
// an output sample tells which source frame it came from. Ramps that start at 1 also keep the
// first frame distinct from silence.
std::vector<int16_t> Ramp(int count, int start, int stepValue) {
  std::vector<int16_t> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) samples[static_cast<size_t>(i)] = static_cast<int16_t>(start + i * stepValue);
  return samples;
}

TEST(MixerBuffer, CreationRejectsWhatCannotPlay) {
  struct Case {
    PcmFormat format;
    uint32_t size;
    bool made;
  };
  // The refused formats come with sizes that would otherwise fit: 6 bytes is one whole frame of
  // three 16-bit channels, and 3 bytes one of 24-bit mono. What fails there is the channel count
  // or the bit depth, not the size.
  const Case cases[] = {
      {{44100, 1, 16}, 2, true},      {{22050, 2, 8}, 2, true},  {{44100, 3, 16}, 6, false},
      {{44100, 1, 24}, 3, false},     {{0, 1, 16}, 2, false},    {{44100, 1, 16}, 0, false},
      {{44100, 2, 16}, 6, false},  // not whole frames
      {{44100, 1, 16}, 3, false},
  };
  Mixer mixer;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format.sampleRate << " Hz " << c.format.channels << " ch "
                                    << c.format.bitsPerSample << " bit, " << c.size << " bytes");
    SoundBufferRef buffer = mixer.CreateBuffer(c.format, c.size);
    EXPECT_EQ(buffer != nullptr, c.made);
    if (buffer) {
      // A new buffer is stopped, at position 0, at full volume and centred. Its valid mark is 0,
      // so writing bytes is not enough to make them playable.
      const SoundBufferState state = buffer->State();
      EXPECT_EQ(state.status, 0u);
      EXPECT_EQ(state.positionBytes, 0u);
      EXPECT_EQ(state.validBytes, 0u);
      EXPECT_EQ(state.volume, 0);
      EXPECT_EQ(state.pan, 0);
    }
  }
}

TEST(MixerBuffer, WriteRegionsStayInsideTheBuffer) {
  Mixer mixer;
  SoundBufferRef buffer = mixer.CreateBuffer(kMono44, 8);
  const uint8_t four[4] = {1, 2, 3, 4};
  EXPECT_TRUE(buffer->Write(4, four));
  // 5 + 4 ends at 9, one byte past the buffer.
  EXPECT_FALSE(buffer->Write(5, four));
  // In 32 bits this offset plus 4 wraps round to 3, so a bounds check on the plain sum would let
  // it through. The region at offset 2 with length UINT32_MAX tests the same wrap from the other
  // side, where the sum comes to 1.
  EXPECT_FALSE(buffer->Write(UINT32_MAX, four));
  EXPECT_TRUE(buffer->WritableRegion(9, 0).empty());
  EXPECT_EQ(buffer->WritableRegion(0, 8).size(), 8u);
  EXPECT_TRUE(buffer->WritableRegion(2, UINT32_MAX).empty());
  EXPECT_EQ(buffer->Bytes()[4], 1);
  EXPECT_EQ(buffer->Bytes()[0], 0);
  // The mark only rises and never passes the size.
  buffer->MarkValid(6);
  buffer->MarkValid(2);
  EXPECT_EQ(buffer->ValidBytes(), 6u);
  buffer->MarkValid(100);
  EXPECT_EQ(buffer->ValidBytes(), 8u);
}

TEST(MixerBuffer, VolumeAndPanAreClamped) {
  Mixer mixer;
  SoundBufferRef buffer = mixer.CreateBuffer(kMono44, 2);
  struct Case {
    int32_t set;
    int32_t volume;
    int32_t pan;
  };
  // Volume is held to -10000..0 and pan to -10000..10000. The first row therefore ends at volume 0
  // but pan 10000.
  const Case cases[] = {{100, 0, 10000}, {-20000, -10000, -10000}, {-1234, -1234, -1234}};
  for (const Case& c : cases) {
    buffer->SetVolume(c.set);
    // A volume of 100 is already out of range, but a pan of 100 is not, so the positive row sends
    // 20000 to reach the upper pan limit.
    buffer->SetPan(c.set > 0 ? 20000 : c.set);
    EXPECT_EQ(buffer->Volume(), c.volume);
    EXPECT_EQ(buffer->Pan(), c.pan);
  }
}

TEST(MixerMix, GainFollowsTheVolumeInHundredthsOfADecibel) {
  // -1 already shows: 20000 drops to 19977, well outside the tolerance of 1. At -8000 the result
  // is 2, still distinct from silence, while -9999 rounds to 0 just as the cut-off at -10000 does.
  const int32_t volumes[] = {0, -1, -600, -2000, -3000, -8000, -9999, -10000};
  for (int32_t volume : volumes) {
    SCOPED_TRACE(volume);
    Mixer mixer;
    SoundBufferRef buffer = MakeBuffer(mixer, kMono44, std::vector<int16_t>(64, 20000));
    buffer->SetVolume(volume);
    buffer->Play(false);
    const std::vector<int16_t> out = Pull(mixer, 16);
    for (int i = 0; i < 16; ++i) {
      EXPECT_NEAR(out[2 * i], Expected(20000, volume), 1);
      EXPECT_NEAR(out[2 * i + 1], Expected(20000, volume), 1);
    }
  }
}

TEST(MixerMix, PanAttenuatesTheOtherSide) {
  struct Case {
    int32_t pan;
    int32_t leftMb;
    int32_t rightMb;
  };
  // A negative pan lowers the right side by its own amount, a positive one the left. The loss adds
  // to the volume: at volume -600 and pan -3000 the right side plays at -3600, about -254 for a
  // source of -16000, while the left stays near -8019.
  const Case cases[] = {
      {0, 0, 0},        {-10000, 0, -10000}, {10000, -10000, 0},
      {-3000, 0, -3000}, {2500, -2500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan);
    Mixer mixer;
    SoundBufferRef buffer = MakeBuffer(mixer, kMono44, std::vector<int16_t>(64, -16000));
    buffer->SetVolume(-600);
    buffer->SetPan(c.pan);
    buffer->Play(true);
    const std::vector<int16_t> out = Pull(mixer, 8);
    EXPECT_NEAR(out[0], Expected(-16000, -600 + c.leftMb), 1);
    EXPECT_NEAR(out[1], Expected(-16000, -600 + c.rightMb), 1);
  }
}

TEST(MixerMix, FullVolumeAtTheNativeRateKeepsEverySample) {
  Mixer mixer;
  // Four frames that include both 16-bit extremes. The comparison is exact, so unity gain may not
  // round or scale anything, and the two extra frames pulled must be silent.
  const std::vector<int16_t> stereo = {100, -100, 32767, -32768, 7, 9, -1, 1};
  SoundBufferRef buffer = MakeBuffer(mixer, kStereo44, stereo);
  buffer->Play(false);
  const std::vector<int16_t> out = Pull(mixer, 6);
  const std::vector<int16_t> expected = {100, -100, 32767, -32768, 7, 9, -1, 1, 0, 0, 0, 0};
  EXPECT_EQ(out, expected);
}

TEST(MixerMix, EightBitSamplesAreUnsignedAroundTheMiddle) {
  Mixer mixer;
  SoundBufferRef buffer = mixer.CreateBuffer({44100, 1, 8}, 4);
  const uint8_t samples[4] = {0x80, 0xFF, 0x00, 0x90};
  buffer->Write(0, samples);
  buffer->MarkAllValid();
  buffer->Play(false);
  const std::vector<int16_t> out = Pull(mixer, 4);
  // An 8-bit value b becomes (b - 128) * 256: 0xFF gives 127 * 256 = 32512, 0x00 gives -32768 and
  // 0x90 gives 4096. The mono source goes to both sides, hence the pairs.
  const std::vector<int16_t> expected = {0, 0, 32512, 32512, -32768, -32768, 4096, 4096};
  EXPECT_EQ(out, expected);
}

TEST(MixerMix, SumsSaturateAtTheSixteenBitRange) {
  struct Case {
    int16_t a;
    int16_t b;
    int16_t mixed;
  };
  // 30000 + 30000 would wrap to -5536 in 16 bits; it has to stop at 32767. The last two rows land
  // exactly on the limits, which must come through unchanged.
  const Case cases[] = {{30000, 30000, 32767}, {-30000, -30000, -32768}, {30000, -30000, 0},
                        {20000, 12767, 32767}, {-20000, -12768, -32768}};
  for (const Case& c : cases) {
    Mixer mixer;
    SoundBufferRef first = MakeBuffer(mixer, kMono44, std::vector<int16_t>(8, c.a));
    SoundBufferRef second = MakeBuffer(mixer, kMono44, std::vector<int16_t>(8, c.b));
    first->Play(false);
    second->Play(false);
    const std::vector<int16_t> out = Pull(mixer, 4);
    EXPECT_EQ(out[0], c.mixed);
    EXPECT_EQ(out[7], c.mixed);
  }
}

TEST(MixerMix, LoopedBufferWrapsAndKeepsPlaying) {
  Mixer mixer;
  SoundBufferRef buffer = MakeBuffer(mixer, kMono44, Ramp(100, 1, 1));
  buffer->Play(true);
  const std::vector<int16_t> out = Pull(mixer, 250);
  // Frame 100 must be 1 again with no gap, as the wrap happens inside the block.
  for (int i = 0; i < 250; ++i) ASSERT_EQ(out[2 * i], 1 + i % 100) << i;
  EXPECT_EQ(buffer->Status(), SoundStatusPlaying | SoundStatusLooping);
  // 250 frames are two full passes and 50 more; positions count bytes, two to a mono frame.
  EXPECT_EQ(buffer->Position(), 50u * 2);
}

TEST(MixerMix, OneShotEndsStoppedAtPositionZero) {
  // The end falls inside a block, and exactly on its last frame.
  for (int pulled : {150, 100}) {
    SCOPED_TRACE(pulled);
    Mixer mixer;
    SoundBufferRef buffer = MakeBuffer(mixer, kMono44, Ramp(100, 1, 1));
    buffer->Play(false);
    EXPECT_EQ(buffer->Status(), SoundStatusPlaying);
    const std::vector<int16_t> out = Pull(mixer, pulled);
    for (int i = 0; i < pulled; ++i) ASSERT_EQ(out[2 * i], i < 100 ? 1 + i : 0) << i;
    // With exactly 100 frames pulled the voice must already be stopped here, without waiting for
    // another block to notice the end.
    EXPECT_EQ(buffer->Status(), 0u);
    EXPECT_EQ(buffer->Position(), 0u);
    // Played again it starts over.
    buffer->Play(false);
    EXPECT_EQ(Pull(mixer, 1)[0], 1);
  }
}

TEST(MixerMix, StopKeepsThePositionAndPlayNeverRewinds) {
  Mixer mixer;
  SoundBufferRef buffer = MakeBuffer(mixer, kMono44, Ramp(100, 1, 1));
  buffer->Play(false);
  Pull(mixer, 30);
  buffer->Stop();
  // 30 frames of two bytes each.
  EXPECT_EQ(buffer->Position(), 60u);
  EXPECT_EQ(buffer->Status(), 0u);
  // A stopped buffer gives silence and does not advance, so resuming below continues with frame 31
  // of the ramp.
  EXPECT_EQ(Pull(mixer, 10)[0], 0);
  buffer->Play(false);
  EXPECT_EQ(Pull(mixer, 1)[0], 31);
  // Play on a playing buffer changes only its looping.
  buffer->Play(true);
  EXPECT_EQ(Pull(mixer, 1)[0], 32);
  EXPECT_EQ(buffer->Status(), SoundStatusPlaying | SoundStatusLooping);
}

TEST(MixerMix, SetPositionMovesByWholeFrames) {
  Mixer mixer;
  SoundBufferRef buffer = MakeBuffer(mixer, kStereo44, Ramp(200, 0, 1));  // 100 frames
  EXPECT_TRUE(buffer->SetPosition(43));  // inside frame 10
  EXPECT_EQ(buffer->Position(), 40u);
  // 200 samples take 400 bytes, so 400 is the first offset past the end. A refused move leaves the
  // old position in place.
  EXPECT_FALSE(buffer->SetPosition(400));
  EXPECT_EQ(buffer->Position(), 40u);
  buffer->Play(false);
  const std::vector<int16_t> out = Pull(mixer, 1);
  // A stereo frame is 4 bytes, so byte 40 is frame 10, which holds samples 20 and 21.
  EXPECT_EQ(out[0], 20);
  EXPECT_EQ(out[1], 21);
}

TEST(MixerMix, PlaysOnlyBelowTheValidMarkAndNeverWaits) {
  Mixer mixer;
  SoundBufferRef buffer = MakeBuffer(mixer, kMono44, Ramp(100, 1, 1), false);
  buffer->MarkValid(40 * 2 + 1);  // half a frame more does not count
  buffer->Play(false);
  std::vector<int16_t> out = Pull(mixer, 60);
  for (int i = 0; i < 60; ++i) ASSERT_EQ(out[2 * i], i < 40 ? 1 + i : 0) << i;
  // Held at the mark, still playing.
  EXPECT_EQ(buffer->Status(), SoundStatusPlaying);
  // 40 frames were heard out of 60 asked for. The silent remainder does not move the position, so
  // no source frame is skipped once more data is marked.
  EXPECT_EQ(buffer->Position(), 80u);
  buffer->MarkAllValid();
  out = Pull(mixer, 70);
  // The remaining 60 frames run from 41 to 100. Reaching the real end, unlike reaching the mark,
  // stops the voice.
  for (int i = 0; i < 70; ++i) ASSERT_EQ(out[2 * i], i < 60 ? 41 + i : 0) << i;
  EXPECT_EQ(buffer->Status(), 0u);
}

TEST(MixerMix, LoopedBufferDoesNotWrapBeforeItIsWhole) {
  Mixer mixer;
  SoundBufferRef buffer = MakeBuffer(mixer, kMono44, Ramp(20, 1, 1), false);
  buffer->MarkValid(20);  // 10 of its 20 frames
  buffer->Play(true);
  std::vector<int16_t> out = Pull(mixer, 15);
  EXPECT_EQ(out[2 * 9], 10);
  // Wrapping at the mark would put 1 here. The voice waits at frame 10, byte 20, until the rest is
  // valid.
  EXPECT_EQ(out[2 * 10], 0);
  EXPECT_EQ(buffer->Position(), 20u);
}

TEST(MixerMix, HalfRateSourceIsInterpolatedLinearly) {
  Mixer mixer;
  SoundBufferRef buffer = MakeBuffer(mixer, {22050, 1, 16}, Ramp(10, 0, 1000));
  buffer->Play(false);
  const std::vector<int16_t> out = Pull(mixer, 24);
  // Every source frame, then the midpoint to the next; the last frame holds.
  for (int i = 0; i < 18; ++i) ASSERT_EQ(out[2 * i], i * 500) << i;
  EXPECT_EQ(out[2 * 18], 9000);
  EXPECT_EQ(out[2 * 19], 9000);
  EXPECT_EQ(out[2 * 20], 0);
  EXPECT_EQ(buffer->Status(), 0u);
}

TEST(MixerMix, LowRateVoicePlaysAtItsOwnPitchAndLength) {
  // One second of a 1 kHz tone at 22.05 kHz mono must last one second of
  // output and cross zero 2,000 times.
  const int rate = 22050;
  std::vector<int16_t> tone(static_cast<size_t>(rate));
  for (int i = 0; i < rate; ++i)
    tone[static_cast<size_t>(i)] =
        static_cast<int16_t>(std::lround(12000 * std::sin(2 * M_PI * 1000.0 * (i + 0.25) / rate)));
  Mixer mixer;
  SoundBufferRef buffer = MakeBuffer(mixer, {rate, 1, 16}, tone);
  buffer->Play(false);
  const std::vector<int16_t> out = Pull(mixer, 44100 + 100);
  int crossings = 0;
  int last = 0;
  for (int i = 0; i < 44100; ++i) {
    const int sample = out[2 * i];
    // Zero samples are skipped and last keeps the latest non-zero one, so 5, 0, -5 counts as one
    // crossing.
    if (sample != 0 && last != 0 && (sample > 0) != (last > 0)) ++crossings;
    if (sample != 0) last = sample;
  }
  EXPECT_NEAR(crossings, 2000, 2);
  // The crossing count alone would not reveal a tone played without resampling: it would still
  // cross about 2,000 times, but finish after 22,050 frames. This frame, ten before the expected
  // end, would then be silent.
  EXPECT_NE(out[2 * 44090], 0);
  for (int i = 44100; i < 44200; ++i) ASSERT_EQ(out[2 * i], 0) << i;
  EXPECT_EQ(buffer->Status(), 0u);
}

TEST(MixerMix, ReleasedBuffersLeaveTheMix) {
  Mixer mixer;
  SoundBufferRef buffer = MakeBuffer(mixer, kMono44, std::vector<int16_t>(100, 1000));
  SoundBufferRef other = buffer;  // a second holder keeps it alive
  buffer->Play(true);
  buffer.reset();
  // The count follows the buffer's lifetime, not the number of holders. The mixer's own record
  // does not keep a buffer alive, so dropping the last reference takes it out of the mix even
  // while it loops.
  EXPECT_EQ(mixer.BufferCount(), 1u);
  EXPECT_EQ(Pull(mixer, 1)[0], 1000);
  other.reset();
  EXPECT_EQ(mixer.BufferCount(), 0u);
  EXPECT_EQ(Pull(mixer, 1)[0], 0);
}

TEST(MixerMix, SnapshotShowsEveryBufferInCreationOrder) {
  Mixer mixer;
  SoundBufferRef first = MakeBuffer(mixer, kMono44, std::vector<int16_t>(10, 1));
  SoundBufferRef second = MakeBuffer(mixer, kStereo44, std::vector<int16_t>(10, 1));
  second->SetVolume(-500);
  second->SetPan(300);
  second->Play(true);
  Pull(mixer, 2);
  const std::vector<SoundBufferState> states = mixer.Snapshot();
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].format.channels, 1);
  EXPECT_EQ(states[0].status, 0u);
  EXPECT_EQ(states[1].format.channels, 2);
  EXPECT_EQ(states[1].sizeBytes, 20u);
  EXPECT_EQ(states[1].validBytes, 20u);
  // Two stereo frames of 4 bytes were pulled out of five. The first buffer was not played but is
  // still listed.
  EXPECT_EQ(states[1].positionBytes, 8u);
  EXPECT_EQ(states[1].status, SoundStatusPlaying | SoundStatusLooping);
  EXPECT_EQ(states[1].volume, -500);
  EXPECT_EQ(states[1].pan, 300);
}

TEST(MixerThreads, BuffersComeAndGoWhileTheAudioThreadMixes) {
  Mixer mixer;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<int16_t> block(kDeviceBufferFrames * 2);
    while (!done.load()) mixer.Mix(block);
  });
  for (int round = 0; round < 300; ++round) {
    SoundBufferRef buffer = mixer.CreateBuffer(kMono44, 4096);
    // A writer fills and marks while the buffer already plays.
    buffer->Play(round % 2 == 0);
    for (uint32_t offset = 0; offset < 4096; offset += 512) {
      std::memset(buffer->WritableRegion(offset, 512).data(), round & 0x7F, 512);
      // The mark rises after the bytes are in place, so the audio thread does not play a block
      // that is still being filled.
      buffer->MarkValid(offset + 512);
    }
    buffer->SetVolume(-round);
    // This may drop the last reference in the middle of a mix. The count is checked after the
    // join, when the audio thread can no longer be using a buffer.
    buffer.reset();
  }
  done = true;
  audio.join();
  EXPECT_EQ(mixer.BufferCount(), 0u);
}

TEST(HeadlessAudio, PullsTheProgramMixerOnlyWhileTheOutputIsOpen) {
  HeadlessPlatform platform;
  SoundBufferRef buffer = MakeBuffer(AudioMixer(), kMono44, Ramp(100, 1, 1));
  buffer->Play(false);
  std::vector<int16_t> out = platform.PullAudio(10);
  ASSERT_EQ(out.size(), 20u);
  EXPECT_EQ(out[0], 0);
  // While the output is closed the pull returns silence and leaves the mixer alone, so the buffer
  // loses no frames before the open.
  EXPECT_EQ(buffer->Position(), 0u);

  platform.failAudioOutput = true;
  EXPECT_FALSE(platform.OpenAudioOutput());
  EXPECT_FALSE(platform.HasAudioOutput());
  platform.failAudioOutput = false;
  EXPECT_TRUE(platform.OpenAudioOutput());
  out = platform.PullAudio(10);
  EXPECT_EQ(out[0], 1);
  // Index 19 is the right side of the tenth frame.
  EXPECT_EQ(out[19], 10);
  EXPECT_EQ(buffer->Position(), 20u);
  platform.CloseAudioOutput();
  EXPECT_EQ(platform.PullAudio(1)[0], 0);
}

TEST(HeadlessAudio, TheVirtualClockPlaysTheOutputWhileCapturing) {
  HeadlessPlatform platform;
  ASSERT_TRUE(platform.OpenAudioOutput());
  SoundBufferRef buffer = MakeBuffer(AudioMixer(), kMono44, Ramp(1000, 1, 1));
  buffer->Play(false);
  platform.AdvanceMs(5);  // not captured yet
  EXPECT_EQ(buffer->Position(), 0u);
  platform.captureAudio = true;
  // 44.1 frames a millisecond: the fractions add up to whole frames.
  for (int i = 0; i < 10; ++i) platform.SleepMs(1);
  // 10 ms at 44.1 frames each make 441 frames. Dropping the fraction at every step would give 440.
  ASSERT_EQ(platform.capturedAudio.size(), 441u * 2);
  // The clock also counts the 5 ms that passed before capturing began.
  EXPECT_EQ(platform.clock, HeadlessPlatform::kClockStart + 15);
  EXPECT_EQ(platform.capturedAudio[0], 1);
  EXPECT_EQ(platform.capturedAudio[2 * 440], 441);
  EXPECT_EQ(buffer->Position(), 441u * 2);
  platform.AdvanceMs(1000);
  // 1000 ms add 44,100 frames to the 441 already captured. The buffer ends after frame 999 of the
  // capture, and silence is recorded from there on.
  EXPECT_EQ(platform.capturedAudio.size(), 44541u * 2);
  EXPECT_EQ(platform.capturedAudio[2 * 999], 1000);
  EXPECT_EQ(platform.capturedAudio[2 * 1000], 0);
  EXPECT_FALSE(buffer->IsPlaying());
}

}  // namespace
}  // namespace tsumugi
