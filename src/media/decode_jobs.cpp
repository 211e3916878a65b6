#include "media/decode_jobs.h"

#include <memory>
#include <thread>
#include <utility>

namespace tsumugi {

// The decoder instances live here, before the jobs, so that at exit a job
// still running is joined before the instance it steps goes away.
OggStreamDecoder BgmDecoder;
OggStreamDecoder VoiceDecoder;
std::array<OggStreamDecoder, kSoundLineCount> LineDecoders;
std::array<OggStreamDecoder, kSeDecoderSlotCount> SeDecoderSlot;

std::atomic<uint8_t> BgmRunFlag{1};
std::atomic<uint8_t> VoiceRunFlag{1};
std::array<std::atomic<uint8_t>, kSeDecoderSlotCount> SlotRunFlags{1, 1, 1, 1, 1};
std::array<std::atomic<uint8_t>, kSoundLineCount> LineRunFlags{1, 1, 1, 1, 1};

CompressedSound BgmCompressedData;
CompressedSound VoiceCompressedData;
std::array<CompressedSound, kSeDecoderSlotCount> SlotCompressedData;
std::array<CompressedSound, kSoundLineCount> LineCompressedData;

namespace {

// One channel's job thread. Main thread only.
class DecodeJob {
 public:
  DecodeJob(std::atomic<uint8_t>& runFlag) : runFlag_(runFlag) {}
  ~DecodeJob() { Stop(); }
  DecodeJob(const DecodeJob&) = delete;
  DecodeJob& operator=(const DecodeJob&) = delete;

  template <typename Body>
  void Start(SoundBufferRef buffer, Body body) {
    Stop();
    filling_ = buffer.get();
    fillingRef_ = buffer;
    finished_.store(false, std::memory_order_relaxed);
    thread_ = std::thread([this, buffer = std::move(buffer), body]() mutable {
      body(*buffer);
      finished_.store(true, std::memory_order_release);
      // The buffer reference goes here, on the job's thread; the mixer's
      // release is safe from any thread.
      buffer.reset();
    });
  }

  // Stop request, then join; the flag is 1 again afterwards.
  void Stop() {
    if (!thread_.joinable()) return;
    runFlag_.store(0, std::memory_order_release);
    thread_.join();
    runFlag_.store(1, std::memory_order_release);
    filling_ = nullptr;
  }

  // Lets the job decode to the end of its stream, then joins it.
  void Finish() {
    if (!thread_.joinable()) return;
    thread_.join();
    filling_ = nullptr;
  }

  // True while the job fills a buffer that a channel still holds besides
  // the job itself.
  bool FillsAKeptBuffer() const { return Running() && fillingRef_.use_count() > 1; }

  bool Running() const { return thread_.joinable() && !finished_.load(std::memory_order_acquire); }
  const SoundBuffer* Filling() const { return Running() ? filling_ : nullptr; }

