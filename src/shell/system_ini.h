// System.ini: the game's fixed configuration, read once before the window
// exists. Owns the screen size that nearly every drawing routine reads.
#pragma once

#include <cstdint>
#include <span>

namespace tsumugi {

extern char SystemIniFirstName[48];
extern char SystemIniTitle[48];
// The window class name and title; SetInitialize may replace this copy.
extern char WindowClassName[100];
// The three voice labels, 48 bytes each in fields of 256 zero-filled bytes.
extern char VoiceLabel[3][256];
extern int32_t ScreenWidth;   // 800 or 640
extern int32_t ScreenHeight;  // 600 or 480

// False when "System.ini" cannot be opened in the current folder, or holds
// no title (said on stderr): without one the settings would be keyed and
// the window named by nothing.
bool ReadSystemIni();
// The field reader behind ReadSystemIni, over the bytes of the file. A file
// that ends early leaves the fields it did not reach empty (640x480). True
// when the title was read whole and is not empty.
bool ParseSystemIni(std::span<const uint8_t> file);
int GetScreenWidth();
int GetScreenHeight();
// Byte i of SystemIniTitle (0-3 key the settings and flag files); 0 outside it.
uint8_t GetSystemIniKeyByte(int i);

}  // namespace tsumugi
