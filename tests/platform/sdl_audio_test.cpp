// The SDL audio output: opened at the mixer's format, its callback pulls the
// program's mixer, and what it writes is the mix.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/mixer.h"
#include "platform/sdl/sdl_platform.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

TEST(SdlAudio, TheDiskDriverReceivesTheMixAtFortyFourKilohertzStereo) {
  test::TempGameFolder folder;
  const std::string path = folder.File("audio.raw");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  SdlPlatform platform;

  // A quiet left-panned looped tone: every output frame is (v, 0).
  SoundBufferRef buffer = AudioMixer().CreateBuffer({44100, 1, 16}, 4);
  const uint8_t samples[4] = {0x10, 0x27, 0x10, 0x27};  // 10000
  buffer->Write(0, samples);
  buffer->MarkAllValid();
  buffer->SetPan(kPanLeft);
  buffer->SetVolume(-2000);  // gain 0.1
  buffer->Play(true);

  ASSERT_TRUE(platform.OpenAudioOutput()) << SDL_GetError();
  EXPECT_TRUE(platform.HasAudioOutput());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (in && in.tellg() >= 4 * kDeviceBufferFrames * 4) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  platform.CloseAudioOutput();
  EXPECT_FALSE(platform.HasAudioOutput());

  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(bytes.size(), 4u * kDeviceBufferFrames * 4);
  // SDL writes silence while the device is still paused just after opening;
  // from the first mixed frame on, every frame is the mix.
  size_t first = 0;
  while (first < bytes.size() / 4 && bytes[first * 4] == 0 && bytes[first * 4 + 1] == 0) ++first;
  EXPECT_LE(first, 2u * kDeviceBufferFrames);
  ASSERT_GE(bytes.size() / 4 - first, 2u * kDeviceBufferFrames);
  for (size_t frame = first; frame < bytes.size() / 4; ++frame) {
    int16_t left = 0;
    int16_t right = 0;
    std::memcpy(&left, &bytes[frame * 4], 2);
    std::memcpy(&right, &bytes[frame * 4 + 2], 2);
    ASSERT_EQ(left, 1000) << frame;
    ASSERT_EQ(right, 0) << frame;
  }
}

TEST(SdlAudio, NoDeviceMeansTheOpenFails) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlPlatform platform;
  EXPECT_FALSE(platform.OpenAudioOutput());
  EXPECT_FALSE(platform.HasAudioOutput());
}

}  // namespace
}  // namespace tsumugi
