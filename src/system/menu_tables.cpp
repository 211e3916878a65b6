/*
 * Storage for the menus' items, objects and sliding copies, kMenuTableSize records each.
 */
#include "system/menu_tables.h"

namespace tsumugi {

MenuSlotRecord MenuSlot[kMenuTableSize];
MenuObjectRecord MenuObject[kMenuTableSize];
MenuObjectRecord MenuObjectSlide[kMenuTableSize];

}  // namespace tsumugi
