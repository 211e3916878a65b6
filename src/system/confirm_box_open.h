// Opening the confirmation box: the current screen is frozen with the box
// and its question pasted in, and what it asks, the value it acts on and the
// mode it returns to are kept in ConfirmBoxState; the game enters
// ModeConfirm, where the frame update and the script stand still.
#pragma once

#include <cstdint>

namespace tsumugi {

// Ignored (false) during a full-screen movie.
bool OpenConfirmBox(int32_t kind, int32_t value);

}  // namespace tsumugi
