#include "screen/text_font.h"

namespace tsumugi {

// No glyph source yet: nothing is rasterised, so there is no font to make.
bool InitTextFont() { return true; }
void FreeTextFont() {}

}  // namespace tsumugi
