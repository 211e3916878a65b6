// Which compose routine writes the FrameBuffer in each GameMode. Every
// routine runs on the render thread under RenderLock.
#pragma once

#include <cstdint>

namespace tsumugi {

// The screens that compose a frame, one per row of the mode table.
enum class ComposeKind {
  Scene,          // modes below 50
  OptionsScreen,  // 50
  SaveScreen,     // 51, 52, 57, 69 and above 70
  None,           // 53: the presenter shows the movie texture
  Chart,          // 54, 55, 56, 58, 59
  FullLog,        // 60
  ModeEx,         // 61, 62
  CustomSelect,   // 63
  CustomMenu,     // 64
  RChart,         // 65-68
  ConfirmBox,     // 70
};

using ComposeRoutine = void (*)();

ComposeKind ComposeKindOf(int32_t mode);
// The routine of a kind; nullptr where nothing is composed (the full-screen
// movie) or the screen's routine does not exist yet. Without a routine the
// FrameBuffer keeps the previous frame.
ComposeRoutine ComposeRoutineOf(ComposeKind kind);
// Composes the frame of the current GameMode.
void RenderDispatch();

// Tests: a routine run in place of the table's in every mode (nullptr: the
// table again).
void SetComposeOverrideForTest(ComposeRoutine routine);

}  // namespace tsumugi
