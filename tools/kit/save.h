// Save files. The short layout (data\save99.pkd, data\Auto.pkd; 11,982
// bytes) is the 10,958-byte state block followed by the 1,024-byte trailer;
// the slot layout (data\saveNN.pkd; 159,454 bytes) puts a 16-byte date (eight
// 16-bit fields) and a 256x192 thumbnail (3 bytes a pixel, bottom row first)
// between them.
//
// State block: 0 game mode (T), 1-100 flags (T), 101-200 counters (K), 201
// script number's low byte (T), 202 command counter (base 255), 204 reserved
// (T), 205 first 30 title bytes (T), 235 background picture (base 255), 237
// second background picture (P), 238/278/318/358 the layer records of the
// message window, characters A and B and the mode panel (ten int32 each),
// 398 eight panel entries (int32 picture, flag byte, three zero bytes), 462
// five animation slots of 1,176 bytes, 6,342 and 8,646 the 48 menu slots and
// 48 menu objects (twelve int32 each), 10,950 music track (P), 10,951
// speaker (P), 10,952 menu entry (P), 10,953 message index (base 255),
// 10,955 voice (P), 10,956 voice attached (plain), 10,957 window state (T).
//
// Trailer: 0 title, 48 bytes and two zero bytes (all T), 50 script number
// (base 255), 52 temp movie (active byte padded to four, nine int32 and the
// jump-back offset), 96 the 100-byte movie background record, 196 twelve
// layer-animation counters, 244 the random effect (fourteen int32), 300 the
// object part, 340 the window geometry, 380 the message text, 420 the free
// parts (x, y, srcX, srcY, width, height XOR P as int32), 460 a roll
// animation (twelve int32), 508 six character-mode records, 748 twelve blink
// counters, 796 twelve reserved zeros, 808 three 64-byte blink tables, 1,000
// three table positions, 1,012 the font position (set byte padded to four,
// x, y).
//
// T, K and P are the save masks of common/masks.h. Base 255: two bytes
// value / 255, value % 255.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kit/kit.h"

namespace tsumugi::kit {

inline constexpr size_t kShortSaveFileBytes = 11982;
inline constexpr size_t kSlotSaveFileBytes = 159454;
inline constexpr size_t kSaveThumbnailFileBytes = 147456;

using SaveLayer = std::array<int32_t, 10>;  // x, y, srcX, srcY, w, h, alpha, image, state, speed

struct SaveFields {
  // The state block.
  uint8_t gameMode = 0;
  std::array<uint8_t, 100> flags{};
  std::array<uint8_t, 100> counters{};
  uint8_t scriptByte = 0;
  int32_t commandCounter = 0;
  std::array<uint8_t, 30> titlePrefix{};
  int32_t backgroundPicture = 0;
  uint8_t secondBackgroundPicture = 0;
  SaveLayer messageWindow{};
  SaveLayer characterA{};
  SaveLayer characterB{};
  SaveLayer modePanel{};
  std::array<int32_t, 8> buttonPictures{};
  std::array<uint8_t, 8> buttonFlags{};
  Bytes animeSlots = Bytes(5880, 0);
  std::array<int32_t, 48 * 12> menuSlots{};
  std::array<int32_t, 48 * 12> menuObjects{};
  uint8_t bgmTrack = 0;
  uint8_t speaker = 0;
  uint8_t menuEntry = 0;
  int32_t messageIndex = 0;
  uint8_t voice = 0;
  uint8_t voiceAttached = 0;
  uint8_t windowState = 0;
  // The trailer.
  std::array<uint8_t, 48> title{};
  int32_t scriptNumber = 0;
  uint8_t tempMovieActive = 0;
  std::array<int32_t, 10> tempMovie{};  // script index ... return frame
  Bytes jpegBackground = Bytes(100, 0);
  std::array<int32_t, 12> layerAnimationCounters{};
  std::array<int32_t, 14> randomSe{};
  SaveLayer objectPart{};
  SaveLayer windowGeometry{};
  SaveLayer messageText{};
  SaveLayer freeParts{};
  std::array<int32_t, 12> rollAnime{};
  std::array<SaveLayer, 6> charaMode{};
  std::array<int32_t, 12> blinkCounters{};  // ticks, frames, waits, phases (three each)
  std::array<int8_t, 192> blinkTables{};
  std::array<int32_t, 3> blinkPositions{};
  uint8_t fontSet = 0;
  int32_t fontX = 0;
  int32_t fontY = 0;
  bool operator==(const SaveFields&) const = default;
};

// The date fields: year, month, day of week, day, hour, minute, second, ms.
using SaveDate = std::array<uint16_t, 8>;

Bytes BuildShortSave(const SaveFields& fields);
Bytes BuildSlotSave(const SaveFields& fields, const SaveDate& date, const Bytes& thumbnail);
// The fields of a file of either layout (of another size: all zero).
SaveFields ReadSave(const Bytes& file);
SaveDate ReadSaveDate(const Bytes& slotFile);
Bytes ReadSaveThumbnail(const Bytes& slotFile);

// A title or label as the fixed fields hold it (zero-padded, cut).
template <size_t N>
std::array<uint8_t, N> SaveText(const std::string& text) {
  std::array<uint8_t, N> out{};
  for (size_t i = 0; i < N && i < text.size(); ++i) out[i] = static_cast<uint8_t>(text[i]);
  return out;
}

}  // namespace tsumugi::kit
