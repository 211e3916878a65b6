#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <span>

#include "platform/mixer.h"

namespace tsumugi {

bool SdlAudioOutput::Open(Mixer& mixer) {
  if (IsOpen()) return true;
  if (closer_.joinable()) closer_.join();
  if (!subsystemReady_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemReady_ = true;
  }
  mixer_ = &mixer;
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the
  // callback always sees our own format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemReady_ = false;
    mixer_ = nullptr;
    return false;
  }
  deviceFrames_ = have.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (device_ != 0) {
    // Closing waits for a running callback to return.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  mixer_ = nullptr;
}

void SdlAudioOutput::CloseInBackground() {
  if (device_ != 0) {
    // The callback has returned and is not called again once the pause is
    // in: the mixer may go from here on.
    SDL_PauseAudioDevice(device_, 1);
    // SDL lets a closing device play out twice its buffer before it lets go
    // (some 50 ms): at the end of the program that wait runs beside the rest
    // of the shutdown.
    closer_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
    device_ = 0;
  }
  mixer_ = nullptr;
}

void SdlAudioOutput::Finish() {
  Close();
  if (closer_.joinable()) closer_.join();
  if (subsystemReady_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemReady_ = false;
  }
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  std::span<int16_t> samples(reinterpret_cast<int16_t*>(stream),
                             static_cast<size_t>(length) / sizeof(int16_t));
  output->mixer_->Mix(samples);
}

}  // namespace tsumugi
