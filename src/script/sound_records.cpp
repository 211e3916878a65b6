/*
 * Holds the random sound effect state, zeroed and so inactive at start.
 */
#include "script/sound_records.h"

namespace tsumugi {

RandomSeStateRecord RandomSeState{};

}  // namespace tsumugi
