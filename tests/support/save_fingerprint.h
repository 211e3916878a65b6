// The bytes of every record a load may change, to tell that a refused save
// changed nothing (the save tests and the save-file fuzzer).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "screen/chara_mode.h"
#include "state/animations.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/sound.h"
#include "state/variables.h"
#include "state/window_layout.h"

namespace tsumugi::test {

// Appends raw bytes in a fixed order, without names or separators. Two results are therefore
// comparable only within the same build, and equality says that the listed bytes match, not which
// record differs.
inline std::vector<uint8_t> SaveFingerprint() {
  std::vector<uint8_t> out;
  auto add = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  add(LayerTable, sizeof LayerTable);
  add(AuxLayerTable, sizeof AuxLayerTable);
  add(GameFlags, sizeof GameFlags);
  add(GameCounters, sizeof GameCounters);
  add(ScriptButtonTable, sizeof ScriptButtonTable);
  add(AnimeSlot, sizeof AnimeSlot);
  add(MenuSlot, sizeof MenuSlot);
  add(MenuObject, sizeof MenuObject);
  add(&MessageHistory, sizeof MessageHistory);
  add(WindowLayoutTable, sizeof WindowLayoutTable);
  add(JpegBackgroundState, sizeof JpegBackgroundState);
  add(&RandomSeState, sizeof RandomSeState);
  add(BlinkState, sizeof BlinkState);
  // Members are added singly here, so the rest of these two records can change without affecting
  // the result.
  add(&FontPosition.set, sizeof FontPosition.set);
  add(&FontPosition.x, sizeof FontPosition.x);
  add(&FontPosition.y, sizeof FontPosition.y);
  add(&TempMovieState, sizeof TempMovieState);
  add(&MovieLoopState.count, sizeof MovieLoopState.count);
  add(&MovieLoopState.limit, sizeof MovieLoopState.limit);
  // Only the first 16 bytes of each animation record count; a change beyond them goes unnoticed.
  for (const LayerAnimationRecord& a : LayerAnimation) add(&a, 16);
  add(ScriptTitle, sizeof ScriptTitle);
  for (const int32_t* v : {&CurrentScriptNumber, &CommandCounter, &MessageIndex, &SavedGameMode,
                           &GameMode, &CurrentBgmTrack, &ClickWaitCount, &HistoryPosition})
    add(v, sizeof *v);
  add(&ScriptPointer, sizeof ScriptPointer);
  add(&StoryArchiveSelected, sizeof StoryArchiveSelected);
  add(&ScriptRunning, sizeof ScriptRunning);
  // A decoded picture differs from the start of its buffer (its bottom rows).
  constexpr size_t kPictureHead = 64 * 1024;
  for (const PictureBuffer* p : {&BackgroundPicture, &PartsSheet, &LayerPictureA, &LayerPictureB,
                                 &FreePartsPicture, &ObjectPartPicture}) {
    // The smaller of the two lengths keeps the read inside a short or empty buffer.
    add(p->data(), std::min(p->size(), kPictureHead));
    // The size covers what the head cannot show: buffers of 70000 and 80000 bytes with the same
    // first 65536 bytes still give different fingerprints.
    const size_t size = p->size();
    add(&size, sizeof size);
  }
  return out;
}

}  // namespace tsumugi::test
