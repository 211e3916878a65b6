// System.ini: the game's fixed configuration, read once before the window
// exists, into the fields of state/game_config.h and the screen size of
// state/screen_layout.h.
#pragma once

#include <cstdint>
#include <span>

namespace tsumugi {

// False when "System.ini" cannot be opened in the current folder, or holds
// no title (said on stderr): without one the settings would be keyed and
// the window named by nothing.
bool ReadSystemIni();
// The field reader behind ReadSystemIni, over the bytes of the file. A file
// that ends early leaves the fields it did not reach empty (640x480). True
// when the title was read whole and is not empty.
bool ParseSystemIni(std::span<const uint8_t> file);

}  // namespace tsumugi
