// The blink tables of the character slots, read from the definition archive.
#include <cstring>

#include "common/definition_archive.h"
#include "common/definition_language.h"
#include "common/render_lock.h"
#include "screen/chara_mode.h"

namespace tsumugi {

bool LoadBlinkTable(int32_t entry, int32_t slot) {
  if (slot < 0 || slot >= kCharaModeSlots) return false;
  ScreenDefinition definition;
  if (!OpenScreenDefinition(entry, definition)) return false;
  RenderLockGuard lock(RenderLock);
  BlinkStateRecord& blink = BlinkState[slot];
  blink.tableEntry = entry;
  std::memset(blink.intervals, 0, sizeof blink.intervals);
  ReadDefinitionQuotedList(definition.bytes(), definition.position, blink.intervals);
  CloseScreenDefinition(definition);
  return true;
}

}  // namespace tsumugi
