// The load-list items: one row per save file, its label (the scene title
// of the save, or dashes for a file that does not exist) drawn into the
// TransitionMask, which the list menu reads as a text sheet of 880-pixel
// rows, one band per row.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "common/masks.h"
#include "common/render_lock.h"
#include "platform/files.h"
#include "screen/text_render.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "system/menu_script_internal.h"
#include "system/save_files.h"
#include "system/save_image.h"

namespace tsumugi::menu_script {
namespace {

// The rows of a list menu that name save files.
constexpr int32_t kListRows = 14;
// Where a block's item reads its label: the first 30 bytes of the title in
// the state block.
constexpr size_t kBlockTitleAt = 205;
constexpr int32_t kNarrowItemWidth = 288;
constexpr int32_t kWideItemWidth = 435;
constexpr int32_t kBlockItemWidth = 240;
constexpr int32_t kItemHeight = 20;
constexpr int32_t kItemHoverSrcX = 400;
// 18 full-width dashes.
constexpr char kNoFileLabel[] =
    "\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c"
    "\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c";

bool Narrow() { return ScreenWidth == 640; }

// The label of an existing save: `size` bytes at `at`, restored.
void ReadTitle(GameFile& file, uint64_t at, size_t size, char* label) {
  std::memset(label, 0, size + 1);
  uint8_t bytes[kSaveTitleBytes];
  if (!file.ReadAt(at, bytes, size)) return;
  for (size_t i = 0; i < size; ++i) label[i] = static_cast<char>(bytes[i] ^ kSaveStateMask);
}

// Clears the row's band of the label sheet and draws the label there.
void DrawLabel(int32_t row, char* label, size_t size) {
  const size_t bandRows = Narrow() ? 24 : 32;
  const size_t start = static_cast<size_t>(row) * bandRows * kTextSheetRowBytes;
  RenderLockGuard lock(RenderLock);
  if (start >= TransitionMask.size()) return;
  const std::span<uint8_t> band = std::span<uint8_t>(TransitionMask).subspan(start);
  std::memset(band.data(), 0, std::min(band.size(), bandRows * kTextSheetRowBytes));
  RenderTextToSheet(std::span<char>(label, size), band, 0);
}

}  // namespace

void SetLoadMenu(const Args& a, Context& c) {
  const int32_t fileNumber = a[2];
  const int32_t row = a[3];
  if (!InTable(row, kListRows)) return;
  char label[kSaveTitleBytes + 1] = {};
  bool exists = false;
  {
    GameFile file(SlotSavePath(fileNumber), "rb");
    exists = static_cast<bool>(file);
    if (exists && c.inBlock) {
      ReadTitle(file, kBlockTitleAt, kSaveTitlePrefixBytes, label);
    } else if (exists) {
      if (std::fseek(file.get(), static_cast<long>(kSlotTimestampAt), SEEK_SET) == 0)
        ReadSlotTimestamp(file.get(), fileNumber);
      ReadTitle(file, kSlotTrailerAt, kSaveTitleBytes, label);
    } else {
      std::memcpy(label, kNoFileLabel, sizeof kNoFileLabel - 1);
    }
  }
  MenuSlotRecord& s = MenuSlot[row];
  s.extra = exists ? 1 : 0;
  DrawLabel(row, label, sizeof label);
  s.x = a[0];
  s.y = a[1];
  s.w = c.inBlock ? kBlockItemWidth : (Narrow() ? kNarrowItemWidth : kWideItemWidth);
  s.h = kItemHeight;
  s.hoverSrcX = kItemHoverSrcX;
  s.hoverSrcY = 0;
  s.target = fileNumber;
  s.kind = MenuSlotJump;
}

}  // namespace tsumugi::menu_script
