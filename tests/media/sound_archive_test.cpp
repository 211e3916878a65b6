// Sound archive entries: both entry kinds, their digits and every malformed
// table, read from kit-made archives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/sound.h"
#include "media/sound_archive.h"

namespace tsumugi {
namespace {

namespace kit = tsumugi::kit;

// Builds small sound archives in memory, reads single entries back and checks the bytes, sizes and
// refusals. An archive begins with a head and a table whose offsets are hex digits; a sound runs
// from its own offset to that of the next entry, so three sounds need four entries, the last one
// only closing the third. The read tests compare intact entries with the bytes they were built
// from. The refusal test spoils a fresh copy for each case and expects no sound back from the
// reader.
kit::Bytes Filler(size_t n, uint8_t seed) {
  kit::Bytes b(n);
  // Stepping by 7 modulo 256 repeats no value within 256 bytes, and the seeds 1, 2 and 3 differ at
  // each position, so a read that is shifted or takes the wrong sound fails the comparison.
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
  return b;
}

// Three sounds whose "streams" are plain bytes: the reader does not look
// inside them.
kit::Bytes ThreeOggSounds() {
  // Each pair is the stream and its claimed decoded size. With the table ending at 0x68 the
  // offsets are 0x68, 0x72 and 0x86, and the closing entry holds 0x8b.
  return kit::BuildOggSoundArchive({{Filler(10, 1), 100}, {Filler(20, 2), 200}, {Filler(5, 3), 50}});
}
// The same layout with a shorter table: the offsets are 0x48, 0x52 and 0x66, and the closing entry
// holds 0x6c.
kit::Bytes ThreePcmSounds() { return kit::BuildPcmSoundArchive({Filler(10, 1), Filler(20, 2), Filler(6, 3)}); }

TEST(SoundArchive, ReadsEveryOggEntry) {
  const kit::Bytes archive = ThreeOggSounds();
  const size_t tableEnd = kit::kSoundArchiveHeadBytes + 4 * kit::kOggEntryBytes;
  const struct {
    int32_t index;
    size_t start, size;
    uint32_t decoded;
    uint8_t seed;
  } cases[] = {{0, tableEnd, 10, 100, 1}, {1, tableEnd + 10, 20, 200, 2}, {2, tableEnd + 30, 5, 50, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto sound = ReadOggArchiveSound(std::span<const uint8_t>(archive), c.index);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->streamSize, c.size);
    EXPECT_EQ(sound->decodedSize, c.decoded);
    // The returned buffer is longer than the stream by the spare bytes, which must be zero, while
    // streamSize counts the stream alone.
    ASSERT_EQ(sound->bytes.size(), c.size + kCompressedSpareBytes);
    EXPECT_EQ(kit::Bytes(sound->bytes.begin(), sound->bytes.begin() + c.size), Filler(c.size, c.seed));
    EXPECT_EQ(kit::Bytes(sound->bytes.begin() + c.size, sound->bytes.end()),
              kit::Bytes(kCompressedSpareBytes, 0));
  }
}

TEST(SoundArchive, ReadsPcmEntriesRepeated) {
  const kit::Bytes archive = ThreePcmSounds();
  const auto once = ReadPcmArchiveSound(std::span<const uint8_t>(archive), 1);
  ASSERT_TRUE(once.has_value());
  EXPECT_EQ(*once, Filler(20, 2));
  const auto thrice = ReadPcmArchiveSound(std::span<const uint8_t>(archive), 2, 3);
  ASSERT_TRUE(thrice.has_value());
  kit::Bytes expected;
  // The repeats follow each other without a gap: 6 bytes three times make 18.
  for (int i = 0; i < 3; ++i) {
    const kit::Bytes part = Filler(6, 3);
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(*thrice, expected);
  EXPECT_FALSE(ReadPcmArchiveSound(std::span<const uint8_t>(archive), 1, 0).has_value());
  // 20 bytes times 0x7fffffff is about 43 GB, more than 32 bits can count, so the size must be
  // refused before anything is built.
  EXPECT_FALSE(ReadPcmArchiveSound(std::span<const uint8_t>(archive), 1, 0x7fffffff).has_value());
}

// Each case spoils a good archive; the entry must then be refused, so the
// channel that asked for it stays empty.
struct Spoil {
  const char* name;
  bool ogg;  // which entry kind
  int32_t index;
  // Edits the archive in place and may also shorten it. The index cases leave it empty, because
  // there the index alone must cause the refusal.
  std::function<void(kit::Bytes&)> change;
};

TEST(SoundArchive, RefusesMalformedEntries) {
  // The digit cases are chosen so that a lax parser would still get a usable range: "0000007A"
  // taken as 0x7a lies between 0x72 and 0x86, and ':' taken as ten gives 0x6a, just past 0x68.
  // Only the digit check can refuse them.
  const std::vector<Spoil> cases = {
      // Digits: only 0-9 and a-f are digits, in either kind of entry.
      {"ogg uppercase offset", true, 1,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryOffsetAt(1), "0000007A"); }},
      {"ogg uppercase decoded size", true, 0,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryDecodedSizeAt(0), "000000FF"); }},
      {"ogg colon digit", true, 0, [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryOffsetAt(1), "0000006:"); }},
      {"ogg letter g", true, 0, [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryOffsetAt(0), "0000006g"); }},
      {"pcm uppercase offset", false, 0,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::PcmEntryOffsetAt(1), "0000004A"); }},
      {"pcm at sign", false, 0, [](kit::Bytes& a) { kit::PutDigits(a, kit::PcmEntryOffsetAt(0), "0000004@"); }},
      // Offsets.
      {"ogg offsets out of order", true, 1, [](kit::Bytes& a) {
         // Entry 2 now starts at 0x6d, before entry 1 at 0x72, so the size of sound 1 would be
         // negative.
         kit::PutDigits(a, kit::OggEntryOffsetAt(2), kit::SoundArchiveHex(0x68 + 5));
       }},
      {"ogg offset inside the table", true, 1,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryOffsetAt(1), "00000010"); }},
      {"ogg end past the file", true, 2,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryOffsetAt(3), "00010000"); }},
      {"ogg table end past the file", true, 0,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryOffsetAt(0), "ffffff00"); }},
      {"pcm end past the file", false, 2,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::PcmEntryOffsetAt(3), "00010000"); }},
      {"pcm offsets out of order", false, 0,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::PcmEntryOffsetAt(1), "00000040"); }},
      // Sizes.
      {"ogg empty stream", true, 1, [](kit::Bytes& a) {
         // Entries 1 and 2 both point at 0x72, which leaves sound 1 with zero bytes.
         kit::PutDigits(a, kit::OggEntryOffsetAt(2), kit::SoundArchiveHex(0x68 + 10));
         kit::PutDigits(a, kit::OggEntryOffsetAt(1), kit::SoundArchiveHex(0x68 + 10));
       }},
      {"ogg decoded size 0", true, 0, [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryDecodedSizeAt(0), "00000000"); }},
      {"ogg decoded size huge", true, 0,
       [](kit::Bytes& a) { kit::PutDigits(a, kit::OggEntryDecodedSizeAt(0), "ffffffff"); }},
      {"pcm empty sound", false, 1, [](kit::Bytes& a) {
         // Both offsets become 0x52, so here too the sound has no bytes.
         kit::PutDigits(a, kit::PcmEntryOffsetAt(2), kit::SoundArchiveHex(0x48 + 10));
         kit::PutDigits(a, kit::PcmEntryOffsetAt(1), kit::SoundArchiveHex(0x48 + 10));
       }},
      // Indexes.
      {"ogg index of the closing entry", true, 3, [](kit::Bytes&) {}},
      {"ogg index past the table", true, 100, [](kit::Bytes&) {}},
      {"ogg negative index", true, -1, [](kit::Bytes&) {}},
      {"pcm index of the closing entry", false, 3, [](kit::Bytes&) {}},
      {"pcm huge index", false, 0x7fffffff, [](kit::Bytes&) {}},
      // Truncation.
      {"ogg file cut inside the table", true, 0, [](kit::Bytes& a) { a.resize(20); }},
      {"ogg file of the head alone", true, 0, [](kit::Bytes& a) { a.resize(8); }},
      {"pcm empty file", false, 0, [](kit::Bytes& a) { a.clear(); }},
  };
  // The unspoilt archives hold entries 0-2 of both kinds.
  ASSERT_TRUE(ReadOggArchiveSound(std::span<const uint8_t>(ThreeOggSounds()), 2).has_value());
  ASSERT_TRUE(ReadPcmArchiveSound(std::span<const uint8_t>(ThreePcmSounds()), 2).has_value());
  // The cases write offsets counted from 0x68 and 0x48. If the table layout changed, they could be
  // refused for a reason other than the one they name, so the last of the eight digits is checked
  // first.
  ASSERT_EQ(ThreeOggSounds()[kit::OggEntryOffsetAt(0) + 7], '8');  // table end 0x68
  ASSERT_EQ(ThreePcmSounds()[kit::PcmEntryOffsetAt(0) + 7], '8');  // table end 0x48
  for (const Spoil& c : cases) {
    SCOPED_TRACE(c.name);
    // A new archive for each case keeps one change from reaching the next.
    kit::Bytes archive = c.ogg ? ThreeOggSounds() : ThreePcmSounds();
    c.change(archive);
    const std::span<const uint8_t> bytes(archive);
    if (c.ogg) {
      EXPECT_FALSE(ReadOggArchiveSound(bytes, c.index).has_value());
    } else {
      EXPECT_FALSE(ReadPcmArchiveSound(bytes, c.index).has_value());
    }
  }
}

}  // namespace
}  // namespace tsumugi
