// Fixed mask bytes of the game's own file formats, shared by the program and
// the fixture kit. Non-zero, so that a masked field never reads as plain text.
#pragma once

#include <cstdint>

namespace tsumugi {

// XORed into every byte of the two strings of System.ini.
inline constexpr uint8_t kSystemIniMask = 0x5A;

// The three XOR bytes of the save files' single-byte fields: the state
// constant (game mode, flags, script-number and reserved bytes, the titles,
// the window-state byte), the counter constant (the byte counters) and the
// picture constant (the picture, track, speaker, menu-entry and voice bytes,
// and the low byte of six integers of the free-parts record).
inline constexpr uint8_t kSaveStateMask = 0x6B;
inline constexpr uint8_t kSaveCounterMask = 0x3D;
inline constexpr uint8_t kSavePictureMask = 0xA7;

}  // namespace tsumugi
