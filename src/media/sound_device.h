// The sound device and its channels.
#pragma once

namespace tsumugi {

// Opens the sound device; false ends start-up.
bool InitAudio();
void ShutdownAudio();

}  // namespace tsumugi
