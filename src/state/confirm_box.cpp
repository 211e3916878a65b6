/*
 * Holds the single confirmation box record, zeroed so that kind starts at none.
 */
#include "state/confirm_box.h"

namespace tsumugi {

ConfirmBoxStateRecord ConfirmBoxState{};

}  // namespace tsumugi
