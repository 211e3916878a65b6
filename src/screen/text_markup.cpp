/*
 * Storage for the cell indices that the text rasteriser records.
 */
#include "screen/text_markup.h"

namespace tsumugi {

int32_t TextWaitPoints[kTextWaitPoints];
int32_t TextLineStarts[kTextLineStarts];

}  // namespace tsumugi
