// The screen buffers with what start-up and shutdown make and end around
// them: the render thread, which composes from them, and the confirmation
// box's art.
#include "screen/buffers.h"
#include "shell/render_thread.h"
#include "shell/screen_buffers.h"
#include "state/pictures.h"
#include "system/confirm_box_art.h"

namespace tsumugi {

bool CreateScreenBuffers() {
  AllocateScreenBuffers();
  StartRenderThread();
  // The art's picture is made with the screen buffers.
  LoadConfirmBoxArt();
  return true;
}

bool DestroyScreenBuffers() {
  // The render thread goes first so that nothing composes from a buffer
  // being freed.
  StopRenderThread();
  FreeScreenBuffers();
  FreeConfirmBoxArt();
  std::vector<uint8_t>().swap(ConfirmBoxArt);
  return true;
}

}  // namespace tsumugi
