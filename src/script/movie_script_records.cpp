/*
 * Defines the shared movie loop record, value-initialised at program start.
 */
#include "script/movie_script_records.h"

namespace tsumugi {

MovieLoopStateRecord MovieLoopState{};

}  // namespace tsumugi
