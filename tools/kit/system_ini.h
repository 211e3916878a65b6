// System.ini: two strings, each counted by four ASCII decimal digits and
// stored with every byte XORed with kSystemIniMask, a screen-size byte
// (non-zero: 800x600), one ASCII digit, and three 48-byte voice labels
// stored interleaved (byte k of label 1, of label 2, of label 3, then k + 1).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "kit/kit.h"

namespace tsumugi::kit {

struct SystemIniSpec {
  std::string firstName = "tsumugi";  // bytes as stored after unmasking (CP932)
  std::string title = "tsumugi";      // CP932; kit::ToCp932 converts UTF-8
  // The four count characters, when they are not the strings' lengths.
  std::optional<std::string> firstCountText;
  std::optional<std::string> titleCountText;
  // nullopt: the file ends right after the title.
  std::optional<uint8_t> screenSize = 1;
  char digit = '0';
  std::array<std::string, 3> voiceLabels;  // at most 48 bytes each
};

Bytes BuildSystemIni(const SystemIniSpec& spec);
bool WriteSystemIni(const std::string& folder, const SystemIniSpec& spec);

}  // namespace tsumugi::kit
