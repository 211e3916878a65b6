/*
 * Fills the record from which the custom choice screen is drawn. LoadCustomSelectDefinition has to
 * run first, since it zeroes the whole record, texts included; it then reads the definition
 * command by command, and Apply sorts each by its keyword into the window, mouse area or text
 * position tables. SetCustomSelectText and ApplyCustomSelectReadState afterwards adjust single
 * options. An option number outside the tables is ignored.
 */
#include "script/custom_select.h"

#include <cstring>
#include <span>
#include <string_view>

#include "common/definition_archive.h"
#include "common/definition_language.h"
#include "common/render_lock.h"
#include "screen/picture_archives.h"
#include "script/commands_choice_internal.h"
#include "script/strings.h"

namespace tsumugi {

CustomSelectStateRecord CustomSelectState;
PictureBuffer CustomSelectSheet;
PictureBuffer CustomSelectSheetMask;
PictureBuffer CustomSelectTextColour;

namespace {

constexpr int kSheetWidth = 800;
constexpr int kSheetHeight = 600;
constexpr size_t kSheetBytes = static_cast<size_t>(kSheetWidth) * kSheetHeight * 3;

bool IsOption(int32_t option) { return option >= 0 && option < kCustomSelectRows; }

// The windows' keywords share one argument layout: option, x, y, width,
// height, srcX, srcY.
void SetWindow(LayoutRecord (&table)[kCustomSelectRows], const int32_t* a, int32_t lastWord) {
  if (!IsOption(a[0])) return;
  LayoutRecord& w = table[a[0]];
  w.x = a[1];
  w.y = a[2];
  w.width = a[3];
  w.height = a[4];
  w.srcX = a[5];
  w.srcY = a[6];
  w.enabled = 1;
  w.w11 = lastWord;
}

// The option comes last here, in a[4], while the other keywords give it first. The area takes the
// first slot whose used is 0, which relies on the load having cleared the table.
void AddMouseArea(const int32_t* a) {
  if (!IsOption(a[4])) return;
  for (CustomSelectMouseArea& area : CustomSelectState.mouseAreas[a[4]]) {
    if (area.used != 0) continue;
    area = {1, a[0], a[1], a[2], a[3]};
    return;
  }
  // A seventeenth area of the option is dropped.
}

void SetFont(const int32_t* a) {
  if (!IsOption(a[0])) return;
  CustomSelectState.textPositions[a[0]].x = a[1];
  CustomSelectState.textPositions[a[0]].y = a[2];
}

void Apply(const DefinitionCommand& command) {
  const std::string_view name = command.Name();
  const int32_t* a = command.args;
  if (name == "SetSelectWindow") SetWindow(CustomSelectState.normalWindows, a, 0);
  else if (name == "SetRollWindow") SetWindow(CustomSelectState.rollWindows, a, 1);
  else if (name == "SetReadedWindow") SetWindow(CustomSelectState.readWindows, a, 0);
  else if (name == "SetMouseArea") AddMouseArea(a);
  else if (name == "SetSelectFont") SetFont(a);
}

}  // namespace

bool LoadCustomSelectDefinition(int32_t entry, int32_t sheet) {
  {
    // This lock covers only the clearing and ends with the block, so the picture is decoded and
    // the archive opened without holding it here.
    RenderLockGuard lock(RenderLock);
    std::memset(&CustomSelectState, 0, sizeof CustomSelectState);
    // True on the first load only; later loads reuse the buffers. The zeros in the text colour
    // buffer are the black of the option texts.
    if (CustomSelectSheet.size() < kSheetBytes) {
      CustomSelectSheet.assign(kSheetBytes, 0);
      CustomSelectSheetMask.assign(kSheetBytes, 0);
      CustomSelectTextColour.assign(static_cast<size_t>(kCustomSelectColourPixels) * 3, 0);
    }
  }
  LoadSpritePicture(sheet, CustomSelectSheet, CustomSelectSheetMask, kSheetWidth, kSheetHeight);
  ScreenDefinition definition;
  // On failure the tables are already cleared, so no option window is enabled.
  if (!OpenScreenDefinition(entry, definition)) return false;
  DefinitionCommand command;
  RenderLockGuard lock(RenderLock);
  // Stops at the first step that is not a command; Apply passes over keywords it does not know.
  while (NextDefinitionCommand(definition, kCustomSelectSlots, command) == DefinitionStep::Command)
    Apply(command);
  CloseScreenDefinition(definition);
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
  // Only the rectangle and source are copied; enabled and w11 stay those of the normal window.
  normal.x = read.x;
  normal.y = read.y;
  normal.width = read.width;
  normal.height = read.height;
  normal.srcX = read.srcX;
  normal.srcY = read.srcY;
  return true;
}

}  // namespace tsumugi
