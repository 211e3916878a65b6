// The options screen's frame: the background kept at the opening, the lit
// controls, the colour sample and sliders, the voice panel, the highlight
// and the pop-ups, all blended by their masks into the FrameBuffer.
#include <algorithm>

#include "common/render_lock.h"
#include "screen/compositor_draw.h"
#include "state/pictures.h"
#include "state/presentation.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "system/options_screen.h"
#include "system/options_screen_internal.h"

namespace tsumugi {
namespace {

// The mark shown while the size rows cannot be chosen.
constexpr int kSizeMarkSrcX = 0;
constexpr int kSizeMarkSrcY = 340;
constexpr int kSizeMarkWidth = 184;
constexpr int kSizeMarkHeight = 16;
constexpr int kSizeMarkX = 525;
constexpr int kSizeMarkY = 320;
// A switched-off voice's portrait lies this far below its lit one.
constexpr int kOffPortraitRows = 144;

struct Sheets {
  Plane frame;
  Plane sheet;
  Plane sheetMask;
  Plane overlay;
  Plane overlayMask;
};

bool VoiceOn(int c) {
  return c >= 0 && c < kVoiceChannels && UserSettings.VoiceOn[c] != 0;
}
int VoiceLevel(int c) { return c >= 0 && c < kVoiceChannels ? UserSettings.VoiceLevel[c] : 0; }

// Whether a switch shows its lit picture: its setting holds its value.
bool IsLit(const OptionsControl& row) {
  const uint32_t kind = row.kind;
  const UserSettingsRecord& s = UserSettings;
  if (kind & (OptionsKindTitle | OptionsKindExit | OptionsKindReturnBit | 0x80000000u))
    return false;
  if (kind & OptionsKindMusic) return s.MusicOn != 0;
  if (kind & OptionsKindEffects) return s.EffectOn != 0;
  if (kind & (OptionsKindVoice | OptionsKindVoiceEx)) return VoiceOn(row.value);
  for (int n = 0; n < 4; ++n)
    if (kind & (OptionsKindFontRank0 << n)) return s.FontRank == n;
  if (kind & OptionsKindFontFlag0) return s.FontFlag == 0;
  if (kind & OptionsKindFontFlag1) return s.FontFlag == 1;
  if (kind & OptionsKindSkip0) return s.SkipReadTextOnly == 0;
  if (kind & OptionsKindSkip1) return s.SkipReadTextOnly == 1;
  for (int n = 0; n < 3; ++n)
    if (kind & (OptionsKindAutoRank0 << n)) return s.AutoRank == n;
  if (kind & OptionsKindShadow) return s.FontShadow == 1;
  if (kind & OptionsKindAutoWait) return s.AutoWait == 1;
  if (kind & OptionsKindEffectFlag) return s.EffectFlag == 1;
  if (kind & OptionsKindMovieMenu) return s.MovieMenu != 0;
  if (kind & OptionsKindWindowed) return s.FullScreen == 0;
  if (kind & OptionsKindFullScreen) return s.FullScreen == 1;
  return false;
}

// A level row is lit up to the channel's level while the channel is on.
bool IsLevelLit(const OptionsControl& row) {
  const UserSettingsRecord& s = UserSettings;
  if (row.kind & OptionsKindMusic) return s.MusicOn != 0 && row.value <= s.MusicLevel;
  if (row.kind & OptionsKindEffects) return s.EffectOn != 0 && row.value <= s.EffectLevel;
  if (row.kind & (OptionsKindVoice | OptionsKindVoiceEx))
    return VoiceOn(row.litX) && row.value <= VoiceLevel(row.litX);
  return false;
}

void FromSheet(const Sheets& p, const OptionsControl& at, int srcX, int srcY, int w) {
  BlendRect(p.frame, at.x, at.y, w, at.h, p.sheet, &p.sheetMask, srcX, srcY, 255);
}
void FromSheet(const Sheets& p, const OptionsControl& at, int srcX, int srcY) {
  FromSheet(p, at, srcX, srcY, at.w);
}
void FromOverlay(const Sheets& p, int x, int y, int w, int h, int srcX, int srcY) {
  BlendRect(p.frame, x, y, w, h, p.overlay, &p.overlayMask, srcX, srcY, 255);
}

void DrawControls(const Sheets& p) {
  for (int k = 0; k < kOptionsPlacedRows; ++k) {
    const OptionsControl& row = OptionsControls[static_cast<size_t>(k)];
    if (row.kind == 0) continue;
    if (row.kind & (OptionsKindClick | OptionsKindShadow)) {
      if (IsLit(row)) FromSheet(p, row, row.litX, row.litY);
    } else if (row.kind & OptionsKindLevel) {
      if (IsLevelLit(row)) FromSheet(p, row, row.hoverX, row.hoverY);
    }
    if (k < kOptionsSizeRows) {
      const OptionsControl& size = OptionsSizeRows[static_cast<size_t>(k)];
      const bool wide = UserSettings.WideFullScreen == 1;
      if (((size.kind & OptionsSizeWide) && wide) || ((size.kind & OptionsSizePlain) && !wide))
        FromSheet(p, size, size.litX, size.litY);
    }
  }
}

// The sample's colour lies in the sheet's bottom rows, stored row k for
// row k of the sample; its frame goes over it.
void DrawColourSample(const Sheets& p) {
  const OptionsControl& sample = OptionsControls[OptionsRowSample];
  if (!IsDefined(sample)) return;
  RectSource source;
  source.colour = &p.sheet;
  source.srcX = 0;
  source.srcY = p.sheet.height - 1;
  source.srcRowStep = -1;
  BlendRectFrom(p.frame, sample.x, sample.y, sample.w, sample.h, source, UserWindowColor.a);
  FromSheet(p, sample, sample.litX, sample.litY);
}

void DrawVoicePanel(const Sheets& p) {
  const OptionsControl& parts = OptionsControls[OptionsRowVoiceParts];
  if (!IsDefined(parts) || !IsOptionsOverlayLoaded()) return;
  const OptionsControl& base = OptionsControls[OptionsRowVoiceBase];
  const int s = VoicePanelSelection();
  const bool on = VoiceOn(s);
  // parts: portrait at (x, y), the names at (litX, litY), nameW x nameH in
  // hover; base: the cell w x h, the name's place in lit, its steps in hover.
  FromOverlay(p, base.x, base.y, base.w, base.h, parts.x + (s % 10) * base.w,
              parts.y + (s / 10) * base.h + (on ? 0 : kOffPortraitRows));
  FromOverlay(p, base.litX, base.litY, parts.hoverX, parts.hoverY,
              parts.litX + (s % 6) * base.hoverX, parts.litY + (s / 6) * base.hoverY);
  if (on) {
    for (const OptionsControl& row : OptionsVoiceVolumeRows)
      if (IsDefined(row) && row.value <= VoiceLevel(s))
        FromOverlay(p, row.x, row.y, row.w, row.h, row.hoverX, row.hoverY);
  }
  bool anyOn = false;
  for (int c = 0; c < kOptionsAllVoices; ++c) {
    const OptionsControl& row = OptionsVoiceSelect[static_cast<size_t>(c)];
    if (!IsDefined(row) || !VoiceOn(c)) continue;
    anyOn = true;
    FromOverlay(p, row.x, row.y, row.w, row.h, row.litX, row.litY);
  }
  const OptionsControl& all = OptionsVoiceSelect[kOptionsAllVoices];
  if (anyOn && IsDefined(all)) FromOverlay(p, all.x, all.y, all.w, all.h, all.litX, all.litY);
}

void DrawSliders(const Sheets& p) {
  for (int k = OptionsRowColourR; k <= OptionsRowColourA; ++k) {
    const OptionsControl& row = OptionsControls[static_cast<size_t>(k)];
    if (!IsDefined(row)) continue;
    BlendRect(p.frame, row.x + row.value, row.y, 2 * row.w, row.h, p.sheet, &p.sheetMask,
              row.litX, row.litY, 255);
  }
}

void DrawHover(const Sheets& p) {
  const OptionsControl& hover = OptionsHoverRecord();
  if (hover.kind & OptionsKindHighlight) {
    if ((hover.kind & OptionsKindOverlayHighlight) == OptionsKindOverlayHighlight) {
      if (IsOptionsOverlayLoaded())
        FromOverlay(p, hover.x, hover.y, hover.w, hover.h, hover.litX, hover.litY);
    } else {
      FromSheet(p, hover, hover.litX, hover.litY);
    }
  } else if (OptionsSizeHover.shown) {
    const OptionsControl& size = OptionsSizeHover.picture;
    FromSheet(p, size, size.hoverX, size.hoverY);
  }
  const int32_t index = hover.value;
  if (index >= 0 && index < kOptionsPopUps && OptionsPopUpDefined[static_cast<size_t>(index)]) {
    const OptionsControl& pop = OptionsPopUps[static_cast<size_t>(index)];
    FromSheet(p, pop, pop.litX, pop.litY);
  }
  const int32_t sizeRow = OptionsSizeHover.row;
  if (sizeRow >= 0 && sizeRow < kOptionsPopUps &&
      OptionsSubPopUpDefined[static_cast<size_t>(sizeRow)]) {
    const OptionsControl& pop = OptionsSubPopUps[static_cast<size_t>(sizeRow)];
    FromSheet(p, pop, pop.litX, pop.litY);
  }
}

}  // namespace

bool DrawOptionsScreen() {
  RenderLockGuard lock(RenderLock);
  const size_t bytes = ScreenPictureBytes();
  if (FrameBuffer.size() < bytes || PictureReadBuffer.size() < bytes ||
      SystemSheet.size() < bytes || SystemSheetMask.size() < bytes)
    return true;
  BlendWholeScreen(FrameBuffer, PictureReadBuffer, nullptr, 255);
  Sheets p{ScreenPlane(FrameBuffer), ScreenPlane(SystemSheet), ScreenPlane(SystemSheetMask), {},
           {}};
  if (IsOptionsOverlayLoaded()) {
    p.overlay = PicturePlane(OptionsOverlay, kOptionsOverlayWidth, kOptionsOverlayHeight);
    p.overlayMask = PicturePlane(OptionsOverlayMask, kOptionsOverlayWidth, kOptionsOverlayHeight);
  }
  DrawControls(p);
  DrawColourSample(p);
  DrawVoicePanel(p);
  DrawSliders(p);
  DrawHover(p);
  if (UserSettings.FullScreen != 0 || IsWideModeBlocked()) {
    OptionsControl mark;
    mark.x = kSizeMarkX;
    mark.y = kSizeMarkY;
    mark.h = kSizeMarkHeight;
    FromSheet(p, mark, kSizeMarkSrcX, kSizeMarkSrcY, kSizeMarkWidth);
  }
  return true;
}

}  // namespace tsumugi
