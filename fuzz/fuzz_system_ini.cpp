// The System.ini reader over arbitrary bytes: the strings always end inside
// their fields, the screen is one of the two sizes, and the labels never
// spill past their 48 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "shell/system_ini.h"
#include "state/game_config.h"
#include "state/screen_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tsumugi;
  ParseSystemIni(std::span<const uint8_t>(data, size));
  if (SystemIniFirstName[47] != 0 || SystemIniTitle[47] != 0) __builtin_trap();
  if (std::memcmp(WindowClassName, SystemIniTitle, sizeof SystemIniTitle) != 0) __builtin_trap();
  for (size_t i = sizeof SystemIniTitle; i < sizeof WindowClassName; ++i)
    if (WindowClassName[i] != 0) __builtin_trap();
  const bool wide = ScreenWidth == 800 && ScreenHeight == 600;
  const bool narrow = ScreenWidth == 640 && ScreenHeight == 480;
  if (!wide && !narrow) __builtin_trap();
  for (const auto& label : VoiceLabel)
    for (size_t i = 48; i < sizeof label; ++i)
      if (label[i] != 0) __builtin_trap();
  return 0;
}
