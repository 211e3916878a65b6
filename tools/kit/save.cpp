/*
 * Converts SaveFields to and from the bytes of a save file through one list of offsets, so the
 * writer and the reader cannot drift apart. The builders allocate a zeroed file of fixed size and
 * run Block and Trailer with a storing Pass; ReadSave checks the size and runs the same two with a
 * loading one. The state block starts at 0 in both layouts, while the trailer's start differs. A
 * slot file's date and thumbnail lie outside SaveFields and have readers of their own.
 */
#include "kit/save.h"

#include <type_traits>

#include "common/masks.h"

namespace tsumugi::kit {
namespace {

constexpr uint8_t T = kSaveStateMask;
constexpr uint8_t K = kSaveCounterMask;
constexpr uint8_t P = kSavePictureMask;
constexpr size_t kBlock = 10958;
constexpr size_t kDateAt = 10958;
constexpr size_t kThumbAt = 10974;
constexpr size_t kSlotTrailer = 158430;

// One pass over a file: Store writes the fields at their offsets, Load reads
// them back; `base` is where the trailer starts.
template <bool Store>
struct Pass {
  // No access is checked against the size, so the buffer must already have the full length of its
  // layout.
  Bytes& file;

  void U8(size_t at, std::conditional_t<Store, const uint8_t, uint8_t>& v, uint8_t mask = 0) {
    if constexpr (Store) file[at] = static_cast<uint8_t>(v ^ mask);
    else v = static_cast<uint8_t>(file[at] ^ mask);
  }
  void S8(size_t at, std::conditional_t<Store, const int8_t, int8_t>& v) {
    if constexpr (Store) file[at] = static_cast<uint8_t>(v);
    else v = static_cast<int8_t>(file[at]);
  }
  // Low byte first, whatever the host's byte order. An 8-bit mask such as P changes the lowest
  // byte alone.
  void I32(size_t at, std::conditional_t<Store, const int32_t, int32_t>& v, uint32_t mask = 0) {
    if constexpr (Store) {
      const uint32_t u = static_cast<uint32_t>(v) ^ mask;
      for (size_t i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(u >> (8 * i));
    } else {
      uint32_t u = 0;
      for (size_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(file[at + i]) << (8 * i);
      v = static_cast<int32_t>(u ^ mask);
    }
  }
  // Exact for 0 to 65279 (255 * 255 + 254): 1000 is stored as 3 and 235, and 3 * 255 + 235 gives
  // 1000 back.
  void B255(size_t at, std::conditional_t<Store, const int32_t, int32_t>& v) {
    if constexpr (Store) {
      file[at] = static_cast<uint8_t>(v / 255);
      file[at + 1] = static_cast<uint8_t>(v % 255);
    } else {
      v = file[at] * 255 + file[at + 1];
    }
  }
  template <class Array>
  void Ints(size_t at, Array& a, uint32_t mask = 0, size_t masked = 0) {
    // masked counts the leading elements that take the mask; at its default of 0 the mask has no
    // effect.
    for (size_t i = 0; i < a.size(); ++i) I32(at + 4 * i, a[i], i < masked ? mask : 0);
  }
  template <class Array>
  void Chars(size_t at, Array& a, uint8_t mask) {
    for (size_t i = 0; i < a.size(); ++i) U8(at + i, a[i], mask);
  }
};

template <bool Store, class Fields>
void Block(Pass<Store>& p, Fields& f) {
  p.U8(0, f.gameMode, T);
  p.Chars(1, f.flags, T);
  p.Chars(101, f.counters, K);
  p.U8(201, f.scriptByte, T);
  p.B255(202, f.commandCounter);
  // Zero XOR T is T. Load skips this byte, so its value in a file does not reach the fields.
  if constexpr (Store) p.file[204] = T;  // the reserved zero
  p.Chars(205, f.titlePrefix, T);
  p.B255(235, f.backgroundPicture);
  p.U8(237, f.secondBackgroundPicture, P);
  p.Ints(238, f.messageWindow);
  p.Ints(278, f.characterA);
  p.Ints(318, f.characterB);
  p.Ints(358, f.modePanel);
  // Entries are 8 bytes apart: entry 3 has its picture at 422 and its flag at 426, and 427 to 429
  // keep the zeros of the new file.
  for (size_t k = 0; k < 8; ++k) {
    p.I32(398 + 8 * k, f.buttonPictures[k]);
    p.U8(398 + 8 * k + 4, f.buttonFlags[k]);
  }
  // animeSlots is a resizable vector indexed without a check, so it must still hold its 5880
  // bytes; jpegBackground likewise needs its 100.
  for (size_t i = 0; i < 5880; ++i) p.U8(462 + i, f.animeSlots[i]);
  p.Ints(6342, f.menuSlots);
  p.Ints(8646, f.menuObjects);
  p.U8(10950, f.bgmTrack, P);
  p.U8(10951, f.speaker, P);
  p.U8(10952, f.menuEntry, P);
  p.B255(10953, f.messageIndex);
  p.U8(10955, f.voice, P);
  p.U8(10956, f.voiceAttached);
  p.U8(10957, f.windowState, T);
}

template <bool Store, class Fields>
void Trailer(Pass<Store>& p, Fields& f, size_t b) {
  p.Chars(b, f.title, T);
  if constexpr (Store) p.file[b + 48] = p.file[b + 49] = T;
  p.B255(b + 50, f.scriptNumber);
  p.U8(b + 52, f.tempMovieActive);
  p.Ints(b + 56, f.tempMovie);
  for (size_t i = 0; i < 100; ++i) p.U8(b + 96 + i, f.jpegBackground[i]);
  p.Ints(b + 196, f.layerAnimationCounters);
  p.Ints(b + 244, f.randomSe);
  p.Ints(b + 300, f.objectPart);
  p.Ints(b + 340, f.windowGeometry);
  p.Ints(b + 380, f.messageText);
  // The six position and size values are masked; the last four, from alpha on, stay plain.
  p.Ints(b + 420, f.freeParts, P, 6);
  p.Ints(b + 460, f.rollAnime);
  for (size_t k = 0; k < 6; ++k) p.Ints(b + 508 + 40 * k, f.charaMode[k]);
  // These end at b + 796; the 12 bytes before the blink tables are never written and stay zero.
  p.Ints(b + 748, f.blinkCounters);
  for (size_t i = 0; i < 192; ++i) p.S8(b + 808 + i, f.blinkTables[i]);
  p.Ints(b + 1000, f.blinkPositions);
  p.U8(b + 1012, f.fontSet);
  p.I32(b + 1016, f.fontX);
  p.I32(b + 1020, f.fontY);
}

}  // namespace

Bytes BuildShortSave(const SaveFields& fields) {
  Bytes file(kShortSaveFileBytes, 0);
  Pass<true> p{file};
  Block(p, fields);
  Trailer(p, fields, kBlock);
  return file;
}

Bytes BuildSlotSave(const SaveFields& fields, const SaveDate& date, const Bytes& thumbnail) {
  Bytes file(kSlotSaveFileBytes, 0);
  Pass<true> p{file};
  Block(p, fields);
  // Low byte first: 999 (0x03e7) becomes e7 03.
  for (size_t i = 0; i < 8; ++i) {
    file[kDateAt + 2 * i] = static_cast<uint8_t>(date[i]);
    file[kDateAt + 2 * i + 1] = static_cast<uint8_t>(date[i] >> 8);
  }
  // A short thumbnail leaves zeros behind it and a long one is cut, so the trailer keeps its
  // place.
  for (size_t i = 0; i < kSaveThumbnailFileBytes && i < thumbnail.size(); ++i)
    file[kThumbAt + i] = thumbnail[i];
  Trailer(p, fields, kSlotTrailer);
  return file;
}

SaveFields ReadSave(const Bytes& file) {
  SaveFields fields;
  // The size alone tells the layouts apart, and checking it keeps the unchecked reads of Pass
  // inside the file.
  const bool slot = file.size() == kSlotSaveFileBytes;
  if (!slot && file.size() != kShortSaveFileBytes) return fields;
  // Pass holds a non-const reference even when loading, so it needs a copy of the const input.
  Bytes copy = file;
  Pass<false> p{copy};
  Block(p, fields);
  Trailer(p, fields, slot ? kSlotTrailer : kBlock);
  return fields;
}

SaveDate ReadSaveDate(const Bytes& slotFile) {
  SaveDate date{};
  if (slotFile.size() != kSlotSaveFileBytes) return date;
  for (size_t i = 0; i < 8; ++i)
    date[i] = static_cast<uint16_t>(slotFile[kDateAt + 2 * i] | (slotFile[kDateAt + 2 * i + 1] << 8));
  return date;
}

Bytes ReadSaveThumbnail(const Bytes& slotFile) {
  if (slotFile.size() != kSlotSaveFileBytes) return {};
  return Bytes(slotFile.begin() + kThumbAt, slotFile.begin() + kThumbAt + kSaveThumbnailFileBytes);
}

}  // namespace tsumugi::kit
