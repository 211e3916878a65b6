// The object part of SetObjParts: its own picture and mask, width x height
// of LayerObjectPart (bottom-up), drawn at one of four depths of the scene.
#pragma once

#include <cstdint>
#include <vector>

namespace tsumugi {

extern std::vector<uint8_t> ObjectPartPicture;
extern std::vector<uint8_t> ObjectPartMask;

}  // namespace tsumugi
