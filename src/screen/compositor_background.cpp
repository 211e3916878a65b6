// Step 1 of the scene: the background, a JPEG-movie frame or the slide.
#include <algorithm>
#include <string_view>

#include "common/random.h"
#include "media/jpeg_movie.h"
#include "media/sound_lines.h"
#include "screen/compositor.h"
#include "screen/compositor_batch.h"
#include "screen/compositor_draw.h"
#include "screen/slide_rule.h"
#include "state/layers.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

constexpr int32_t kJpegMovieStates = 0x7800;

// The temp movie has waited long enough (or played to its end): the script
// goes on and the background holds the last frame.
void EndTempMovieWait(LayerRecord& background) {
  TempMovieState.active = 0;
  ScriptRunning = 1;
  background.state = LayerStateShown;
}

int32_t CandidateMovie(int slot) {
  const int at = kJpegBackgroundCandidatesAt + 2 * slot;
  return JpegBackgroundState[at] * 256 + JpegBackgroundState[at + 1];
}

// After the plays of one pick, another candidate than the current one.
void PickRandomMovie(LayerRecord& background) {
  // The table has ten slots; a count beyond them (from a damaged save)
  // picks among those there are.
  const int count = std::min(MovieLoopState.count, kJpegBackgroundCandidateSlots);
  if (count <= 0) {
    // Nothing to pick from: the random movie ends on the frame it shows.
    background.state = LayerStateShown;
    return;
  }
  int k = Random15() % count;
  if (k == background.imageId) k = (k + 1) % count;
  background.imageId = k;
  const char* name =
      reinterpret_cast<const char*>(JpegBackgroundState + kJpegBackgroundNameAt);
  OpenJpegMovie(CandidateMovie(k),
                std::string_view(name, std::find(name, name + kJpegBackgroundNameBytes, '\0')));
}

void ComposeJpegMovieFrame(LayerRecord& background) {
  const int32_t state = background.state;
  const int32_t next = DecodeJpegFrame(FrameBuffer, background.speed);
  background.speed = next;
  const bool wrapped = next == 0;
  if (wrapped) {
    if (state & LayerStateMovieLoop) {
      CountTempMovieLoop();
    } else if (state & LayerStateMovieWait) {
      TempMovieState.waitCounter += 1;
      if (TempMovieState.waitCounter == TempMovieState.waitLength) EndTempMovieWait(background);
    } else if (state & LayerStateMovieToEnd) {
      EndTempMovieWait(background);
    }
  }
  if ((state & LayerStateRandomMovie) && wrapped) {
    MovieLoopState.counter += 1;
    if (MovieLoopState.counter == MovieLoopState.limit) {
      MovieLoopState.counter = 0;
      PickRandomMovie(background);
    }
  }
  BlendWholeScreen(BackgroundPicture, FrameBuffer, nullptr, 255);
}

}  // namespace

void ComposeBackground() {
  LayerRecord& background = LayerTable[LayerBackground];
  if (background.state & kJpegMovieStates) {
    FrameBlendPause pause;
    ComposeJpegMovieFrame(background);
  } else if (background.state & LayerStateSlide) {
    FrameBlendPause pause;
    StepSlideTransition(FrameBuffer);
  } else {
    // State 0 blends at alpha 0, which leaves the previous frame underneath
    // everything: the same without the pass over the screen.
    if (background.state != 0)
      BlendWholeScreen(FrameBuffer, BackgroundPicture, nullptr, background.alpha);
  }
}

}  // namespace tsumugi
