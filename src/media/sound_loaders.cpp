#include "media/sound_loaders.h"

#include <optional>
#include <utility>

#include "media/decode_jobs.h"
#include "media/sound_archive.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "platform/platform.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/settings.h"

namespace tsumugi {

namespace {

constexpr char kBgmArchive[] = "data05.pkd";
constexpr uint32_t kMonoBytesPerSecond = 88200;

uint32_t RoundUpToFrames(uint64_t bytes, int blockAlign) {
  const uint64_t align = static_cast<uint64_t>(blockAlign);
  return static_cast<uint32_t>((bytes + align - 1) / align * align);
}

// The buffer of a sound: the channel's layout, but the stream's own rate and
// channel count, so that a stream recorded otherwise still plays at its
// pitch and speed.
SoundBufferRef CreateStreamBuffer(const OggStreamDecoder& decoder, const PcmFormat& layout,
                                  uint32_t requestedBytes) {
  PcmFormat format = layout;
  format.sampleRate = static_cast<int>(decoder.SampleRate());
  format.channels = decoder.Channels();
  if (!format.IsValid()) return nullptr;
  return AudioMixer().CreateBuffer(format, RoundUpToFrames(requestedBytes, format.BlockAlign()));
}

// Whole seconds of sound plus one, from now, when auto mode waits for it.
void ExtendAutoWait(uint32_t decodedSize) {
  if (AutoMode == 0 || UserSettings.AutoWait == 0) return;
  AutoWaitStart = Os().NowMs() + (decodedSize / kMonoBytesPerSecond + 1) * 1000u;
}

// Reads the entry's stream into the channel's block; false leaves the block
// empty.
bool ReadStream(GameFile& file, int32_t index, CompressedSound& block) {
  std::optional<CompressedSound> sound = ReadOggArchiveSound(file, index);
  file.Close();
  block = sound ? std::move(*sound) : CompressedSound{};
  return sound.has_value();
}

// Opens the instance over the block and makes the buffer; on any failure the
// instance is closed, the block freed and null returned.
SoundBufferRef OpenIntoBuffer(OggStreamDecoder& decoder, CompressedSound& block,
                              const PcmFormat& layout, uint32_t spareBytes) {
  const uint32_t requested = block.decodedSize + spareBytes;
  if (decoder.Open(block.stream(), requested) != kDecoderOpened) {
    block = CompressedSound{};
    return nullptr;
  }
  SoundBufferRef buffer = CreateStreamBuffer(decoder, layout, requested);
  if (!buffer) {
    decoder.Close();
    block = CompressedSound{};
  }
  return buffer;
}

// Frames the loader decodes itself before the job takes over: enough for the
// mixer's first blocks, little enough that a sound starts promptly whatever
// its page size and length.
constexpr uint32_t kFirstStepFrames = 4096;

// The start of the first page, decoded on the caller's thread; true when
// that was all of the sound.
bool DecodeFirstPage(OggStreamDecoder& decoder, SoundBuffer& buffer) {
  const uint32_t budget = kFirstStepFrames * static_cast<uint32_t>(buffer.Format().BlockAlign());
  const int atEnd =
      decoder.DecodePage(buffer.WritableRegion(0, buffer.Size()), {.pauseAtBytes = budget});
  buffer.MarkValid(decoder.BytesWritten());
  if (atEnd == 1) buffer.MarkAllValid();
  return atEnd == 1;
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kSeDecoderSlotCount; }

}  // namespace

int32_t VoicePanOfMessage() {
  const int32_t pan = MessageHistory.records[0].voicePan;
  if (pan == 0) return kPanCenter;
  return pan == 1 ? kPanLeft : kPanRight;
}

void PlayVoice(int32_t index, GameFile file, int32_t volume) {
  StopVoiceDecodeJob();
  if (VoiceBuffer) VoiceBuffer->Stop();
  VoiceBuffer.reset();

  if (!ReadStream(file, index, VoiceCompressedData)) return;
  SoundBufferRef buffer =
      OpenIntoBuffer(VoiceDecoder, VoiceCompressedData, kMonoSoundFormat, kMonoBufferSpareBytes);
  if (!buffer) return;
  buffer->SetVolume(volume);
  buffer->SetPan(VoicePanOfMessage());
  const uint32_t decodedSize = VoiceCompressedData.decodedSize;
  if (DecodeFirstPage(VoiceDecoder, *buffer)) {
    // All of it is in memory already.
    StopVoiceDecodeJob();
  } else {
    StartVoiceDecodeJob(buffer);
  }
  ExtendAutoWait(decodedSize);
  VoiceBuffer = buffer;
  buffer->Play(false);
}

bool PlayBgm(int32_t index, int32_t volume) {
  StopBgmDecodeJob();
  if (BgmBuffer) BgmBuffer->Stop();
  BgmBuffer.reset();

  GameFile file(kBgmArchive, "rb");
  if (!file || !ReadStream(file, index, BgmCompressedData)) return false;
  SoundBufferRef buffer = OpenIntoBuffer(BgmDecoder, BgmCompressedData, kBgmSoundFormat, 0);
  if (!buffer) return false;
  const bool musicOn = UserSettings.MusicOn != 0;
  buffer->SetVolume(musicOn ? volume : MuteVolume);
  if (DecodeFirstPage(BgmDecoder, *buffer)) {
    StopBgmDecodeJob();
  } else {
    StartBgmDecodeJob(buffer);
  }
  if (!musicOn) buffer->SetVolume(MuteVolume);
  BgmBuffer = buffer;
  buffer->Play(true);
  return true;
}

SoundBufferRef LoadSeIntoSlot(int32_t index, GameFile file, int32_t volume,
                              SoundBufferRef oldBuffer, int slot) {
  if (oldBuffer) oldBuffer->Stop();
  // A job that still fills the old buffer holds its own reference, so
  // letting go of it here never frees bytes under a writer.
  oldBuffer.reset();
  if (!ValidSlot(slot)) return nullptr;
  // Slots are shared between channels (system sounds 1-3 use slots 3, 4 and
  // 2): the slot's job may be filling a sound another channel keeps.
  EndSlotDecodeJobForReuse(slot);

  CompressedSound& block = SlotCompressedData[slot];
  if (!ReadStream(file, index, block)) return nullptr;
  OggStreamDecoder& decoder = SeDecoderSlot[slot];
  SoundBufferRef buffer = OpenIntoBuffer(decoder, block, kMonoSoundFormat, kMonoBufferSpareBytes);
  if (!buffer) return nullptr;
  buffer->SetVolume(volume);
  buffer->SetPan(VoicePanOfMessage());
  if (DecodeFirstPage(decoder, *buffer)) {
    StopSlotDecodeJob(slot);
  } else {
    StartSlotDecodeJob(slot, buffer);
  }
  return buffer;
}

SoundBufferRef LoadSoundLineOgg(int32_t index, GameFile file, int32_t volume, int line) {
  if (line < 0 || line >= kSoundLineCount) return nullptr;
  LineRunFlags[line].store(1);
  CompressedSound& block = LineCompressedData[line];
  if (!ReadStream(file, index, block)) return nullptr;
  CloseLineDecoder(line);
  OggStreamDecoder& decoder = LineDecoders[line];
  SoundBufferRef buffer = OpenIntoBuffer(decoder, block, kMonoSoundFormat, kMonoBufferSpareBytes);
  if (!buffer) return nullptr;
  buffer->SetVolume(volume);
  buffer->SetPan(VoicePanOfMessage());
  const uint32_t decodedSize = block.decodedSize;
  if (DecodeFirstPage(decoder, *buffer)) {
    decoder.Close();
    block = CompressedSound{};
  } else {
    DecodeLineRest(line, *buffer);
  }
  ExtendAutoWait(decodedSize);
  return buffer;
}

SoundBufferRef LoadPcmSoundRepeated(int32_t index, GameFile file, int32_t n) {
  std::optional<std::vector<uint8_t>> pcm = ReadPcmArchiveSound(file, index, n);
  file.Close();
  Os().FocusMainWindow();
  if (!pcm) return nullptr;
  const uint32_t size = RoundUpToFrames(pcm->size(), kMonoSoundFormat.BlockAlign());
  SoundBufferRef buffer = AudioMixer().CreateBuffer(kMonoSoundFormat, size);
  if (!buffer) return nullptr;
  buffer->Write(0, *pcm);
  buffer->MarkAllValid();
  return buffer;
}

SoundBufferRef LoadPcmSound(int32_t index, GameFile file) {
  return LoadPcmSoundRepeated(index, std::move(file), 1);
}

}  // namespace tsumugi