 private:
  std::atomic<uint8_t>& runFlag_;
  std::thread thread_;
  std::atomic<bool> finished_{true};
  const SoundBuffer* filling_ = nullptr;
  std::weak_ptr<SoundBuffer> fillingRef_;
};

DecodeJob BgmJob(BgmRunFlag);
DecodeJob VoiceJob(VoiceRunFlag);
std::array<DecodeJob, kSeDecoderSlotCount> SlotJobs{
    DecodeJob(SlotRunFlags[0]), DecodeJob(SlotRunFlags[1]), DecodeJob(SlotRunFlags[2]),
    DecodeJob(SlotRunFlags[3]), DecodeJob(SlotRunFlags[4])};

bool ValidSlot(int slot) { return slot >= 0 && slot < kSeDecoderSlotCount; }
bool ValidLine(int line) { return line >= 0 && line < kSoundLineCount; }

// Steps the decoder into the whole buffer until the stream ends or the flag
// is cleared (at least once), raising the valid mark after every page. A
// step looks at the flag between packets, so that a stop is joined within
// one packet's decoding rather than one page's. The
// whole buffer is marked valid at the end, also after an early stop, so that
// a one-shot still reaches its end.
void DecodeRest(OggStreamDecoder& decoder, SoundBuffer& buffer, const std::atomic<uint8_t>& flag) {
  const std::span<uint8_t> dst = buffer.WritableRegion(0, buffer.Size());
  for (;;) {
    const int atEnd = decoder.DecodePage(dst, {.runFlag = &flag});
    buffer.MarkValid(decoder.BytesWritten());
    if (atEnd == 1 || flag.load(std::memory_order_acquire) == 0) break;
  }
  buffer.MarkAllValid();
}

}  // namespace

void BgmDecodeThread(SoundBuffer& buffer) {
  DecodeRest(BgmDecoder, buffer, BgmRunFlag);
  BgmDecoder.Close();
  BgmCompressedData = CompressedSound{};
  BgmRunFlag.store(1, std::memory_order_release);
}

void VoiceDecodeThread(SoundBuffer& buffer) {
  DecodeRest(VoiceDecoder, buffer, VoiceRunFlag);
  VoiceDecoder.Close();
  VoiceCompressedData = CompressedSound{};
  VoiceRunFlag.store(1, std::memory_order_release);
}

// The slot's compressed block is freed by the slot's next load or stop.
void SlotDecodeThread(int slot, SoundBuffer* buffer) {
  if (!ValidSlot(slot) || buffer == nullptr) return;
  DecodeRest(SeDecoderSlot[slot], *buffer, SlotRunFlags[slot]);
  SeDecoderSlot[slot].Close();
  SlotRunFlags[slot].store(1, std::memory_order_release);
}

void DecodeLineRest(int line, SoundBuffer& buffer) {
  if (!ValidLine(line)) return;
  DecodeRest(LineDecoders[line], buffer, LineRunFlags[line]);
  LineDecoders[line].Close();
  LineCompressedData[line] = CompressedSound{};
  LineRunFlags[line].store(1, std::memory_order_release);
}

void StartBgmDecodeJob(SoundBufferRef buffer) {
  if (!buffer) return;
  BgmJob.Start(std::move(buffer), [](SoundBuffer& b) { BgmDecodeThread(b); });
}

void StartVoiceDecodeJob(SoundBufferRef buffer) {
  if (!buffer) return;
  VoiceJob.Start(std::move(buffer), [](SoundBuffer& b) { VoiceDecodeThread(b); });
}

void StartSlotDecodeJob(int slot, SoundBufferRef buffer) {
  if (!ValidSlot(slot) || !buffer) return;
  SlotJobs[slot].Start(std::move(buffer), [slot](SoundBuffer& b) { SlotDecodeThread(slot, &b); });
}

void StopBgmDecodeJob() {
  BgmJob.Stop();
  BgmDecoder.Close();
  BgmCompressedData = CompressedSound{};
}

void StopVoiceDecodeJob() {
  VoiceJob.Stop();
  VoiceDecoder.Close();
  VoiceCompressedData = CompressedSound{};
}

void StopSlotDecodeJob(int slot) {
  if (!ValidSlot(slot)) return;
  SlotJobs[slot].Stop();
  SeDecoderSlot[slot].Close();
  SlotCompressedData[slot] = CompressedSound{};
}

void EndSlotDecodeJobForReuse(int slot) {
  if (!ValidSlot(slot)) return;
  if (SlotJobs[slot].FillsAKeptBuffer()) SlotJobs[slot].Finish();
  StopSlotDecodeJob(slot);
}

void StopDecodeJobFilling(const SoundBuffer* buffer) {
  if (buffer == nullptr) return;
  for (int slot = 0; slot < kSeDecoderSlotCount; ++slot) {
    if (SlotJobs[slot].Filling() == buffer) StopSlotDecodeJob(slot);
  }
}

void StopAllDecodeJobs() {
  StopBgmDecodeJob();
  StopVoiceDecodeJob();
  for (int slot = 0; slot < kSeDecoderSlotCount; ++slot) StopSlotDecodeJob(slot);
}

bool BgmDecodeJobRunning() { return BgmJob.Running(); }
bool VoiceDecodeJobRunning() { return VoiceJob.Running(); }
bool SlotDecodeJobRunning(int slot) { return ValidSlot(slot) && SlotJobs[slot].Running(); }

// ---- the instances ----

int OpenBgmDecoder(const uint8_t* src, uint32_t srcSize, uint32_t capacity) {
  return BgmDecoder.Open({src, srcSize}, capacity);
}
int OpenVoiceDecoder(const uint8_t* src, uint32_t srcSize, uint32_t capacity) {
  return VoiceDecoder.Open({src, srcSize}, capacity);
}
int OpenLineDecoder(const uint8_t* src, uint32_t srcSize, uint32_t capacity, int line) {
  return ValidLine(line) ? LineDecoders[line].Open({src, srcSize}, capacity) : kDecoderNotVorbis;
}
int OpenSlotDecoder(const uint8_t* src, uint32_t srcSize, uint32_t capacity, int slot) {
  return ValidSlot(slot) ? SeDecoderSlot[slot].Open({src, srcSize}, capacity) : kDecoderNotVorbis;
}

int DecodeBgmPage(std::span<uint8_t> dst) { return BgmDecoder.DecodePage(dst); }
int DecodeVoicePage(std::span<uint8_t> dst) { return VoiceDecoder.DecodePage(dst); }
int DecodeLinePage(std::span<uint8_t> dst, int line) {
  return ValidLine(line) ? LineDecoders[line].DecodePage(dst) : 1;
}
int DecodeSlotPage(std::span<uint8_t> dst, int slot) {
  return ValidSlot(slot) ? SeDecoderSlot[slot].DecodePage(dst) : 1;
}

// A decoder is stepped by its channel's job, so closing it ends that job
// first.
bool CloseBgmDecoder() {
  StopBgmDecodeJob();
  return true;
}
bool CloseVoiceDecoder() {
  StopVoiceDecodeJob();
  return true;
}
bool CloseLineDecoder(int line) {
  if (ValidLine(line)) LineDecoders[line].Close();
  return true;
}
bool CloseSlotDecoder(int slot) {
  StopSlotDecodeJob(slot);
  return true;
}

}  // namespace tsumugi
