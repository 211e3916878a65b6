/*
 * Builds the window layout used when no definition supplies one. The loader's records are zeroed
 * first and the table's buttons written over them, so a cleared record without a table row stays
 * disabled.
 */
#include "script/window_layout.h"

#include <cstring>

#include "state/window_layout.h"

namespace tsumugi {
namespace {

constexpr int kLoaderClearedRecords = 16;

struct DefaultButton {
  int index;
  int32_t x, y, width, height, srcX, srcY, hoverSrcX, hoverSrcY;
};

// The bottom row steps by 77 (492, 569, 646, 723): 72 of width and a gap of 5. The hover source
// has no size of its own, so both pictures of a button share one width and height.
constexpr DefaultButton kDefaultButtons[] = {
    {LayoutSave, 492, 574, 72, 20, 160, 172, 161, 194},
    {LayoutLoad, 569, 574, 72, 20, 237, 172, 238, 194},
    {LayoutQuickSave, 735, 479, 64, 20, 0, 172, 68, 172},
    {LayoutQuickLoad, 735, 503, 64, 20, 0, 196, 68, 196},
    {LayoutOption, 646, 574, 72, 20, 314, 172, 315, 194},
    {LayoutErase, 768, 454, 24, 20, 232, 220, 232, 272},
    {LayoutExit, 723, 574, 72, 20, 391, 172, 392, 194},
    {LayoutVoice, 743, 454, 24, 20, 206, 220, 206, 272},
    {LayoutAuto, 735, 527, 64, 20, 0, 220, 68, 220},
    {LayoutSkip, 735, 551, 64, 20, 0, 244, 68, 244},
    {LayoutChartGate, 415, 574, 72, 20, 3, 244, 469, 194},
};

// Must run before the buttons are filled in, or it would wipe them. Records from 16 on keep their
// contents.
void ClearLoaderRecords() {
  std::memset(WindowLayoutTable, 0, sizeof(LayoutRecord) * kLoaderClearedRecords);
}

}  // namespace

void SetDefaultWindowLayout() {
  ClearLoaderRecords();
  for (const DefaultButton& b : kDefaultButtons) {
    LayoutRecord& r = WindowLayoutTable[b.index];
    r.x = b.x;
    r.y = b.y;
    r.width = b.width;
    r.height = b.height;
    r.srcX = b.srcX;
    r.srcY = b.srcY;
    r.hoverSrcX = b.hoverSrcX;
    r.hoverSrcY = b.hoverSrcY;
    r.enabled = 1;
  }
}

}  // namespace tsumugi
