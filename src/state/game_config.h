// The game's fixed configuration as System.ini gave it: the names, the
// window's class name and title, the voice labels.
#pragma once

#include <cstdint>

namespace tsumugi {

extern char SystemIniFirstName[48];
extern char SystemIniTitle[48];
// The window class name and title; SetInitialize may replace this copy.
extern char WindowClassName[100];
// The three voice labels, 48 bytes each in fields of 256 zero-filled bytes.
extern char VoiceLabel[3][256];

// Byte i of SystemIniTitle (0-3 key the settings and flag files); 0 outside it.
uint8_t GetSystemIniKeyByte(int i);

}  // namespace tsumugi
