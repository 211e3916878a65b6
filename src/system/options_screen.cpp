#include "system/options_screen.h"

namespace tsumugi {

// Neither the colour sample nor a coloured window picture exists before the
// options screen and the window pictures are built: nothing to repaint.
bool ApplyWindowColor() { return true; }

}  // namespace tsumugi
