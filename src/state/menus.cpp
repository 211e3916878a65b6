/*
 * Zeroed storage for the menu tables; roll animations have no array here, since MenuRollAnime(0)
 * is WindowLayoutTable record 16.
 */
#include "state/menus.h"

namespace tsumugi {

MenuSlotRecord MenuSlot[kMenuTableSize];
MenuObjectRecord MenuObject[kMenuTableSize];
MenuObjectRecord MenuObjectSlide[kMenuTableSize];
MenuLinkRecord MenuLink[kMenuLinkRecords];
TitleAnimeRecord TitleAnime[kTitleAnimeRecords];
ScriptButtonEntry ScriptButtonTable[kScriptButtonEntries];

}  // namespace tsumugi
