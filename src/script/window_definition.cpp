// LoadWindowDefinition: a message-window layout read from an entry of the
// definition archive, one keyword per piece of the window.
#include <cstring>
#include <string_view>

#include "common/definition_archive.h"
#include "common/definition_language.h"
#include "common/render_lock.h"
#include "screen/buffers.h"
#include "screen/layer_table.h"
#include "script/commands_message_internal.h"
#include "script/window_layout.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/screen_layout.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

constexpr int kLoaderClearedRecords = 16;
// The window picture is made for the larger screen whatever the size.
constexpr size_t kWindowPictureBytes = 800 * 600 * 3 + 3;
constexpr int kQuickSaveNotice = 25;  // LayerWindowButtons: the notice's place
constexpr int32_t kIconFrameCount = 4;

using Args = int32_t[kMaxDefinitionSlots];

// The definitions write the source rows of the window and its buttons one
// higher than the row they name; wrapping keeps a huge number defined.
int32_t RowAbove(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) - 1u); }

void SetRect(LayoutRecord& r, const Args& a) {
  r.x = a[0];
  r.y = a[1];
  r.width = a[2];
  r.height = a[3];
  r.srcX = a[4];
  r.srcY = a[5];
}

// The window, the sub window and the SetWindowMenu_ buttons.
void SetButton(int index, const Args& a, int32_t enabled) {
  LayoutRecord& r = WindowLayoutTable[index];
  SetRect(r, a);
  r.srcY = RowAbove(a[5]);
  r.hoverSrcX = a[6];
  r.hoverSrcY = RowAbove(a[7]);
  r.enabled = enabled;
}

void SetIcon(const Args& a) {
  LayoutRecord& r = WindowLayoutTable[LayoutIcon];
  SetRect(r, a);
  r.hoverSrcX = a[6];  // ticks per frame
  r.hoverSrcY = 0;     // tick counter
  r.w9 = 0;            // frame index
  r.w11 = kIconFrameCount;
  r.enabled = 1;
}

void SetQuickSaveMessage(const Args& a) {
  LayerRecord& notice = LayerTable[kQuickSaveNotice];
  notice.x = a[0];
  notice.y = a[1];
  notice.width = a[2];
  notice.height = a[3];
  notice.srcX = a[4];
  notice.srcY = a[5];
}

void SetFontPlace(const Args& a) { message::SetFontPosition(a[0], a[1]); }

void SetNamePlace(const Args& a) {
  LayerTable[LayerNameWindow].x = a[0];
  LayerTable[LayerNameWindow].y = a[1];
  LayoutRecord& place = WindowLayoutTable[LayoutNamePosition];
  place.x = a[0];
  place.y = a[1];
  place.enabled = 1;
}

// A picture piece drawn from the PartsSheet: the rectangle and enabled.
void SetPiece(int index, const Args& a) {
  SetRect(WindowLayoutTable[index], a);
  WindowLayoutTable[index].enabled = 1;
}

void SetWindowPart(const Args& a) {
  // Only parts 0-7 have records; any other number writes nothing.
  if (a[6] < 0 || a[6] >= kWindowPartsRecords) return;
  SetPiece(LayoutWindowParts + a[6], a);
}

void CreateSideMenu(const Args& a) {
  LayoutRecord& r = WindowLayoutTable[LayoutSideMenu];
  SetRect(r, a);
  r.w10 = 0;  // closed until the pointer opens it
  r.w11 = a[6];
  r.enabled = 1;
}

void SetSideMenuLock(const Args& a) {
  LayoutRecord& r = WindowLayoutTable[LayoutSideMenuLock];
  SetRect(r, a);
  r.hoverSrcX = a[6];
  r.hoverSrcY = a[7];
  r.w11 = 0;
  r.enabled = 1;
}

void JoinSideMenu(int index) {
  SideMenuFlags[index] = 1;
  WindowLayoutTable[index].enabled = 0;
}

struct ButtonKeyword {
  std::string_view name;
  int index;
};

constexpr ButtonKeyword kButtonKeywords[] = {
    {"SAVE", LayoutSave},     {"LOAD", LayoutLoad},   {"QSAVE", LayoutQuickSave},
    {"QLOAD", LayoutQuickLoad}, {"OPTION", LayoutOption}, {"ERASE", LayoutErase},
    {"EXIT", LayoutExit},     {"VOICE", LayoutVoice}, {"AUTO", LayoutAuto},
    {"SKIP", LayoutSkip},     {"LOG", LayoutLog},
};

// The button named by `suffix` (SAVE ... LOG), or -1.
int ButtonNamed(std::string_view suffix) {
  for (const ButtonKeyword& k : kButtonKeywords)
    if (k.name == suffix) return k.index;
  return -1;
}

void ApplyKeyword(std::string_view name, const Args& a) {
  constexpr std::string_view kMenuPrefix = "SetWindowMenu_";
  constexpr std::string_view kSidePrefix = "SideMenu_";
  if (name.starts_with(kMenuPrefix)) {
    const std::string_view suffix = name.substr(kMenuPrefix.size());
    if (suffix == "ICON") return SetIcon(a);
    const int index = ButtonNamed(suffix);
    if (index < 0) return;
    SetButton(index, a, a[8]);
    if (index == LayoutQuickSave) LayerTable[kQuickSaveNotice].state = a[8];
    return;
  }
  if (name.starts_with(kSidePrefix)) {
    const std::string_view suffix = name.substr(kSidePrefix.size());
    const int index = suffix == "LOCK" ? LayoutSideMenuLock : ButtonNamed(suffix);
    if (index >= 0) JoinSideMenu(index);
    return;
  }
  if (name == "SetWindowPos") return SetButton(LayoutWindow, a, 1);
  if (name == "SetWindowSub") return SetButton(LayoutSubWindow, a, 1);
  if (name == "SetQSaveMessage") return SetQuickSaveMessage(a);
  if (name == "SetFontPosition") return SetFontPlace(a);
  if (name == "SetNamePosition") return SetNamePlace(a);
  if (name == "SetWindowParts") return SetWindowPart(a);
  if (name == "CreateSideMenu") return CreateSideMenu(a);
  if (name == "CreateSideParts") return SetPiece(LayoutSideParts, a);
  if (name == "SetSideMenu_Lock") return SetSideMenuLock(a);
  // Any other name is passed over.
}

}  // namespace

void ApplyWindowDefinition(ScreenDefinition& definition) {
  DefinitionCommand command;
  while (NextDefinitionCommand(definition, kWindowDefinitionSlots, command) ==
         DefinitionStep::Command)
    ApplyKeyword(command.Name(), command.args);
}

bool LoadWindowDefinition(int32_t entry) {
  // The archive is read before the lock is taken, so that a missing file's
  // box never waits under it.
  ScreenDefinition definition;
  const bool opened = OpenScreenDefinition(entry, definition);
  RenderLockGuard lock(RenderLock);
  std::memset(WindowLayoutTable, 0, sizeof(LayoutRecord) * kLoaderClearedRecords);
  std::memset(SideMenuFlags, 0, sizeof SideMenuFlags);
  if (WindowPicture.empty()) {
    AllocatePicture(WindowPicture, kWindowPictureBytes);
    AllocatePicture(WindowPictureMask, kWindowPictureBytes);
  }
  if (!opened) return false;
  ApplyWindowDefinition(definition);
  return true;
}

}  // namespace tsumugi
