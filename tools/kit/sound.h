// Sounds for fixtures and the sample game: PCM tones, Ogg Vorbis streams
// encoded with libvorbisenc, and the sound archives.
//
// Sound archive layout: an 8-byte head, a table of entries from byte 8, then
// the sounds one after another. Numbers are 8 lowercase hexadecimal digits.
// - Ogg entries, 24 bytes: stream offset, decoded PCM byte count, 8 spare
//   bytes. The table holds one entry more than there are sounds (its offset
//   is the end of the last stream).
// - PCM entries, 16 bytes: offset, 8 spare bytes; the same extra entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace tsumugi::kit {

// Interleaved 16-bit samples.
using Pcm = std::vector<int16_t>;

// A sine of `frequency` Hz at `amplitude` (0-1 of full scale), `frames`
// frames long, the same on every channel.
Pcm SineTone(double frequency, double amplitude, size_t frames, int channels, int rate = 44100);
// Stereo: a different sine on each side.
Pcm StereoTones(double leftFrequency, double rightFrequency, double amplitude, size_t frames,
                int rate = 44100);
// Little-endian bytes of the samples (what a PCM entry holds).
Bytes PcmBytes(std::span<const int16_t> pcm);

// An Ogg Vorbis stream of the interleaved samples. The output depends only
// on the input, the format and the quality (-0.1 .. 1.0): the serial number
// is fixed. commentBytes pads the comment header (long headers reach past
// the first pages). Empty when the encoder refuses the format.
Bytes EncodeOggVorbis(std::span<const int16_t> pcm, int channels, int rate = 44100,
                      float quality = 0.1f, size_t commentBytes = 0);

// One sound of an Ogg archive: the stream and the decoded size its entry
// gives (normally pcm.size() * 2).
struct OggSound {
  Bytes stream;
  uint32_t decodedSize = 0;
};
// Encodes the samples and gives their decoded size.
OggSound MakeOggSound(std::span<const int16_t> pcm, int channels, int rate = 44100,
                      float quality = 0.1f);

inline constexpr size_t kSoundArchiveHeadBytes = 8;
inline constexpr size_t kOggEntryBytes = 24;
inline constexpr size_t kPcmEntryBytes = 16;

// 8 lowercase hexadecimal digits.
std::string SoundArchiveHex(uint32_t value);

Bytes BuildOggSoundArchive(const std::vector<OggSound>& sounds);
Bytes BuildPcmSoundArchive(const std::vector<Bytes>& sounds);

// Where entry k's fields lie, for tests that spoil a table.
constexpr size_t OggEntryOffsetAt(size_t k) { return kSoundArchiveHeadBytes + k * kOggEntryBytes; }
constexpr size_t OggEntryDecodedSizeAt(size_t k) { return OggEntryOffsetAt(k) + 8; }
constexpr size_t PcmEntryOffsetAt(size_t k) { return kSoundArchiveHeadBytes + k * kPcmEntryBytes; }
// Overwrites the 8 digits at `at` with `digits` (exactly 8 characters).
void PutDigits(Bytes& archive, size_t at, const std::string& digits);

}  // namespace tsumugi::kit
