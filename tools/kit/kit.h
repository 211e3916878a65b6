// The fixture kit: writers for every file format the game reads, used by the
// tests, the fuzz seed corpora and the sample game. The kit is written from
// the formats, not from the engine's readers, so that a test of a reader
// checks it against an independent writer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tsumugi::kit {

using Bytes = std::vector<uint8_t>;

// Writes bytes to a real path (folders are created); false on failure.
bool WriteFile(const std::string& path, std::span<const uint8_t> bytes);
bool WriteFile(const std::string& path, std::string_view text);
Bytes ReadFile(const std::string& path);

// The texts of a folder of numbered files (0.txt, 01.txt, 12.txt ...): file
// n is text n, numbers without a file give empty texts, a missing folder
// none. False when a .txt file is not named by a number.
bool ReadNumberedTexts(const std::string& folder, std::vector<std::string>& texts);

// UTF-8 -> CP932 for script and name texts written in UTF-8.
std::string ToCp932(std::string_view utf8);

}  // namespace tsumugi::kit
