// The box's pictures: the frozen screen it is pasted on, and the frame the
// render thread composes from it.
#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "state/layers.h"
#include "state/screen_layout.h"
#include "system/confirm_box.h"
#include "system/confirm_box_art.h"
#include "system/confirm_box_internal.h"

namespace tsumugi {
namespace confirm {

// `dst` and `src` should be different pictures, because memcpy does not allow overlapping rows.
void CopyScreenRect(PictureBuffer& dst, int dstX, int dstY, const PictureBuffer& src, int srcX,
                    int srcY, int w, int h) {
  const int width = ScreenWidth;
  const int height = ScreenHeight;
  if (width <= 0 || height <= 0) return;
  const size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  // Three bytes per pixel are needed for the whole screen; a shorter buffer on either side skips
  // the copy entirely.
  if (dst.size() < need || src.size() < need) return;
  // Clip against both pictures, moving both corners together.
  const int left = std::max({0, -dstX, -srcX});
  // left, top, right and bottom are offsets inside the rectangle. With dstX -5, srcX 0 and w 128,
  // left is 5 and right 128, so 123 pixels go from source column 5 to column 0.
  const int top = std::max({0, -dstY, -srcY});
  const int right = std::min({w, width - dstX, width - srcX});
  const int bottom = std::min({h, height - dstY, height - srcY});
  if (left >= right || top >= bottom) return;
  const size_t rowBytes = static_cast<size_t>(right - left) * 3;
  for (int row = top; row < bottom; ++row) {
    std::memcpy(dst.data() + PixelOffset(dstX + left, dstY + row, width, height),
                src.data() + PixelOffset(srcX + left, srcY + row, width, height), rowBytes);
  }
}

// Takes no lock itself: OpenConfirmBox calls it with RenderLock held.
void FreezeScreenWithBox(int32_t kind) {
  const size_t bytes = ScreenPictureBytes();
  if (ConfirmBoxBackup.size() < bytes || FrameBuffer.size() < bytes) return;
  std::memcpy(ConfirmBoxBackup.data(), FrameBuffer.data(), bytes);
  // The frame goes first, because the question's rows 268-299 lie inside its rows 252-347. Kind 3
  // takes its question from art row 88 + 32 x 3 = 184.
  CopyScreenRect(ConfirmBoxBackup, 0, kConfirmFrameScreenY, ConfirmBoxArt, 0, 0, ScreenWidth,
                 kConfirmFrameRows);
  CopyScreenRect(ConfirmBoxBackup, kConfirmQuestionX, kConfirmQuestionY, ConfirmBoxArt, 0,
                 ConfirmQuestionArtRow(kind), kConfirmQuestionWidth, kConfirmQuestionHeight);
}

}  // namespace confirm

void DrawConfirmBox() {
  RenderLockGuard lock(RenderLock);
  const size_t bytes = ScreenPictureBytes();
  if (ConfirmBoxBackup.size() < bytes || FrameBuffer.size() < bytes) return;
  // Restoring the whole frozen frame also wipes the highlight of the previous frame.
  std::memcpy(FrameBuffer.data(), ConfirmBoxBackup.data(), bytes);
  const LayerRecord& highlight = LayerTable[LayerClickIcon];
  if (highlight.state == 0) return;
  // Both edges of a button count, so the highlight spans h + 1 rows.
  confirm::CopyScreenRect(FrameBuffer, highlight.x, highlight.y, ConfirmBoxArt, highlight.srcX,
                          highlight.srcY, highlight.width, highlight.height + 1);
}

}  // namespace tsumugi
