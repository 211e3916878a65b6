// Opening the confirmation box: what it asks, the value it acts on and the
// mode it returns to are kept in ConfirmBoxState, and the game enters
// ModeConfirm, where the frame update and the script stand still.
#pragma once

#include <cstdint>

namespace tsumugi {

// Ignored (false) during a full-screen movie. The frozen picture with the
// box, its sound and its hover come with the box's screen; until then the
// box is only its state and its mode.
bool OpenConfirmBox(int32_t kind, int32_t value);

}  // namespace tsumugi
