// Movies played into the movie texture.
#pragma once

namespace tsumugi {

// Stops and releases the movie and clears the movie texture.
bool StopTextureMovie();
// True when the next waiting movie event says the movie has ended (one
// event is taken per call).
bool PollTextureMovieEnd();

}  // namespace tsumugi
