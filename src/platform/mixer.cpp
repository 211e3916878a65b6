/*
 * Sums the playing PCM buffers into a float accumulator and writes the result as saturated 16-bit
 * samples. A buffer joins a shared list when it is built and leaves it when destroyed; Mixer::Mix
 * walks that list chunk by chunk, and the buffers add their frames through MixInto and MixFrames.
 * One mutex guards the list, the accumulator and the playback state, so control calls take effect
 * between chunks. The valid-bytes mark is a separate atomic: a writer stores bytes first and
 * raises it afterwards, and the mixer reads no frame above it.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tsumugi {

namespace mixer_detail {
// Frames mixed per lock: bounds the scratch accumulator and how long a
// control call may wait for the audio thread.
inline constexpr int kChunkFrames = 2048;

// Owned jointly by the mixer and its buffers, so a buffer that outlives the Mixer still has a
// mutex to lock and a list to leave.
struct Shared {
  std::mutex mutex;
  std::vector<SoundBuffer*> live;  // creation order
  std::vector<float> accumulator = std::vector<float>(kChunkFrames * kMixChannels);
};
}  // namespace mixer_detail

namespace {
// The range is checked before the cast because converting an out-of-range float to an integer is
// undefined.
int16_t Saturate(float value) {
  float rounded = std::nearbyint(value);
  if (rounded > 32767.0f) return 32767;
  if (rounded < -32768.0f) return -32768;
  return static_cast<int16_t>(rounded);
}

template <int Bits>
float SampleAt(const uint8_t* bytes) {
  if constexpr (Bits == 8) {
    // Scaled to the 16-bit range so both depths mix alike: 128 gives 0, 0 gives -32768, 255 gives
    // 32512.
    return static_cast<float>((static_cast<int>(bytes[0]) - 128) * 256);
  } else {
    return static_cast<float>(static_cast<int16_t>(bytes[0] | (bytes[1] << 8)));
  }
}

template <int Bits, int Channels>
struct FrameReader {
  static constexpr int kBlock = Bits / 8 * Channels;
  static void Read(const uint8_t* data, uint64_t frame, float& left, float& right) {
    const uint8_t* p = data + frame * kBlock;
    left = SampleAt<Bits>(p);
    right = Channels == 2 ? SampleAt<Bits>(p + Bits / 8) : left;
  }
};
}  // namespace

bool PcmFormat::IsValid() const {
  return sampleRate >= 1 && sampleRate <= 192000 && (channels == 1 || channels == 2) &&
         (bitsPerSample == 8 || bitsPerSample == 16);
}

double GainOfVolume(int32_t volumeMb) {
  // The bottom of the range is silence, as the game logic uses it to mute.
  if (volumeMb <= kVolumeMin) return 0.0;
  if (volumeMb >= kVolumeMax) return 1.0;
  // For example, -2000 mB gives 0.1.
  return std::pow(10.0, volumeMb / 2000.0);
}

// ---- SoundBuffer ----------------------------------------------------------

SoundBuffer::SoundBuffer(Key, std::shared_ptr<mixer_detail::Shared> shared,
                         const PcmFormat& format, uint32_t sizeBytes)
    : shared_(std::move(shared)), format_(format) {
  // Silence of the format: 8-bit samples are unsigned around 128.
  data_.assign(sizeBytes, format.bitsPerSample == 8 ? uint8_t{0x80} : uint8_t{0});
  frameCount_ = sizeBytes / static_cast<uint32_t>(format.BlockAlign());
  // Widened before the shift to keep the high bits. 22050 Hz gives half a frame (0x80000000);
  // 44100 Hz gives exactly 1 << 32, so the fraction never leaves 0.
  stepFixed_ = (static_cast<uint64_t>(format.sampleRate) << 32) / kMixRate;
  // Registered last: the audio thread may mix this buffer as soon as the lock is released.
  std::lock_guard<std::mutex> guard(shared_->mutex);
  shared_->live.push_back(this);
}

SoundBuffer::~SoundBuffer() {
  // The list holds raw pointers, so this one must be gone before the members are destroyed.
  std::lock_guard<std::mutex> guard(shared_->mutex);
  auto& live = shared_->live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::span<uint8_t> SoundBuffer::WritableRegion(uint32_t offset, uint32_t length) {
  // Subtracting instead of adding offset and length keeps a huge length from wrapping past the
  // check.
  if (offset > data_.size() || length > data_.size() - offset) return {};
  return std::span<uint8_t>(data_).subspan(offset, length);
}

bool SoundBuffer::Write(uint32_t offset, std::span<const uint8_t> bytes) {
  if (bytes.size() > UINT32_MAX) return false;
  auto region = WritableRegion(offset, static_cast<uint32_t>(bytes.size()));
  if (region.size() != bytes.size()) return false;
  if (!bytes.empty()) std::memcpy(region.data(), bytes.data(), bytes.size());
  return true;
}

void SoundBuffer::MarkValid(uint32_t bytes) {
  bytes = std::min<uint32_t>(bytes, Size());
  uint32_t current = valid_.load(std::memory_order_relaxed);
  // A failed exchange reloads `current`, so a higher mark set by another thread ends the loop and
  // the mark never drops. The release order makes the bytes written earlier visible to the acquire
  // load in MixInto.
  while (current < bytes &&
         !valid_.compare_exchange_weak(current, bytes, std::memory_order_release,
                                       std::memory_order_relaxed)) {
  }
}

void SoundBuffer::Play(bool looped) {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  playing_ = true;
  looping_ = looped;
}

void SoundBuffer::Stop() {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  playing_ = false;
}

bool SoundBuffer::SetPosition(uint32_t bytes) {
  if (bytes >= Size()) return false;
  std::lock_guard<std::mutex> guard(shared_->mutex);
  // Whole frames go in the high 32 bits and the fraction is cleared: byte 10 of 16-bit stereo
  // becomes frame 2.
  positionFixed_ = static_cast<uint64_t>(bytes / format_.BlockAlign()) << 32;
  return true;
}

uint32_t SoundBuffer::Position() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  return static_cast<uint32_t>(positionFixed_ >> 32) * format_.BlockAlign();
}

// Needs the lock held. Caching the gains spares the mixing loop the power function. With volume
// -500 and pan 1000, left gets -1500 mB (about 0.178) and right -500 mB (about 0.562).
void SoundBuffer::UpdateGainsLocked() {
  // Pan attenuates only the far side, by |pan| mB on top of the volume.
  gainLeft_ = static_cast<float>(GainOfVolume(volume_ - std::max(0, pan_)));
  gainRight_ = static_cast<float>(GainOfVolume(volume_ - std::max(0, -pan_)));
}

void SoundBuffer::SetVolume(int32_t volumeMb) {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  volume_ = std::clamp(volumeMb, kVolumeMin, kVolumeMax);
  UpdateGainsLocked();
}

int32_t SoundBuffer::Volume() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  return volume_;
}

void SoundBuffer::SetPan(int32_t pan) {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  pan_ = std::clamp(pan, kPanLeft, kPanRight);
  UpdateGainsLocked();
}

int32_t SoundBuffer::Pan() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  return pan_;
}

uint32_t SoundBuffer::Status() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  if (!playing_) return 0;
  return SoundStatusPlaying | (looping_ ? SoundStatusLooping : 0);
}

SoundBufferState SoundBuffer::State() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  return StateLocked();
}

// Takes no lock itself: Snapshot calls it with the mutex already held, and std::mutex cannot be
// locked twice by one thread.
SoundBufferState SoundBuffer::StateLocked() const {
  SoundBufferState state;
  state.format = format_;
  state.sizeBytes = Size();
  state.validBytes = ValidBytes();
  state.positionBytes = static_cast<uint32_t>(positionFixed_ >> 32) * format_.BlockAlign();
  state.status = playing_ ? SoundStatusPlaying | (looping_ ? SoundStatusLooping : 0) : 0;
  state.volume = volume_;
  state.pan = pan_;
  return state;
}

namespace {
// Adds `frames` output frames of one buffer to the accumulator. `position` is
// in source frames, 32.32 fixed point; `step` is source rate / output rate.
template <int Bits, int Channels>
void MixFrames(const uint8_t* data, uint32_t frameCount, uint32_t validFrames, bool looping,
               uint64_t step, float gainLeft, float gainRight, float* acc, int frames,
               uint64_t& position, bool& playing) {
  using Reader = FrameReader<Bits, Channels>;
  const bool complete = validFrames >= frameCount;
  for (int i = 0; i < frames; ++i) {
    uint64_t index = position >> 32;
    // Only bytes below the mark play: hold here until the writer catches up.
    if (index >= validFrames) return;
    uint32_t fraction = static_cast<uint32_t>(position);
    float left;
    float right;
    Reader::Read(data, index, left, right);
    // On an exact frame no neighbour is needed, so the sample passes through unblended.
    if (fraction != 0) {
      uint64_t next = index + 1;
      if (next >= frameCount) {
        // At the last frame a loop blends towards its first frame, while a one-shot repeats its
        // last one.
        next = looping ? 0 : index;
      } else if (next >= validFrames) {
        // The position has not advanced, so the next block retries this same frame once its
        // neighbour is valid.
        return;
      }
      float nextLeft;
      float nextRight;
      Reader::Read(data, next, nextLeft, nextRight);
      // Scales the fraction to 0..1: 0x80000000 gives 0.5, so samples 100 and 300 blend to 200.
      float t = static_cast<float>(fraction) * (1.0f / 4294967296.0f);
      left += (nextLeft - left) * t;
      right += (nextRight - right) * t;
    }
    acc[2 * i] += left * gainLeft;
    acc[2 * i + 1] += right * gainRight;
    position += step;
    if ((position >> 32) >= frameCount && complete) {
      if (looping) {
        // Subtracting rather than zeroing keeps the overshoot: in a 100-frame loop, 100.5 becomes
        // 0.5 and the seam stays in time.
        position -= static_cast<uint64_t>(frameCount) << 32;
      } else {
        // A one-shot that ended reports stopped at the start.
        playing = false;
        position = 0;
        return;
      }
    }
  }
}
}  // namespace

void SoundBuffer::MixInto(float* accumulator, int frames) {
  if (!playing_ || frameCount_ == 0) return;
  // Read once, so the limit is fixed for this call. Dividing drops a partly written frame: 10
  // valid bytes of 16-bit stereo are 2 frames.
  const uint32_t validFrames = valid_.load(std::memory_order_acquire) / format_.BlockAlign();
  const uint8_t* data = data_.data();
  const bool stereo = format_.channels == 2;
  // The format is chosen once here, which keeps depth and channel tests out of the per-frame loop.
  if (format_.bitsPerSample == 16) {
    (stereo ? MixFrames<16, 2> : MixFrames<16, 1>)(data, frameCount_, validFrames, looping_,
                                                   stepFixed_, gainLeft_, gainRight_,
                                                   accumulator, frames, positionFixed_, playing_);
  } else {
    (stereo ? MixFrames<8, 2> : MixFrames<8, 1>)(data, frameCount_, validFrames, looping_,
                                                 stepFixed_, gainLeft_, gainRight_, accumulator,
                                                 frames, positionFixed_, playing_);
  }
}

// ---- Mixer ----------------------------------------------------------------

Mixer::Mixer() : shared_(std::make_shared<mixer_detail::Shared>()) {}
Mixer::~Mixer() = default;

SoundBufferRef Mixer::CreateBuffer(const PcmFormat& format, uint32_t sizeBytes) {
  if (!format.IsValid() || sizeBytes == 0) return nullptr;
  // Must follow IsValid, which rules out a zero block size and so a division by zero.
  if (sizeBytes % static_cast<uint32_t>(format.BlockAlign()) != 0) return nullptr;
  return std::make_shared<SoundBuffer>(SoundBuffer::Key{}, shared_, format, sizeBytes);
}

void Mixer::Mix(std::span<int16_t> out) {
  const size_t totalFrames = out.size() / kMixChannels;
  size_t done = 0;
  while (done < totalFrames) {
    int frames = static_cast<int>(
        std::min<size_t>(totalFrames - done, static_cast<size_t>(mixer_detail::kChunkFrames)));
    // Locked per chunk, so other threads can get in between: 4097 frames are mixed as 2048, 2048
    // and 1.
    std::lock_guard<std::mutex> guard(shared_->mutex);
    float* acc = shared_->accumulator.data();
    std::fill(acc, acc + frames * kMixChannels, 0.0f);
    for (SoundBuffer* buffer : shared_->live) buffer->MixInto(acc, frames);
    int16_t* target = out.data() + done * kMixChannels;
    // Saturating only after the sum lets opposite signals cancel: 30000 and 10000 clip to 32767,
    // but 40000 and -10000 give 30000.
    for (int i = 0; i < frames * kMixChannels; ++i) target[i] = Saturate(acc[i]);
    done += static_cast<size_t>(frames);
  }
  // An odd trailing sample is not a whole frame.
  if (out.size() % kMixChannels != 0) out.back() = 0;
}

std::vector<SoundBufferState> Mixer::Snapshot() const {
  std::vector<SoundBufferState> states;
  // One lock spans the whole walk, so no block is mixed between two of the states.
  std::lock_guard<std::mutex> guard(shared_->mutex);
  states.reserve(shared_->live.size());
  for (const SoundBuffer* buffer : shared_->live) states.push_back(buffer->StateLocked());
  return states;
}

size_t Mixer::BufferCount() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  return shared_->live.size();
}

Mixer& AudioMixer() {
  // Built on first use; the language makes that initialisation thread-safe.
  static Mixer mixer;
  return mixer;
}

}  // namespace tsumugi
