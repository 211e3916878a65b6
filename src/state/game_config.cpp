/*
 * Holds the names ParseSystemIni fills and serves title bytes as key bytes.
 */
#include "state/game_config.h"

#include <cstddef>

namespace tsumugi {

char SystemIniFirstName[48];
char SystemIniTitle[48];
char WindowClassName[100];
char VoiceLabel[3][256];

uint8_t GetSystemIniKeyByte(int i) {
  // Indexes 0 to 47 are valid; -1 or 48 gives 0.
  if (i < 0 || static_cast<size_t>(i) >= sizeof SystemIniTitle) return 0;
  // Where char is signed, this cast keeps bytes from 0x80 up positive.
  return static_cast<uint8_t>(SystemIniTitle[i]);
}

}  // namespace tsumugi
