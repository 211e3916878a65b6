/*
 * Holds the object part's picture and mask buffers, both empty at start.
 */
#include "script/object_parts.h"

namespace tsumugi {

std::vector<uint8_t> ObjectPartPicture;
std::vector<uint8_t> ObjectPartMask;

}  // namespace tsumugi
