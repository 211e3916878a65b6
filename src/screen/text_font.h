// The text font of the message rasteriser.
#pragma once

namespace tsumugi {

bool InitTextFont();
void FreeTextFont();

}  // namespace tsumugi
