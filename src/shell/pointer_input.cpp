#include "shell/pointer_input.h"

#include "common/game_state.h"
#include "platform/platform.h"
#include "shell/pointer_text_click.h"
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

// The clicks of the other modes join here with the pointer input; until
// then only the text modes answer a click.
bool HandleLeftClick(int x, int y) {
  if (!WindowToGameCoords(x, y)) return true;  // on the bars of the scaled picture
  switch (GameMode) {
    case ModeText:
    case ModeTextFree:
    case ModeTextPlain:
      TextModeClick(x, y);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace tsumugi

namespace tsumugi {

bool AdvanceByClick() {
  const int x = PresenterState.scaled ? static_cast<int>(PresenterState.xOffset) : 0;
  return HandleLeftClick(x, 0);
}

}  // namespace tsumugi
