// The settings file data\System.pkd and the flag file data\Flag.pkd.
//
// System.pkd, 79 bytes, each value as its low byte: 0 music level, 1 effect
// level, 2-30 voice levels 0-28, 31 music on, 32 effects on, 33-61 voice
// switches 0-28 (all XOR K0); 62 auto rank, 63 font flag, 64 font rank,
// 65 font shadow (XOR K1); 66 full screen, 67 wide full screen, 68 effect
// flag, 69 skip read text only, 70 auto wait (XOR K2); 71 movie mode
// automatic, 72 movie menu, 73 mode flag, 74 quick save exists, 75-78 window
// colour R, G, B, A (plain).
//
// Flag.pkd, 65,920 bytes: the read-text table (512 x 1024) packed eight
// entries a byte, lowest index in bit 0, each byte XOR K0; then 128 groups
// of 3 bytes, byte r of group g packing entries 8g..8g+7 of extras row r,
// each XOR (K3 + g) mod 256.
//
// K0-K3 are the first four bytes of the System.ini title.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace tsumugi::kit {

using SettingsKeyBytes = std::array<uint8_t, 4>;
// The first four bytes of a title (CP932); zero past its end.
SettingsKeyBytes KeyOfTitle(std::string_view titleCp932);

inline constexpr size_t kSystemPkdBytes = 79;
inline constexpr size_t kFlagPkdBytes = 65920;

// Plain values as the file holds them (before the key).
struct SettingsImage {
  uint8_t musicLevel = 0;
  uint8_t effectLevel = 0;
  std::array<uint8_t, 29> voiceLevels{};
  uint8_t musicOn = 0;
  uint8_t effectOn = 0;
  std::array<uint8_t, 29> voiceOn{};
  uint8_t autoRank = 0;
  uint8_t fontFlag = 0;
  uint8_t fontRank = 0;
  uint8_t fontShadow = 0;
  uint8_t fullScreen = 0;
  uint8_t wideFullScreen = 0;
  uint8_t effectFlag = 0;
  uint8_t skipReadTextOnly = 0;
  uint8_t autoWait = 0;
  uint8_t movieModeAutoMatic = 0;
  uint8_t movieMenu = 0;
  uint8_t modeFlag = 0;
  uint8_t quickSaveExists = 0;
  std::array<uint8_t, 4> windowColor{};
  bool operator==(const SettingsImage&) const = default;
};

Bytes BuildSystemPkd(const SettingsImage& image, const SettingsKeyBytes& key);
// The values of a 79-byte file (shorter files give zero for missing bytes).
SettingsImage ReadSystemPkd(const Bytes& file, const SettingsKeyBytes& key);

struct FlagImage {
  std::vector<uint8_t> readText = std::vector<uint8_t>(512 * 1024, 0);  // [script * 1024 + message]
  std::vector<uint8_t> omake = std::vector<uint8_t>(3 * 1024, 0);       // [row * 1024 + entry]
};

// A bit is set for every non-zero entry.
Bytes BuildFlagPkd(const FlagImage& image, const SettingsKeyBytes& key);
// Entries 0/1 from a file (missing bytes give 0).
FlagImage ReadFlagPkd(const Bytes& file, const SettingsKeyBytes& key);

}  // namespace tsumugi::kit
