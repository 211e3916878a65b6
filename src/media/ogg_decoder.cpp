#include "media/ogg_decoder.h"

namespace tsumugi {

// No music decoder is ever opened yet, so there is no instance to clear.
bool CloseBgmDecoder() { return true; }

}  // namespace tsumugi
