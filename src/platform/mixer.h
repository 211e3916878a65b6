// The sound-buffer mixer: buffers that each hold a whole sound, played once or
// looped at their own volume and pan, mixed into 44.1 kHz 16-bit stereo.
//
// Buffers behave like the secondary buffers the game logic was written for:
// - created with a PCM format and a byte size that holds the whole sound;
//   the bytes start as silence;
// - a writer (a decode job) fills regions and then raises the buffer's
//   valid-bytes mark; the mixer plays only bytes below the mark and never
//   waits on a writer (a playing buffer that reaches the mark holds there and
//   goes on once more is valid);
// - Play never rewinds; Stop keeps the position; a one-shot that reaches the
//   end stops and rewinds to position 0;
// - volume in hundredths of a decibel, -10000..0, gain 10^(mB/2000);
// - pan -10000..10000: the other side is attenuated by |pan| mB.
//
// Sources at another rate are resampled by linear interpolation between
// neighbouring frames (a 44.1 kHz source plays its samples unchanged).
//
// Threads: control calls come from any thread and take the mixer's lock; the
// audio thread takes it once per mixed block. Writing bytes and raising the
// mark take no lock. Releasing a buffer (dropping its last SoundBufferRef)
// takes the lock, so it never races a block being mixed; a buffer must not be
// released while a job still writes into it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace tsumugi {

// The output of the mixer and of every audio backend.
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;
// Frames per device buffer of the real output (about 23 ms).
inline constexpr int kDeviceBufferFrames = 1024;

inline constexpr int32_t kVolumeMin = -10000;  // silent
inline constexpr int32_t kVolumeMax = 0;       // the sound as recorded
inline constexpr int32_t kPanLeft = -10000;
inline constexpr int32_t kPanCenter = 0;
inline constexpr int32_t kPanRight = 10000;

// Status bits, as the game logic tests them.
inline constexpr uint32_t SoundStatusPlaying = 0x1;
inline constexpr uint32_t SoundStatusLooping = 0x4;

struct PcmFormat {
  int sampleRate = kMixRate;  // 1..192000
  int channels = 1;           // 1 or 2
  int bitsPerSample = 16;     // 8 (unsigned) or 16 (signed little-endian)
  int BlockAlign() const { return channels * bitsPerSample / 8; }
  int BytesPerSecond() const { return sampleRate * BlockAlign(); }
  bool IsValid() const;
};

// Gain of a volume in mB (clamped to -10000..0).
double GainOfVolume(int32_t volumeMb);

// What a test or a debugger sees of one buffer.
struct SoundBufferState {
  PcmFormat format;
  uint32_t sizeBytes = 0;
  uint32_t validBytes = 0;
  uint32_t positionBytes = 0;
  uint32_t status = 0;  // SoundStatus bits
  int32_t volume = 0;
  int32_t pan = 0;
};

namespace mixer_detail {
struct Shared;
}

class SoundBuffer {
 public:
  struct Key {
   private:
    friend class Mixer;
    Key() = default;
  };
  SoundBuffer(Key, std::shared_ptr<mixer_detail::Shared> shared, const PcmFormat& format,
              uint32_t sizeBytes);
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  const PcmFormat& Format() const { return format_; }
  uint32_t Size() const { return static_cast<uint32_t>(data_.size()); }

  // ---- writing (no lock; only bytes at or above the valid mark) ----
  // The bytes [offset, offset + length) to fill in place; empty when the
  // region does not lie inside the buffer.
  std::span<uint8_t> WritableRegion(uint32_t offset, uint32_t length);
  // Copies bytes in; false (nothing written) when they do not fit.
  bool Write(uint32_t offset, std::span<const uint8_t> bytes);
  // Raises the mark to `bytes` (clamped to the size; a lower value is
  // ignored). Everything below the mark must have been written before.
  void MarkValid(uint32_t bytes);
  // The whole buffer is playable: a writer calls this when it ends, also when
  // it ends early, so that a one-shot reaches its end and stops.
  void MarkAllValid() { MarkValid(Size()); }
  uint32_t ValidBytes() const { return valid_.load(std::memory_order_acquire); }

  // ---- control (any thread) ----
  // Starts from the current position; a playing buffer only changes its
  // looping.
  void Play(bool looped);
  // Stops where it is.
  void Stop();
  // Byte offset, rounded down to a whole frame; false beyond the size.
  bool SetPosition(uint32_t bytes);
  uint32_t Position() const;
  // Clamped to -10000..0.
  void SetVolume(int32_t volumeMb);
  int32_t Volume() const;
  // Clamped to -10000..10000.
  void SetPan(int32_t pan);
  int32_t Pan() const;
  uint32_t Status() const;
  bool IsPlaying() const { return (Status() & SoundStatusPlaying) != 0; }
  SoundBufferState State() const;

  // The whole sound as stored (tests and the decoders' own checks).
  std::span<const uint8_t> Bytes() const { return data_; }

 private:
  friend class Mixer;
  // Mixes `frames` frames into the float accumulator (lock held).
  void MixInto(float* accumulator, int frames);
  SoundBufferState StateLocked() const;
  void UpdateGainsLocked();

  std::shared_ptr<mixer_detail::Shared> shared_;
  PcmFormat format_;
  std::vector<uint8_t> data_;
  std::atomic<uint32_t> valid_{0};
  uint32_t frameCount_ = 0;
  // Under the mixer's lock:
  uint64_t positionFixed_ = 0;  // frames in 32.32 fixed point
  uint64_t stepFixed_ = 0;      // source frames per output frame, 32.32
  bool playing_ = false;
  bool looping_ = false;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
  float gainLeft_ = 1.0f;
  float gainRight_ = 1.0f;
};

// Holding a buffer: it is released when the last reference goes.
using SoundBufferRef = std::shared_ptr<SoundBuffer>;

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A silent, stopped buffer at position 0, volume 0, pan 0; null when the
  // format is not one the mixer plays or the size is 0 or not whole frames.
  SoundBufferRef CreateBuffer(const PcmFormat& format, uint32_t sizeBytes);

  // Mixes the next frames of every playing buffer into interleaved stereo
  // (left, right), saturating at the 16-bit range; out.size() / 2 frames.
  // Allocates nothing; called from the audio thread.
  void Mix(std::span<int16_t> out);

  // The live buffers in creation order.
  std::vector<SoundBufferState> Snapshot() const;
  size_t BufferCount() const;

 private:
  std::shared_ptr<mixer_detail::Shared> shared_;
};

// The mixer of the program: the backends' outputs pull from it and the sound
// channels create their buffers in it.
Mixer& AudioMixer();

}  // namespace tsumugi
