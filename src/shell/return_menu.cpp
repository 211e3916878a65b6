/*
 * Stores the given entry in ReturnEntry, ignores the label and always succeeds.
 */
#include "shell/game_commands.h"

namespace tsumugi {

int32_t ReturnEntry = 0;
uint8_t SaveMenuClosed = 0;

bool SetReturnMenuItem(const char* /*label*/, int32_t entry) {
  ReturnEntry = entry;
  return true;
}

}  // namespace tsumugi
