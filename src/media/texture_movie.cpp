#include "media/texture_movie.h"

namespace tsumugi {

// No movie can be opened yet: there is nothing to stop and no event waits.
bool StopTextureMovie() { return true; }
bool PollTextureMovieEnd() { return false; }

}  // namespace tsumugi
