// A game folder with the sound device's archives: data04.pkd of 14 short
// mono effects whose sizes tell them apart, and data05.pkd with music.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/sound.h"
#include "media/sound_device.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

inline constexpr int kEffectCount = 14;

// Effect k lasts 200 + 10 k frames.
inline uint32_t EffectFrames(int k) { return 200 + 10 * static_cast<uint32_t>(k); }
// The buffer a mono effect gets: its decoded size and 16 bytes.
inline uint32_t EffectBufferSize(int k) { return EffectFrames(k) * 2 + kMonoBufferSpareBytes; }

class SoundDeviceTest : public HeadlessTest {
 protected:
  void WriteEffects() {
    std::vector<kit::OggSound> sounds;
    for (int k = 0; k < kEffectCount; ++k)
      sounds.push_back(kit::MakeOggSound(kit::SineTone(440.0 + 40 * k, 0.3, EffectFrames(k), 1), 1));
    ASSERT_TRUE(kit::WriteFile(folder.File("data04.pkd"), kit::BuildOggSoundArchive(sounds)));
  }
  // Seconds of stereo music, so that its decode job is still running.
  void WriteMusic(double seconds) {
    const auto frames = static_cast<size_t>(seconds * 44100);
    std::vector<kit::OggSound> sounds{
        kit::MakeOggSound(kit::StereoTones(330.0, 495.0, 0.3, frames), 2)};
    ASSERT_TRUE(kit::WriteFile(folder.File("data05.pkd"), kit::BuildOggSoundArchive(sounds)));
  }
  // Which effect a buffer holds, by its size; -1 when empty or unknown.
  static int EffectIn(const SoundBufferRef& buffer) {
    if (!buffer) return -1;
    for (int k = 0; k < kEffectCount; ++k)
      if (buffer->Size() == EffectBufferSize(k)) return k;
    return -2;
  }
  std::vector<int> SystemSoundEffects() const {
    std::vector<int> effects;
    for (const SoundBufferRef& sound : SystemSoundBuffers) effects.push_back(EffectIn(sound));
    return effects;
  }
};

}  // namespace tsumugi::test
