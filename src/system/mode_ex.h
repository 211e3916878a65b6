// The mode-extra screens (GameMode 61 with input, 62 without).
#pragma once

#include <cstdint>

namespace tsumugi {

// Reads mode-extra definition `entry`. False, with the missing archive
// reported, when the definition archive cannot be opened.
bool LoadModeExDefinition(int32_t entry);

}  // namespace tsumugi
