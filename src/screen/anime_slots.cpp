#include "screen/anime_slots.h"

namespace tsumugi {

// No slot can be set up yet, so none runs.
bool StepAnimeSlots() { return true; }

}  // namespace tsumugi
