#include "shell/pointer_input.h"

#include "platform/platform.h"
#include "shell/presenter.h"

namespace tsumugi {

MousePositionRecord MousePosition{};

// The hover tests of the screens join here with the pointer input.
bool PollMouseHover() {
  int x = 0;
  int y = 0;
  Os().GetCursorPos(x, y);
  MousePosition = {x, y};
  return true;
}

// The clicks of the modes join here with the pointer input; until then a
// click changes nothing.
bool HandleLeftClick(int, int) { return true; }

}  // namespace tsumugi

namespace tsumugi {

bool AdvanceByClick() {
  const int x = PresenterState.scaled ? static_cast<int>(PresenterState.xOffset) : 0;
  return HandleLeftClick(x, 0);
}

}  // namespace tsumugi
