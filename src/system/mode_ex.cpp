#include "system/mode_ex.h"

#include "common/definition_archive.h"

namespace tsumugi {

// The screen's processes and mouse areas come with the screen itself; until
// then only the definition's presence is checked.
bool LoadModeExDefinition(int32_t entry) {
  ScreenDefinition definition;
  if (!OpenScreenDefinition(entry, definition)) return false;
  CloseScreenDefinition(definition);
  return true;
}

}  // namespace tsumugi
