// Which pages the save and load screens open with, where they return, and
// the reading of a page's commands into the screen's records.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/definition_archive.h"
#include "common/definition_language.h"
#include "common/missing_file.h"
#include "common/render_lock.h"
#include "screen/picture_archives.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "system/save_screen_internal.h"

namespace tsumugi {
namespace save_screen {

ScreenState Screen;

bool IsSlot(int record) {
  // The range is tested first, so an index outside the table is never used to read a record.
  return record >= kFirstSaveSlotRecord && record <= kLastSaveSlotRecord &&
         Screen.records[record].w > 0;
}

void PlaceRect(ScreenButton& r, int32_t x, int32_t y, int32_t w, int32_t h) {
  r.x = std::clamp(x, 0, ScreenWidth);
  r.y = std::clamp(y, 0, ScreenHeight);
  // Uses the x already clamped. On a 640-pixel screen x = 600 and w = 100 give a width of 40,
  // while x = 700 becomes 640 with width 0, which IsSlot then counts as not placed.
  r.w = std::clamp(w, 0, ScreenWidth - r.x);
  r.h = std::clamp(h, 0, ScreenHeight - r.y);
}

Plane SheetPlane(std::vector<uint8_t>& buffer) {
  const size_t row = static_cast<size_t>(kSheetWidth) * 3;
  // The division drops the 8 extra bytes of the label and date sheets, so they add no row. An
  // empty buffer gives 0 rows.
  return Plane{buffer.data(), buffer.size(), kSheetWidth, static_cast<int>(buffer.size() / row),
               true};
}

}  // namespace save_screen

namespace {

using save_screen::Screen;
using Args = int32_t[kMaxDefinitionSlots];

constexpr int kUpdateRecord = 20;
constexpr int kModeRecord = 21;
constexpr int kFirstObjectRecord = 40;
constexpr int kSlotsPerPage = 14;

// Modes the screen can go back to when closed. Loading a page with another mode leaves the stored
// returnMode untouched.
bool IsReturnMode(int32_t mode) {
  return mode < ModeOptions || mode == ModeChart || mode == ModeCustomSelect ||
         mode == ModeCustomMenu || mode == ModeRChart;
}

// Three bytes per pixel. The cast comes first so that the whole product is computed as size_t.
size_t SheetBytes(int rows) { return static_cast<size_t>(save_screen::kSheetWidth) * rows * 3; }

void ClearLabels() {
  std::vector<uint8_t>& labels = Screen.sheets.labels;
  // The smaller size also covers sheets that are not made yet: with an empty vector nothing is
  // written.
  std::fill_n(labels.begin(), std::min(labels.size(), SheetBytes(ScreenHeight)), uint8_t{0});
}

void SetSaveSysState(const Args& a) {
  ScreenButton& r = Screen.records[0];
  save_screen::Sheets& s = Screen.sheets;
  // a[8] picks the loader and the kind together. DrawBackground depends on the pair, since only
  // the sprite loader fills TransitionMask.
  if (a[8] == 0) {
    LoadFullScreenPicture(TransitionPicture, 0, a[0]);
    r.kind = SaveKindPlainBackground;
  } else {
    LoadSpritePicture(a[0], TransitionPicture, TransitionMask, ScreenWidth, ScreenHeight);
    r.kind = SaveKindSpriteBackground;
  }
  LoadSpritePicture(a[1], s.sprite, s.spriteMask, ScreenWidth, ScreenHeight);
  save_screen::PlaceRect(r, a[2], a[3], a[4], a[5]);
  r.hoverSrcX = a[6];
  r.hoverSrcY = a[7];
  // SetLoadMenu draws its label at once, so a page has to give this command before its slots;
  // coming later it would wipe their titles.
  ClearLabels();
}

void SetLoadMenu(const Args& a) {
  // A page counts its slots from 0 to 13, and record 0 is the background, so slot 13 goes into
  // record 14. Numbers outside that range are ignored.
  if (a[3] < 0 || a[3] >= kSlotsPerPage) return;
  save_screen::PlaceSlot(a[3] + 1, a[0], a[1], a[2]);
}

void UpDataMenu(const Args& a) {
  ScreenButton& r = Screen.records[kUpdateRecord];
  save_screen::PlaceRect(r, a[1], a[2], a[3], a[4]);
  r.srcX = a[5];
  r.srcY = a[6];
  r.kind = SaveKindUpdate;
  r.link = a[0];
}

// Reads six arguments in a row from `at`: x, y, w, h, then the place in the sheet. ChangeMode
// starts at 1 because its a[0] is the direction.
void Button(ScreenButton& r, const Args& a, int at, int32_t kind, int32_t link) {
  save_screen::PlaceRect(r, a[at], a[at + 1], a[at + 2], a[at + 3]);
  r.srcX = a[at + 4];
  r.srcY = a[at + 5];
  r.kind = kind;
  r.link = link;
}

void ChangeMode(const Args& a) {
  const bool toSave = a[0] == 0;
  // A click goes by the kind: SwitchScreen takes the entry from Screen, not from the link stored
  // here.
  Button(Screen.records[kModeRecord], a, 1, toSave ? SaveKindToSave : SaveKindToLoad,
         toSave ? Screen.saveEntry : Screen.loadEntry);
}

void SetPageButton(const Args& a) {
  // The index runs over the whole table, so a page button can replace a record set earlier. a[6]
  // is the entry ClickSaveScreen loads.
  if (a[7] < 0 || a[7] >= kSaveScreenRecords) return;
  Button(Screen.records[a[7]], a, 0, SaveKindPage, a[6]);
}

void CloseSaveSystem(const Args& a) {
  Button(Screen.records[kSaveScreenCloseRecord], a, 0, SaveKindClose, 0);
}

void SetObject(const Args& a) {
  // Compared before 40 is added, so a huge number cannot overflow. Object 5 goes into record 45.
  if (a[6] < 0 || a[6] >= kSaveScreenRecords - kFirstObjectRecord) return;
  Button(Screen.records[kFirstObjectRecord + a[6]], a, 0, SaveKindObject, 0);
}

struct Keyword {
  std::string_view name;
  void (*run)(const Args&);
};
// LoadSaveScreenDefinition compares whole names with this table; a command not listed here has no
// effect.
constexpr Keyword kKeywords[] = {
    {"SetSaveSysState", SetSaveSysState}, {"SetLoadMenu", SetLoadMenu},
    {"UpDataMenu", UpDataMenu},           {"ChangeMode", ChangeMode},
    {"SetPageButton", SetPageButton},     {"CloseSaveSystem", CloseSaveSystem},
    {"SetObject", SetObject},
};

}  // namespace

// The sheets are made once, at the screen size of this run.
bool SetSaveScreenEntries(int32_t save, int32_t load) {
  RenderLockGuard lock(RenderLock);
  Screen.saveEntry = save;
  Screen.loadEntry = load;
  save_screen::Sheets& s = Screen.sheets;
  // The label sheet stands for all six, which are made and freed together. A second call therefore
  // changes only the two entries, and a call after FreeSaveScreenBuffers makes the sheets again.
  if (s.labels.empty()) {
    s.labels.assign(SheetBytes(ScreenHeight) + 8, 0);
    s.white.assign(SheetBytes(save_screen::kWhiteSheetRows), 255);
    s.dateMask.assign(SheetBytes(save_screen::kDateSheetRows) + 8, 0);
    s.whiteRow.assign(static_cast<size_t>(save_screen::kWhiteRowPixels) * 3, 255);
    s.sprite.assign(PictureBufferBytes(), 0);
    s.spriteMask.assign(PictureBufferBytes(), 0);
  }
  return true;
}

void FreeSaveScreenBuffers() {
  RenderLockGuard lock(RenderLock);
  Screen.sheets = {};
}

int32_t GetSaveScreenEntry() { return Screen.saveEntry; }
int32_t GetLoadScreenEntry() { return Screen.loadEntry; }
int32_t GetSaveScreenReturnMode() { return Screen.returnMode; }
const ScreenButton& SaveScreenRecord(int index) {
  // An index outside the table gives the nearest record, so -1 reads record 0.
  return Screen.records[std::clamp(index, 0, kSaveScreenRecords - 1)];
}
int SaveScreenDateCells() { return Screen.dateCells; }

bool LoadSaveScreenDefinition(int32_t entry, int32_t mode, bool deferred) {
  RenderLockGuard lock(RenderLock);
  // Stored before the page is opened, so it changes even if the definition turns out to be
  // missing.
  if (IsReturnMode(mode)) Screen.returnMode = mode;
  ScreenDefinition page;
  // Nothing of the old page has been touched yet, so after a failure its records still stand.
  if (!OpenScreenDefinition(entry, page, MissingDefinitionReport::Silent))
    return ReportMissingFile(MissingDefinitionArchive, deferred);
  // A record the page does not set keeps what the previous page gave it;
  // the preview is read again for whichever slot is hovered next.
  HoverHighlight().imageId = 0;
  // Lets the hover sound play again even if the pointer rests on the same record number of the new
  // page.
  Screen.lastHovered = HoverNone;
  DefinitionCommand command;
  // Commands take effect in page order as they are read, and the first step that is not a command
  // ends the page.
  while (NextDefinitionCommand(page, kSavePageSlots, command) == DefinitionStep::Command) {
    for (const Keyword& k : kKeywords)
      if (command.Name() == k.name) k.run(command.args);
  }
  return true;
}

}  // namespace tsumugi
