// The time from PlayGameSound of a voice to its first mixed sample: the
// archive read, the first page decoded on the caller's thread, the decode job
// started, then one device buffer mixed. The device buffer itself (1,024
// frames, about 23 ms) comes on top of the figure, as it does on any output.
// The length of the voice should not matter: the job decodes the rest while
// it plays.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "kit/sound.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "platform/headless/headless_platform.h"
#include "platform/mixer.h"
#include "platform/platform.h"
#include "state/settings.h"
#include "system/user_settings.h"

namespace {

namespace kit = tsumugi::kit;
using namespace tsumugi;

class VoiceScene {
 public:
  explicit VoiceScene(int seconds) {
    char pattern[] = "/tmp/tsumugi-bench-XXXXXX";
    folder_ = mkdtemp(pattern) != nullptr ? pattern : "";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    SetPlatform(&platform_);
    // A voice as a recording would give it: a tone with a moving pitch.
    const size_t frames = static_cast<size_t>(seconds) * kMixRate;
    kit::Pcm pcm(frames);
    for (size_t n = 0; n < frames; ++n)
      pcm[n] = static_cast<int16_t>(8000.0 * std::sin(0.05 * n + 3.0 * std::sin(n / 4000.0)));
    std::vector<kit::OggSound> voices = {kit::MakeOggSound(pcm, 1, kMixRate, 0.3f)};
    kit::WriteFile("snd/data00.pkd", kit::BuildOggSoundArchive(voices));
    UserSettings = StartupDefaultSettings();
    UserSettings.VoiceOn[0] = 1;
    UserSettings.VoiceLevel[0] = 20;
    if (!InitAudio()) std::abort();
    mixed_.resize(static_cast<size_t>(kDeviceBufferFrames) * kMixChannels);
  }
  ~VoiceScene() {
    ShutdownAudio();
    SetPlatform(nullptr);
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // One voice from the dispatcher to the first device buffer that holds it.
  void Play() {
    ForgetLastVoice();  // a reload every time, never a replay
    if (!PlayGameSound(SoundKindVoiceBase + 0, 0)) std::abort();
    AudioMixer().Mix(mixed_);
    for (const int16_t sample : mixed_)
      if (sample != 0) return;
    std::abort();  // the first buffer was silent
  }

 private:
  HeadlessPlatform platform_;
  std::filesystem::path folder_;
  std::filesystem::path previous_;
  std::vector<int16_t> mixed_;
};

void BM_VoiceToFirstMixedSample(benchmark::State& state) {
  VoiceScene scene(static_cast<int>(state.range(0)));
  scene.Play();  // the first play pays for the first file opens
  for (auto _ : state) {
    scene.Play();
    benchmark::ClobberMemory();
  }
  state.counters["device_buffer_ms"] = 1000.0 * kDeviceBufferFrames / kMixRate;
  state.counters["voice_seconds"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_VoiceToFirstMixedSample)->Arg(2)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
