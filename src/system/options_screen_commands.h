// The commands of the options screen's definition.
#pragma once

#include <cstdint>
#include <string_view>

namespace tsumugi {

// Runs one command of the page with its argument slots; a name that is no
// command of the page does nothing.
void RunOptionsCommand(std::string_view name, const int32_t* a);

}  // namespace tsumugi
