// SoundArchive: an 8-byte head that is not read, a table of entries from
// byte 8, then the sound data. Every number is 8 hexadecimal digits (0-9,
// a-f), most significant first.
//
// OggArchiveEntry (24 bytes): stream offset, decoded PCM byte count, 8 unread
// bytes. Sound i runs from its offset to entry i + 1's offset, so the table
// holds one entry more than there are sounds.
// PcmArchiveEntry (16 bytes): offset, 8 unread bytes; raw 16-bit mono
// 44,100 Hz PCM up to the next entry's offset.
//
// Every entry is checked against the bytes really there: a digit that is not
// 0-9 or a-f, an index whose entry or next entry lies past the table (the
// table ends where the first sound begins), offsets out of order or past the
// end of the file, an empty sound or an empty decoded size make the entry
// invalid and the caller leaves its channel empty.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/archive_index.h"
#include "platform/files.h"

namespace tsumugi {

inline constexpr uint64_t kSoundArchiveHeadBytes = 8;
inline constexpr uint64_t kOggArchiveEntryBytes = 24;
inline constexpr uint64_t kPcmArchiveEntryBytes = 16;
// Spare bytes behind a compressed stream: the decoder feeds 4096-byte pieces.
inline constexpr size_t kCompressedSpareBytes = 8192;
// A decoded size above this is taken for a corrupt entry rather than
// allocated (about 50 minutes of stereo music).
inline constexpr uint32_t kMaxDecodedSoundBytes = 512u * 1024u * 1024u;

struct OggArchiveEntry {
  uint32_t offset = 0;       // of the Ogg Vorbis stream, from the file start
  uint32_t decodedSize = 0;  // bytes of decoded PCM: sizes the buffer
  uint32_t nextOffset = 0;   // entry i + 1's offset: the end of the stream
  uint32_t streamSize() const { return nextOffset - offset; }
};

struct PcmArchiveEntry {
  uint32_t offset = 0;
  uint32_t nextOffset = 0;
  uint32_t size() const { return nextOffset - offset; }
};

// A compressed stream read out of an archive; bytes holds the stream and
// kCompressedSpareBytes zero bytes behind it. One channel owns it until its
// decoding ends.
struct CompressedSound {
  std::vector<uint8_t> bytes;
  uint32_t streamSize = 0;
  uint32_t decodedSize = 0;
  std::span<const uint8_t> stream() const { return {bytes.data(), streamSize}; }
};

// The entries, over any reader of the archive's bytes (fileSize = its length).
std::optional<OggArchiveEntry> FindOggArchiveEntry(const ArchiveReader& read, uint64_t fileSize,
                                                   int32_t index);
std::optional<PcmArchiveEntry> FindPcmArchiveEntry(const ArchiveReader& read, uint64_t fileSize,
                                                   int32_t index);

// Entry and stream together; nullopt for an invalid entry or a short read.
std::optional<CompressedSound> ReadOggArchiveSound(const ArchiveReader& read, uint64_t fileSize,
                                                   int32_t index);
std::optional<CompressedSound> ReadOggArchiveSound(GameFile& file, int32_t index);
std::optional<CompressedSound> ReadOggArchiveSound(std::span<const uint8_t> archive, int32_t index);

// The raw PCM of an entry, repeated `repeat` times back to back (repeat >= 1);
// nullopt for an invalid entry, a repeat below 1 or a total above
// kMaxDecodedSoundBytes.
std::optional<std::vector<uint8_t>> ReadPcmArchiveSound(const ArchiveReader& read,
                                                        uint64_t fileSize, int32_t index,
                                                        int32_t repeat = 1);
std::optional<std::vector<uint8_t>> ReadPcmArchiveSound(GameFile& file, int32_t index,
                                                        int32_t repeat = 1);
std::optional<std::vector<uint8_t>> ReadPcmArchiveSound(std::span<const uint8_t> archive,
                                                        int32_t index, int32_t repeat = 1);

}  // namespace tsumugi
