// A game folder with every sound archive the dispatcher opens, the sound
// device open on the headless backend, and settings whose levels differ per
// channel so that each volume tells where it came from.
//
// Every sound has a length of its own, so the size of a channel's buffer
// names the archive and the entry it was loaded from:
// - data04.pkd entry e: mono, EffectFrames(e) frames;
// - data05.pkd entry t: stereo, MusicFrames(t) frames;
// - snd\data%.2d.pkd of character c, entry e: mono, VoiceFrames(c, e) frames
//   (the fixed voices of characters 0-2 read the same files as Snd\...).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit/sound.h"
#include "media/decode_jobs.h"
#include "media/sound_device.h"
#include "state/settings.h"
#include "support/temp_game_folder.h"
#include "system/user_settings.h"

namespace tsumugi::test {
// A namespace of its own: other fixtures of the same test program have
// helpers of the same names.
inline namespace sound_dispatch {

inline constexpr int kEffectEntries = 14;  // entries 4, 7, 9 and 13 are preloaded ones
inline constexpr int kMusicEntries = 4;
inline constexpr int kVoiceEntries = 4;
inline constexpr int kVoiceArchives = 6;  // characters 0-5

constexpr size_t EffectFrames(int e) { return 2000 + 10 * static_cast<size_t>(e); }
constexpr size_t MusicFrames(int t) { return 3000 + 10 * static_cast<size_t>(t); }
constexpr size_t VoiceFrames(int c, int e) {
  return 4000 + 100 * static_cast<size_t>(c) + 10 * static_cast<size_t>(e);
}
// Buffer sizes as the channels make them: mono gets 16 spare bytes.
constexpr uint32_t MonoBufferBytes(size_t frames) { return static_cast<uint32_t>(frames * 2 + 16); }
constexpr uint32_t StereoBufferBytes(size_t frames) { return static_cast<uint32_t>(frames * 4); }

// The levels of the fixture's settings and the volumes they give.
inline constexpr int32_t kMusicLevel = 10;   // -1500 mB
inline constexpr int32_t kEffectLevel = 14;  // -900 mB
constexpr int32_t VoiceLevelOf(int c) { return 20 - c; }  // voice c: -100·c mB

inline void WriteOggArchive(const std::string& path, const std::vector<size_t>& frames,
                            int channels, double baseFrequency) {
  std::vector<kit::OggSound> sounds;
  for (size_t i = 0; i < frames.size(); ++i) {
    const kit::Pcm pcm = kit::SineTone(baseFrequency + 20.0 * static_cast<double>(i), 0.4,
                                       frames[i], channels);
    sounds.push_back(kit::MakeOggSound(pcm, channels));
  }
  ASSERT_TRUE(kit::WriteFile(path, kit::BuildOggSoundArchive(sounds)));
}

// Waits (on the real clock: decode jobs are real threads) until no decode
// job runs any more.
inline void WaitForSoundDecodeJobs() {
  for (int i = 0; i < 5000; ++i) {
    bool running = BgmDecodeJobRunning() || VoiceDecodeJobRunning();
    for (int slot = 0; slot < kSeDecoderSlotCount; ++slot) running |= SlotDecodeJobRunning(slot);
    if (!running) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ADD_FAILURE() << "decode jobs still running";
}

class SoundDispatcherTest : public HeadlessTest {
 protected:
  SoundDispatcherTest() {
    std::vector<size_t> effects, music;
    for (int e = 0; e < kEffectEntries; ++e) effects.push_back(EffectFrames(e));
    for (int t = 0; t < kMusicEntries; ++t) music.push_back(MusicFrames(t));
    WriteOggArchive(folder.File("data04.pkd"), effects, 1, 440.0);
    WriteOggArchive(folder.File("data05.pkd"), music, 2, 220.0);
    for (int c = 0; c < kVoiceArchives; ++c) {
      std::vector<size_t> voices;
      for (int e = 0; e < kVoiceEntries; ++e) voices.push_back(VoiceFrames(c, e));
      char name[32];
      std::snprintf(name, sizeof name, "snd/data%.2d.pkd", c);
      WriteOggArchive(folder.File(name), voices, 1, 330.0);
    }
    UserSettings = StartupDefaultSettings();
    UserSettings.MusicOn = 1;
    UserSettings.EffectOn = 1;
    UserSettings.MusicLevel = kMusicLevel;
    UserSettings.EffectLevel = kEffectLevel;
    for (int c = 0; c < kVoiceChannels; ++c) {
      UserSettings.VoiceOn[c] = 1;
      UserSettings.VoiceLevel[c] = VoiceLevelOf(c);
    }
  }
  void SetUp() override { ASSERT_TRUE(InitAudio()); }
  void TearDown() override { ShutdownAudio(); }

  void RemoveFile(const std::string& name) { std::filesystem::remove(folder.File(name)); }
  static void WaitForDecodeJobs() { WaitForSoundDecodeJobs(); }
};

}  // namespace sound_dispatch
}  // namespace tsumugi::test
