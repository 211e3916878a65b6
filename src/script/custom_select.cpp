#include "script/custom_select.h"

#include <cstring>
#include <span>

#include "screen/picture_archives.h"
#include "script/commands_choice_internal.h"
#include "script/strings.h"

namespace tsumugi {

CustomSelectStateRecord CustomSelectState;
PictureBuffer CustomSelectSheet;
PictureBuffer CustomSelectSheetMask;

namespace {

constexpr int kSheetWidth = 800;
constexpr int kSheetHeight = 600;
constexpr size_t kSheetBytes = static_cast<size_t>(kSheetWidth) * kSheetHeight * 3;

bool IsOption(int32_t option) { return option >= 0 && option < kCustomSelectRows; }

}  // namespace

bool LoadCustomSelectDefinition(int32_t /*entry*/, int32_t sheet) {
  std::memset(&CustomSelectState, 0, sizeof CustomSelectState);
  if (CustomSelectSheet.size() < kSheetBytes) {
    CustomSelectSheet.assign(kSheetBytes, 0);
    CustomSelectSheetMask.assign(kSheetBytes, 0);
  }
  LoadSpritePicture(sheet, CustomSelectSheet, CustomSelectSheetMask, kSheetWidth, kSheetHeight);
  return true;
}

bool SetCustomSelectText(std::string_view text, int32_t option) {
  if (!IsOption(option)) return true;
  CopyString100(std::span<char, kCustomSelectTextBytes>(CustomSelectState.texts[option]), text);
  return true;
}

bool ApplyCustomSelectReadState(int32_t table, int32_t index, int32_t option) {
  if (!IsOption(option)) return true;
  const uint8_t mark = choice::MarkTableEntry(table, index);
  LayoutRecord& normal = CustomSelectState.normalWindows[option];
  if (mark == 0 || normal.enabled == 0) return true;
  const LayoutRecord& read = CustomSelectState.readWindows[option];
  normal.x = read.x;
  normal.y = read.y;
  normal.width = read.width;
  normal.height = read.height;
  normal.srcX = read.srcX;
  normal.srcY = read.srcY;
  return true;
}

}  // namespace tsumugi
