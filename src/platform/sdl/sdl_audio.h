// The real audio output: an SDL device at 44.1 kHz, 16-bit, stereo (a mono
// device would cancel the voices' pans), with a device buffer of about 1,024
// frames, whose callback pulls the mixer.
#pragma once

#include <cstdint>
#include <thread>

namespace tsumugi {

class Mixer;

class SdlAudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() { Finish(); }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // False when SDL has no audio device to give; the caller decides what then.
  bool Open(Mixer& mixer);
  // Stops the callback (it is not running once this returns) and closes.
  void Close();
  // Stops the callback as Close does; the device is closed on a thread of
  // its own (it may still play a buffer of silence meanwhile).
  void CloseInBackground();
  // Closes, waits until the device is closed and lets SDL's audio go.
  void Finish();
  bool IsOpen() const { return device_ != 0; }
  // What the device really runs at (SDL converts from our format otherwise).
  int deviceFrames() const { return deviceFrames_; }

 private:
  static void Callback(void* self, uint8_t* stream, int length);

  uint32_t device_ = 0;
  std::thread closer_;
  bool subsystemReady_ = false;
  Mixer* mixer_ = nullptr;
  int deviceFrames_ = 0;
};

}  // namespace tsumugi
