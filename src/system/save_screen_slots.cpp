// The slots of a save or load page: a slot's kind and label come from its
// save file (the scene title, or dashes where the file does not exist), and
// its date goes into SaveSlotDateTable for the preview.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "common/masks.h"
#include "common/render_lock.h"
#include "platform/files.h"
#include "screen/text_render.h"
#include "system/save_files.h"
#include "system/save_image.h"
#include "system/save_screen_internal.h"

namespace tsumugi {
namespace save_screen {
namespace {

constexpr int32_t kNarrowSlotWidth = 288;
constexpr int32_t kWideSlotWidth = 435;
constexpr int32_t kSlotHeight = 20;
constexpr int32_t kSlotSrcX = 400;
// 18 full-width dashes: no save in the slot.
constexpr char kEmptySlotLabel[] =
    "\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c"
    "\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c\x81\x7c";

struct SlotListing {
  bool exists = false;
  char label[kSaveTitleBytes + 1] = {};
};

SlotListing ReadListing(int32_t fileNumber) {
  SlotListing out;
  GameFile file(SlotSavePath(fileNumber), "rb");
  out.exists = static_cast<bool>(file);
  if (!out.exists) {
    std::memcpy(out.label, kEmptySlotLabel, sizeof kEmptySlotLabel - 1);
    return out;
  }
  if (std::fseek(file.get(), static_cast<long>(kSlotTimestampAt), SEEK_SET) == 0)
    ReadSlotTimestamp(file.get(), fileNumber);
  uint8_t title[kSaveTitleBytes];
  if (file.ReadAt(kSlotTrailerAt, title, sizeof title))
    for (size_t i = 0; i < sizeof title; ++i)
      out.label[i] = static_cast<char>(title[i] ^ kSaveStateMask);
  return out;
}

// The slot's band of the label sheet cleared, the label drawn there.
void DrawLabel(int record, char* label, size_t size) {
  std::vector<uint8_t>& sheet = Screen.sheets.labels;
  const size_t rowBytes = static_cast<size_t>(kSheetWidth) * 3;
  const size_t bandBytes = static_cast<size_t>(LabelBandRows()) * rowBytes;
  const size_t start = static_cast<size_t>(record - 1) * bandBytes;
  if (start >= sheet.size()) return;
  const std::span<uint8_t> band =
      std::span<uint8_t>(sheet).subspan(start, std::min(bandBytes, sheet.size() - start));
  std::fill(band.begin(), band.end(), uint8_t{0});
  RenderTextToSheet(std::span<char>(label, size), band, 0);
}

void ShowListing(int record) {
  ScreenButton& r = Screen.records[record];
  SlotListing listing = ReadListing(r.link);
  r.kind = listing.exists ? SaveKindUsedSlot : SaveKindEmptySlot;
  DrawLabel(record, listing.label, sizeof listing.label);
}

}  // namespace

void PlaceSlot(int record, int32_t x, int32_t y, int32_t file) {
  RenderLockGuard lock(RenderLock);
  ScreenButton& r = Screen.records[record];
  PlaceRect(r, x, y, Narrow() ? kNarrowSlotWidth : kWideSlotWidth, kSlotHeight);
  r.srcX = kSlotSrcX;
  r.srcY = 0;
  r.link = file;
  ShowListing(record);
}

void RefreshSlot(int record) {
  if (!IsSlot(record)) return;
  RenderLockGuard lock(RenderLock);
  ShowListing(record);
}

}  // namespace save_screen

void RefreshSaveScreenSlot(int32_t record) { save_screen::RefreshSlot(record); }

}  // namespace tsumugi
