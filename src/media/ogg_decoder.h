// The Ogg Vorbis stream decoder and its twelve instances: the music, the
// voice, sound lines 0-4 and effect decoder slots 0-4.
//
// A decoder reads a whole stream held in memory and appends 16-bit PCM
// (trunc(f * 32767), clamped, interleaved by channel) to a destination,
// cut at the destination's capacity. One step takes one page out of the sync
// layer and feeds it the next 4096 bytes of the stream.
//
// An instance has one user at a time: the loader opens it and runs the first
// step on the main thread, then the decode job of its channel steps it; the
// main thread touches it again only after that job has been joined.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include <ogg/ogg.h>
#include <vorbis/codec.h>

namespace tsumugi {

inline constexpr int kSoundLineCount = 5;
inline constexpr int kSeDecoderSlotCount = 5;
inline constexpr uint32_t kOggFeedBytes = 4096;
inline constexpr int kDecodeScratchSamples = 4096;

// Open results.
inline constexpr int kDecoderOpened = 1;
inline constexpr int kDecoderNotVorbis = -1;
inline constexpr int kDecoderNoSyncBuffer = 0;

// Where a step may pause between two packets of its page: when the run flag
// reads 0 (a stop request) or once the destination holds pauseAtBytes. The
// next step decodes the page's remaining packets first, so the output is the
// same as without pauses.
struct DecodeStepLimit {
  const std::atomic<uint8_t>* runFlag = nullptr;
  uint32_t pauseAtBytes = UINT32_MAX;
  bool Reached(uint32_t bytesWritten) const {
    return bytesWritten >= pauseAtBytes ||
           (runFlag != nullptr && runFlag->load(std::memory_order_acquire) == 0);
  }
};

class OggStreamDecoder {
 public:
  OggStreamDecoder() = default;
  ~OggStreamDecoder() { Close(); }
  OggStreamDecoder(const OggStreamDecoder&) = delete;
  OggStreamDecoder& operator=(const OggStreamDecoder&) = delete;

  // src stays owned by the caller and must outlive the instance's use.
  int Open(std::span<const uint8_t> src, uint32_t capacity);
  // One step into dst (the start of the whole destination; bytes go at
  // dst + BytesWritten()). 1 at the end of the stream or when not open; 0
  // also when the step paused at the limit.
  int DecodePage(std::span<uint8_t> dst, DecodeStepLimit limit = {});
  void Close();

  bool IsOpen() const { return open_ != 0; }
  bool AtEnd() const { return endOfStream_ != 0; }
  uint32_t BytesWritten() const { return bytesWritten_; }
  uint32_t BytesFed() const { return bytesFed_; }
  int Channels() const { return info_.channels; }
  long SampleRate() const { return info_.rate; }

 private:
  // Gives the sync layer the next piece of the stream; the count given.
  uint32_t Feed();
  bool ReadHeaders();
  void AppendPcm(std::span<uint8_t> dst);
  // Decodes the packets of the current page; false when it paused with
  // packets left.
  bool DecodePackets(std::span<uint8_t> dst, const DecodeStepLimit& limit);

  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  vorbis_info info_{};
  vorbis_comment comment_{};
  ogg_sync_state sync_{};
  ogg_page page_{};
  ogg_stream_state stream_{};
  ogg_packet packet_{};
  uint8_t endOfStream_ = 0;
  const uint8_t* source_ = nullptr;
  uint32_t bytesWritten_ = 0;
  uint32_t sourceSize_ = 0;
  uint32_t capacity_ = 0;
  std::array<int16_t, kDecodeScratchSamples> scratch_{};
  int samplesPerChunk_ = 0;
  uint8_t open_ = 0;
  uint32_t bytesFed_ = 0;
  uint32_t lastFeed_ = 0;
  // A page taken out of the sync layer whose packets are not all decoded,
  // and whether it carries the end-of-stream mark.
  bool pageOpen_ = false;
  bool pageEos_ = false;
  // Which libvorbis/libogg states have been initialised, so that Close
  // clears exactly those.
  bool syncReady_ = false;
  bool streamReady_ = false;
  bool infoReady_ = false;
  bool synthesisReady_ = false;
};

extern OggStreamDecoder BgmDecoder;
extern OggStreamDecoder VoiceDecoder;
extern std::array<OggStreamDecoder, kSoundLineCount> LineDecoders;
extern std::array<OggStreamDecoder, kSeDecoderSlotCount> SeDecoderSlot;

int OpenBgmDecoder(const uint8_t* src, uint32_t srcSize, uint32_t capacity);
int OpenVoiceDecoder(const uint8_t* src, uint32_t srcSize, uint32_t capacity);
int OpenLineDecoder(const uint8_t* src, uint32_t srcSize, uint32_t capacity, int line);
int OpenSlotDecoder(const uint8_t* src, uint32_t srcSize, uint32_t capacity, int slot);

int DecodeBgmPage(std::span<uint8_t> dst);
int DecodeVoicePage(std::span<uint8_t> dst);
int DecodeLinePage(std::span<uint8_t> dst, int line);
int DecodeSlotPage(std::span<uint8_t> dst, int slot);

// Each Close first ends the decode job that uses the instance, so it is safe
// to call from the main thread at any time. True.
bool CloseBgmDecoder();
bool CloseVoiceDecoder();
bool CloseLineDecoder(int line);
bool CloseSlotDecoder(int slot);

}  // namespace tsumugi
