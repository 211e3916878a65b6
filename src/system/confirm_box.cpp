/*
 * Sets two fields of ConfirmBoxState.
 */
#include "system/confirm_box.h"

#include <cstring>

#include "state/confirm_box.h"

namespace tsumugi {

bool SetSpecialMenubarFlag(bool on) {
  ConfirmBoxState.specialMenubar = on ? 1 : 0;
  return true;
}

bool RememberDiscFolder(const char* path) {
  char* folder = ConfirmBoxState.discFolder;
  // Wiped before the copy, so a cut path still ends in a zero; `path` must not point into this
  // buffer.
  std::memset(folder, 0, kDiscFolderBytes);
  if (path != nullptr) std::strncpy(folder, path, kDiscFolderBytes - 1);
  return true;
}

}  // namespace tsumugi
