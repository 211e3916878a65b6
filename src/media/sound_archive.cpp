/*
 * Turns an index into a checked byte range of a sound archive, then copies that range into a
 * buffer the caller owns. Bytes come through an ArchiveReader callback, so a file and a block of
 * memory share one path: the overloads wrap their source in a reader and pass its length along.
 * FindEntry does the table checks for both entry kinds, the Find functions add the rules of their
 * kind, and the Read functions allocate only after those checks pass.
 */
#include "media/sound_archive.h"

#include <cstring>

namespace tsumugi {

namespace {

// The offset (and, for Ogg entries, the decoded size) of the entry at
// `entryStart`, and the offset of the entry behind it.
struct RawEntry {
  uint32_t offset = 0;
  // Stays 0 for PCM entries, whose second field is not read.
  uint32_t second = 0;
  uint32_t nextOffset = 0;
};

// Both entry kinds share the checks; only the entry size and whether the
// second field is read differ.
std::optional<RawEntry> FindEntry(const ArchiveReader& read, uint64_t fileSize, int32_t index,
                                  uint64_t entryBytes, bool readSecond) {
  if (index < 0) return std::nullopt;
  uint8_t digits[8];
  // The table ends where the first sound begins.
  uint32_t tableEnd = 0;
  if (fileSize < kSoundArchiveHeadBytes + 8) return std::nullopt;
  if (!read(kSoundArchiveHeadBytes, digits, 8) || !DecodeArchiveHex(digits, tableEnd)) {
    return std::nullopt;
  }
  // Computed in 64 bits, so even the largest index cannot wrap. For Ogg index 1 the entry starts
  // at 8 + 24 = 32 and the next at 56, so the table must reach at least byte 64.
  const uint64_t entryStart = kSoundArchiveHeadBytes + entryBytes * static_cast<uint64_t>(index);
  const uint64_t nextStart = entryStart + entryBytes;
  // Only the offset field of the next entry has to lie inside the table, as nothing else of it is
  // read.
  if (nextStart + 8 > tableEnd || tableEnd > fileSize) return std::nullopt;

  RawEntry entry;
  if (!read(entryStart, digits, 8) || !DecodeArchiveHex(digits, entry.offset)) return std::nullopt;
  if (readSecond && (!read(entryStart + 8, digits, 8) || !DecodeArchiveHex(digits, entry.second))) {
    return std::nullopt;
  }
  if (!read(nextStart, digits, 8) || !DecodeArchiveHex(digits, entry.nextOffset)) {
    return std::nullopt;
  }
  // A next offset strictly above the offset lets the size methods subtract unsigned values without
  // wrapping and never give 0.
  if (entry.offset < tableEnd || entry.nextOffset <= entry.offset || entry.nextOffset > fileSize) {
    return std::nullopt;
  }
  return entry;
}

ArchiveReader FileReader(GameFile& file) {
  // Holds the file by reference, so the reader must not outlive it.
  return [&file](uint64_t offset, uint8_t* dst, size_t size) { return file.ReadAt(offset, dst, size); };
}

ArchiveReader MemoryReader(std::span<const uint8_t> archive) {
  return [archive](uint64_t offset, uint8_t* dst, size_t size) {
    // The offset is tested first; otherwise the subtraction could wrap and let a range past the
    // end through.
    if (offset > archive.size() || size > archive.size() - offset) return false;
    std::memcpy(dst, archive.data() + offset, size);
    return true;
  };
}

}  // namespace

std::optional<OggArchiveEntry> FindOggArchiveEntry(const ArchiveReader& read, uint64_t fileSize,
                                                   int32_t index) {
  const auto raw = FindEntry(read, fileSize, index, kOggArchiveEntryBytes, true);
  if (!raw || raw->second == 0 || raw->second > kMaxDecodedSoundBytes) return std::nullopt;
  return OggArchiveEntry{raw->offset, raw->second, raw->nextOffset};
}

std::optional<PcmArchiveEntry> FindPcmArchiveEntry(const ArchiveReader& read, uint64_t fileSize,
                                                   int32_t index) {
  const auto raw = FindEntry(read, fileSize, index, kPcmArchiveEntryBytes, false);
  if (!raw) return std::nullopt;
  return PcmArchiveEntry{raw->offset, raw->nextOffset};
}

std::optional<CompressedSound> ReadOggArchiveSound(const ArchiveReader& read, uint64_t fileSize,
                                                   int32_t index) {
  const auto entry = FindOggArchiveEntry(read, fileSize, index);
  if (!entry) return std::nullopt;
  CompressedSound sound;
  sound.streamSize = entry->streamSize();
  sound.decodedSize = entry->decodedSize;
  // Widened before the addition so the sum is not cut to 32 bits. The read covers only streamSize
  // bytes, which leaves the spare bytes zero.
  sound.bytes.assign(static_cast<size_t>(sound.streamSize) + kCompressedSpareBytes, 0);
  if (!read(entry->offset, sound.bytes.data(), sound.streamSize)) return std::nullopt;
  return sound;
}

std::optional<CompressedSound> ReadOggArchiveSound(GameFile& file, int32_t index) {
  const auto size = file.Size();
  if (!size) return std::nullopt;
  return ReadOggArchiveSound(FileReader(file), *size, index);
}

std::optional<CompressedSound> ReadOggArchiveSound(std::span<const uint8_t> archive, int32_t index) {
  return ReadOggArchiveSound(MemoryReader(archive), archive.size(), index);
}

std::optional<std::vector<uint8_t>> ReadPcmArchiveSound(const ArchiveReader& read,
                                                        uint64_t fileSize, int32_t index,
                                                        int32_t repeat) {
  // A negative count would become a huge unsigned factor in the product below.
  if (repeat < 1) return std::nullopt;
  const auto entry = FindPcmArchiveEntry(read, fileSize, index);
  if (!entry) return std::nullopt;
  const uint64_t size = entry->size();
  // A 32-bit size times a positive 32-bit count fits in 64 bits, so the limit is tested on the
  // true total before allocating.
  if (size * static_cast<uint64_t>(repeat) > kMaxDecodedSoundBytes) return std::nullopt;
  std::vector<uint8_t> pcm(static_cast<size_t>(size * static_cast<uint64_t>(repeat)));
  if (!read(entry->offset, pcm.data(), static_cast<size_t>(size))) return std::nullopt;
  // The first copy comes from the archive and the others are duplicated from it: 1000 bytes
  // repeated 3 times are read to 0, then copied to 1000 and 2000.
  for (int32_t copy = 1; copy < repeat; ++copy) {
    std::memcpy(pcm.data() + size * static_cast<uint64_t>(copy), pcm.data(), static_cast<size_t>(size));
  }
  return pcm;
}

std::optional<std::vector<uint8_t>> ReadPcmArchiveSound(GameFile& file, int32_t index,
                                                        int32_t repeat) {
  const auto size = file.Size();
  if (!size) return std::nullopt;
  return ReadPcmArchiveSound(FileReader(file), *size, index, repeat);
}

std::optional<std::vector<uint8_t>> ReadPcmArchiveSound(std::span<const uint8_t> archive,
                                                        int32_t index, int32_t repeat) {
  return ReadPcmArchiveSound(MemoryReader(archive), archive.size(), index, repeat);
}

}  // namespace tsumugi
