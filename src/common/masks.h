// Fixed mask bytes of the game's own file formats, shared by the program and
// the fixture kit. Non-zero, so that a masked field never reads as plain text.
#pragma once

#include <cstdint>

namespace tsumugi {

// XORed into every byte of the two strings of System.ini.
inline constexpr uint8_t kSystemIniMask = 0x5A;

}  // namespace tsumugi
