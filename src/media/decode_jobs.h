// The decode jobs: after a loader has decoded a sound's first page on the
// main thread, a job of the channel decodes the rest into the buffer while it
// already plays, raising the buffer's valid-bytes mark page by page.
//
// A job is ended by clearing its run flag and joining it; no job is ever
// killed. Each job holds a reference to the buffer it fills, so a buffer that
// a channel lets go of while its job still runs lives until the job ends.
// The job owns its channel's decoder instance and compressed copy while it
// runs; the main thread touches them again only after the join.
//
// Every effect slot has a run flag of its own: stopping the voice never cuts
// short an effect's or a system sound's decoding.
//
// Shutdown: StopAllDecodeJobs() joins every job; call it before the mixer's
// buffers go.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "media/ogg_decoder.h"
#include "media/sound_archive.h"
#include "platform/mixer.h"

namespace tsumugi {

// 1 while the channel's decoding may go on; a job sets its flag back to 1
// when it ends.
extern std::atomic<uint8_t> BgmRunFlag;
extern std::atomic<uint8_t> VoiceRunFlag;
extern std::array<std::atomic<uint8_t>, kSeDecoderSlotCount> SlotRunFlags;
extern std::array<std::atomic<uint8_t>, kSoundLineCount> LineRunFlags;

// The compressed copies, owned by their channels (by the running job while
// there is one).
extern CompressedSound BgmCompressedData;
extern CompressedSound VoiceCompressedData;
extern std::array<CompressedSound, kSeDecoderSlotCount> SlotCompressedData;
extern std::array<CompressedSound, kSoundLineCount> LineCompressedData;

// Starts the channel's job over the buffer; the instance must be open and the
// channel's previous job ended (the loaders see to both).
void StartBgmDecodeJob(SoundBufferRef buffer);
void StartVoiceDecodeJob(SoundBufferRef buffer);
void StartSlotDecodeJob(int slot, SoundBufferRef buffer);

// Ends the channel's job (stop request, join), then closes its decoder and
// frees its compressed copy. Safe when no job runs.
void StopBgmDecodeJob();
void StopVoiceDecodeJob();
void StopSlotDecodeJob(int slot);
// Ends the slot's job before a loader reuses the slot. A buffer that another
// channel still keeps (a system sound or the tick, loaded once and replayed
// for the rest of the run) is decoded to its end first; a buffer that nobody
// holds any more is cut short.
void EndSlotDecodeJobForReuse(int slot);
// Ends the slot job that is still filling this buffer, if any (effect
// channel 0 may be filled through slot 0 or slot 4).
void StopDecodeJobFilling(const SoundBuffer* buffer);
// Ends every job; at shutdown, before the device closes.
void StopAllDecodeJobs();

bool BgmDecodeJobRunning();
bool VoiceDecodeJobRunning();
bool SlotDecodeJobRunning(int slot);

// The job bodies, run on the job's thread (and callable directly).
void BgmDecodeThread(SoundBuffer& buffer);
void VoiceDecodeThread(SoundBuffer& buffer);
void SlotDecodeThread(int slot, SoundBuffer* buffer);
// The rest of a sound line, decoded at once in the caller.
void DecodeLineRest(int line, SoundBuffer& buffer);

}  // namespace tsumugi
