// The options screen's tables, the window colour painted into the sample and
// the window pictures, and the voice panel's overlay.
#include "system/options_screen.h"

#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "screen/name_plate.h"
#include "screen/picture_archives.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/window_layout.h"
#include "system/options_screen_internal.h"

namespace tsumugi {

// A control with kind 0 is not there: the click code passes over such rows, so a cleared table
// takes no clicks.
OptionsTable OptionsControls{};
std::array<OptionsControl, kOptionsSizeRows> OptionsSizeRows{};
std::array<OptionsControl, kOptionsPopUps> OptionsPopUps{};
std::array<OptionsControl, kOptionsPopUps> OptionsSubPopUps{};
std::array<OptionsControl, kOptionsVoiceSelectRows> OptionsVoiceSelect{};
std::array<OptionsControl, kOptionsVoiceVolumeRows> OptionsVoiceVolumeRows{};
std::array<bool, kOptionsPopUps> OptionsPopUpDefined{};
std::array<bool, kOptionsPopUps> OptionsSubPopUpDefined{};
int32_t SeSampleEntry = 0;
std::array<int32_t, kOptionsVoiceSelectRows> SampleVoiceTable{};
OptionsSizeHoverRecord OptionsSizeHover{};
int32_t OptionsDragLock = 0;
// The slider row the last press landed on. A press that reaches the sliders and misses them stores
// 0, and leaving the screen stores -1.
int32_t OptionsPressedColourRow = -1;
// An empty buffer means that no overlay is loaded; the colour and mask buffers are filled and
// freed together.
PictureBuffer OptionsOverlay;
PictureBuffer OptionsOverlayMask;

namespace {

// The interface sheet whose window part takes the colour.
constexpr int32_t kColouredInterfaceSheet = 1;
constexpr int kSampleStride = 256;  // the sample is stored 256 pixels a row
constexpr int kFullWindowRows = 599;
constexpr int kPartsWindowRows = 166;
// Rows 568 to 599 are the top 32 of a 600-row picture. On a 480-row screen the end is clamped to
// 480, below the first row, and nothing is painted.
constexpr int kNameTemplateFirstRow = 568;
constexpr int kNameTemplateEndRow = 600;

// Stored rows first .. end - 1 (counted from the bottom) of a screen-size
// picture in one colour.
void FillStoredRows(PictureBuffer& picture, int first, int end, uint8_t b, uint8_t g, uint8_t r) {
  const int width = ScreenWidth;
  end = std::min(end, ScreenHeight);
  for (int row = std::max(first, 0); row < end; ++row) {
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(width) * 3;
    // Stops at the first row that does not fit whole, so a picture that was never allocated is
    // left alone.
    if (at + static_cast<size_t>(width) * 3 > picture.size()) return;
    uint8_t* p = picture.data() + at;
    for (int x = 0; x < width; ++x, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
}

}  // namespace

void ClipToScreen(OptionsControl& row) {
  // The position is clamped before the size, which keeps the upper bounds below from going
  // negative. On an 800-pixel screen x 750 with w 100 becomes w 50; x -20 becomes 0 and the width
  // is not shortened for it.
  row.x = std::clamp(row.x, 0, ScreenWidth);
  row.y = std::clamp(row.y, 0, ScreenHeight);
  row.w = std::clamp(row.w, 0, ScreenWidth - row.x);
  row.h = std::clamp(row.h, 0, ScreenHeight - row.y);
}

bool ApplyWindowColor() {
  // Held over all the painting, so other holders of the lock find the pictures wholly in the old
  // colour or wholly in the new one.
  RenderLockGuard lock(RenderLock);
  const auto b = static_cast<uint8_t>(UserWindowColor.b);
  const auto g = static_cast<uint8_t>(UserWindowColor.g);
  const auto r = static_cast<uint8_t>(UserWindowColor.r);
  // The sample: (h + 1) x w pixels packed into the sheet's bottom rows.
  const OptionsControl& sample = OptionsControls[OptionsRowSample];
  // The pixels are one continuous run, not a rectangle: h 9 and w 100 give 1000 pixels, which are
  // three stored rows of 256 and 232 pixels of a fourth.
  const int64_t pixels = static_cast<int64_t>(sample.h + 1) * sample.w;
  const int width = std::min(ScreenWidth, kSampleStride);
  for (int64_t n = 0; n < pixels; ++n) {
    const int64_t row = n / kSampleStride;
    const int64_t column = n % kSampleStride;
    if (row >= ScreenHeight) break;
    // A column past the screen's width is only skipped, because the next stored row starts again
    // at column 0; past the last row nothing can follow, so that test ends the loop.
    if (column >= width) continue;
    const size_t at = static_cast<size_t>((row * ScreenWidth + column) * 3);
    if (at + 3 > SystemSheet.size()) break;
    SystemSheet[at] = b;
    SystemSheet[at + 1] = g;
    SystemSheet[at + 2] = r;
  }
  // The window part is painted only while the second background layer shows the coloured sheet.
  // The window geometry entry then decides whether it lies in WindowPicture or in the PartsSheet.
  if (LayerTable[LayerSecondBackground].imageId == kColouredInterfaceSheet) {
    if (AuxLayerTable[AuxWindowGeometry].state != 0)
      FillStoredRows(WindowPicture, 0, kFullWindowRows, b, g, r);
    else
      FillStoredRows(PartsSheet, 0, kPartsWindowRows, b, g, r);
  }
  // An enabled name plate comes before the template, and with neither of them no name area is
  // painted.
  if (NamePlateEnabled != 0)
    FillNamePlate(b, g, r);
  else if (NameTemplateLoaded != 0)
    FillStoredRows(NameSheet, kNameTemplateFirstRow, kNameTemplateEndRow, b, g, r);
  return true;
}

bool LoadOptionsOverlay(int32_t entry) {
  RenderLockGuard lock(RenderLock);
  // 800 * 600 * 3 = 1,440,000 bytes for each buffer; the mask has three bytes a pixel like the
  // colour.
  const size_t bytes = static_cast<size_t>(kOptionsOverlayWidth) * kOptionsOverlayHeight * 3;
  // A later overlay replaces the pair whole.
  FreeOptionsOverlay();
  OptionsOverlay.assign(bytes, 0);
  OptionsOverlayMask.assign(bytes, 0);
  LoadSpritePicture(entry, OptionsOverlay, OptionsOverlayMask, kOptionsOverlayWidth,
                    kOptionsOverlayHeight);
  return true;
}

// Testing the colour buffer is enough, since the mask is never assigned or freed without it.
bool IsOptionsOverlayLoaded() { return !OptionsOverlay.empty(); }

// A reference to the live buffer: loading or freeing an overlay replaces its contents, so keep the
// lock while reading the pixels.
const PictureBuffer& GetOptionsOverlay(bool mask) {
  return mask ? OptionsOverlayMask : OptionsOverlay;
}

// Takes no lock itself; LoadOptionsOverlay calls it with RenderLock held. Swapping with an empty
// buffer gives the memory back, where clear() would keep the capacity.
void FreeOptionsOverlay() {
  PictureBuffer().swap(OptionsOverlay);
  PictureBuffer().swap(OptionsOverlayMask);
}

}  // namespace tsumugi
