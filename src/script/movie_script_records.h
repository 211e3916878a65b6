// The select-play state of the movie scripts, which the random movie
// background also uses for its plays and candidates.
#pragma once

#include <cstdint>

#include "script/script_position.h"

namespace tsumugi {

struct MovieLoopStateRecord {
  ScriptPosition position;
  int32_t limit;    // random movie: plays per pick
  int32_t counter;  // random movie: plays so far
  int32_t count;    // random movie: number of candidates
  uint8_t active;
};
extern MovieLoopStateRecord MovieLoopState;

}  // namespace tsumugi
