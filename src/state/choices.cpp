/*
 * Storage for the choice state; the zeroed timer has phase 0, off.
 */
#include "state/choices.h"

namespace tsumugi {

ChoiceTimerRecord ChoiceTimer;
int32_t ChoiceKeyIndex = -1;

}  // namespace tsumugi
