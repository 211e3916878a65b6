#include "state/menus.h"

namespace tsumugi {

MenuSlotRecord MenuSlot[kMenuTableSize];
MenuObjectRecord MenuObject[kMenuTableSize];
MenuObjectRecord MenuObjectSlide[kMenuTableSize];
ScriptButtonEntry ScriptButtonTable[kScriptButtonEntries];

}  // namespace tsumugi
