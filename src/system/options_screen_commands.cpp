// The options definition's commands: each fills a row of one of the control
// tables. Rows, characters and table indexes outside their tables do
// nothing; every rectangle is kept to the screen.
#include "system/options_screen_commands.h"

#include <algorithm>
#include <cstring>

#include "screen/compositor_draw.h"
#include "screen/picture_archives.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "system/options_screen.h"
#include "system/options_screen_internal.h"

namespace tsumugi {
namespace {

using Args = const int32_t*;

bool IsPlacedRow(int32_t row) { return row >= 0 && row < kOptionsPlacedRows; }
bool IsSampledVoice(int32_t c) { return c >= 0 && c < kOptionsVoiceSelectRows; }

OptionsControl Rect(Args a) {
  OptionsControl row;
  row.x = a[0];
  row.y = a[1];
  row.w = a[2];
  row.h = a[3];
  ClipToScreen(row);
  return row;
}

// x, y, w, h, hoverX, hoverY, litX, litY: the rows of the switches.
OptionsControl SwitchRect(Args a, uint32_t kind) {
  OptionsControl row = Rect(a);
  row.hoverX = a[4];
  row.hoverY = a[5];
  row.litX = a[6];
  row.litY = a[7];
  row.kind = kind;
  return row;
}

// x, y, w, h, imgX, imgY, level: a level row, its picture in hover.
OptionsControl LevelRect(Args a, uint32_t kind) {
  OptionsControl row = Rect(a);
  row.hoverX = a[4];
  row.hoverY = a[5];
  row.kind = kind;
  row.value = a[6];
  return row;
}

void Place(int32_t row, const OptionsControl& control) {
  if (IsPlacedRow(row)) OptionsControls[static_cast<size_t>(row)] = control;
}

void CopyScreen(std::vector<uint8_t>& dst, const std::vector<uint8_t>& src) {
  const size_t bytes = ScreenPictureBytes();
  if (dst.size() >= bytes && src.size() >= bytes) std::memcpy(dst.data(), src.data(), bytes);
}

void SetOptionState(Args a) {
  LoadSpritePicture(a[0], SystemSheet, SystemSheetMask, ScreenWidth, ScreenHeight);
  // The temp movie's frame is not kept: its background picture stands in.
  if (OptionsReturnState.gameMode == ModeTempMovie) CopyScreen(FrameBuffer, BackgroundPicture);
  BlendWholeScreen(FrameBuffer, SystemSheet, &SystemSheetMask, 255);
  LoadSpritePicture(a[1], SystemSheet, SystemSheetMask, ScreenWidth, ScreenHeight);
  CopyScreen(PictureReadBuffer, FrameBuffer);
}

void SetOptionEx(Args a) {
  LoadOptionsOverlay(a[0]);
  CopyScreen(PictureReadBuffer, FrameBuffer);
}

void SetBgmVolume(Args a) { Place(a[7], LevelRect(a, OptionsKindMusic | OptionsKindLevel)); }
void SetBgmMute(Args a) { Place(a[8], SwitchRect(a, OptionsKindMusic | OptionsKindClick)); }
void SetSeVolume(Args a) {
  if (!IsPlacedRow(a[7])) return;
  Place(a[7], LevelRect(a, OptionsKindEffects | OptionsKindLevel));
  SeSampleEntry = a[8];
}
void SetSeMute(Args a) { Place(a[8], SwitchRect(a, OptionsKindEffects | OptionsKindClick)); }

void VoiceVolume(Args a, uint32_t kind) {
  const int32_t c = a[7];
  if (!IsPlacedRow(a[8]) || !IsSampledVoice(c)) return;
  OptionsControl row = LevelRect(a, kind | OptionsKindLevel);
  row.litX = c;
  Place(a[8], row);
  SampleVoiceTable[static_cast<size_t>(c)] = a[9];
}
void VoiceMute(Args a, uint32_t kind) {
  const int32_t c = a[8];
  if (!IsSampledVoice(c)) return;
  OptionsControl row = SwitchRect(a, kind | OptionsKindClick);
  row.value = c;
  Place(a[9], row);
}
void SetCvVolume(Args a) { VoiceVolume(a, OptionsKindVoice); }
void SetCvMute(Args a) { VoiceMute(a, OptionsKindVoice); }
void SetCvVolumeEx(Args a) { VoiceVolume(a, OptionsKindVoiceEx); }
void SetCvMuteEx(Args a) { VoiceMute(a, OptionsKindVoiceEx); }

// A choice of one of `count` numbers (a[8]): kind first << number; another
// number leaves a drawn but inert row.
void NumberedSwitch(Args a, uint32_t first, int count) {
  const int32_t n = a[8];
  const uint32_t kind =
      n >= 0 && n < count ? (first << n) | OptionsKindClick : 0;
  Place(a[9], SwitchRect(a, kind));
}
void SetFontRank(Args a) { NumberedSwitch(a, OptionsKindFontRank0, 4); }
void SetFontFlag(Args a) { NumberedSwitch(a, OptionsKindFontFlag0, 2); }
void SetSkipFlag(Args a) { NumberedSwitch(a, OptionsKindSkip0, 2); }
void SetAutoRank(Args a) { NumberedSwitch(a, OptionsKindAutoRank0, 3); }

void SetFontShadow(Args a) { Place(a[8], SwitchRect(a, OptionsKindShadow)); }
void SetAutoWait(Args a) { Place(a[8], SwitchRect(a, OptionsKindAutoWait | OptionsKindClick)); }
void SetEffectFlag(Args a) {
  Place(a[8], SwitchRect(a, OptionsKindEffectFlag | OptionsKindClick));
}
void SetMovieMenu(Args a) {
  Place(a[8], SwitchRect(a, OptionsKindMovieMenu | OptionsKindClick));
}
void SetScreenMode(Args a) {
  Place(a[8], SwitchRect(a, OptionsKindWindowed | OptionsKindClick));
}
void SetFullMode(Args a) {
  Place(a[8], SwitchRect(a, OptionsKindFullScreen | OptionsKindClick));
}
void SetFullModeEx(Args a) {
  if (IsWideModeBlocked()) return;
  OptionsControl row = SwitchRect(a, OptionsKindFullScreen | OptionsKindClick);
  row.value = 1;
  Place(a[8], row);
}

// x, y, w, h, hoverX, hoverY, row: the buttons that leave or reset.
void Button(Args a, uint32_t kind) {
  OptionsControl row = Rect(a);
  row.hoverX = a[4];
  row.hoverY = a[5];
  row.kind = kind;
  Place(a[6], row);
}
void SetTitleBack(Args a) { Button(a, OptionsKindTitle | OptionsKindClick); }
void SetGameExit(Args a) { Button(a, OptionsKindExit | OptionsKindClick); }
void SetReturn(Args a) { Button(a, OptionsKindReturn); }
void SetReset(Args a) { Button(a, OptionsKindReset); }

void FixedButton(Args a, int rowNumber) {
  OptionsControl row = Rect(a);
  row.hoverX = a[4];
  row.hoverY = a[5];
  row.kind = OptionsKindClick;
  OptionsControls[static_cast<size_t>(rowNumber)] = row;
}
void SetDefaultButton(Args a) { FixedButton(a, OptionsRowDefault); }
void SetHelp(Args a) { FixedButton(a, OptionsRowHelp); }

void ColourSlider(Args a, int k) {
  OptionsControl row = Rect(a);
  row.litX = a[4];
  row.litY = a[5];
  row.kind = OptionsKindClick;
  const int32_t components[4] = {ActiveWindowColor.r, ActiveWindowColor.g, ActiveWindowColor.b,
                                 ActiveWindowColor.a};
  row.value = components[k];
  OptionsControls[static_cast<size_t>(OptionsRowColourR + k)] = row;
}
void SetWindowColorR(Args a) { ColourSlider(a, 0); }
void SetWindowColorG(Args a) { ColourSlider(a, 1); }
void SetWindowColorB(Args a) { ColourSlider(a, 2); }
void SetWindowColorA(Args a) { ColourSlider(a, 3); }

void SetWindowSample(Args a) {
  OptionsControl row = Rect(a);
  row.litX = a[4];
  row.litY = a[5];
  row.kind = OptionsKindClick;
  OptionsControls[OptionsRowSample] = row;
  ApplyWindowColor();
}

// The panel's rows keep their arguments as given: they name places in the
// overlay, not on the screen. Slots 2-3 are stored, unused.
void SetCvSystemParts(Args a) {
  OptionsControl& row = OptionsControls[OptionsRowVoiceParts];
  row = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], OptionsKindClick, a[8]};
  if (row.value < 0 || row.value >= kOptionsVoiceSelectRows) row.value = 0;
}
void SetCvSystemBase(Args a) {
  OptionsControls[OptionsRowVoiceBase] = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], 0, 0};
}
void SetCvSystemRoll(Args a) {
  OptionsControls[OptionsRowVoiceRoll] = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], 0, 0};
}

void SetCvSelect(Args a) {
  const int32_t c = a[6];
  if (c < 0 || c >= kOptionsAllVoices) return;
  OptionsControl row = Rect(a);
  row.litX = a[4];
  row.litY = a[5];
  row.kind = OptionsKindClick;
  OptionsVoiceSelect[static_cast<size_t>(c)] = row;
  SampleVoiceTable[static_cast<size_t>(c)] = a[7];
}
void SetCvSelectAll(Args a) {
  OptionsControl row = Rect(a);
  row.hoverX = a[4];
  row.hoverY = a[5];
  row.litX = a[6];
  row.litY = a[7];
  row.kind = OptionsKindClick;
  OptionsVoiceSelect[kOptionsAllVoices] = row;
  SampleVoiceTable[kOptionsAllVoices] = a[8];
}
void SetCvSystemVolume(Args a) {
  const int32_t k = a[7];
  if (k < 0 || k >= kOptionsVoiceVolumeRows) return;
  OptionsVoiceVolumeRows[static_cast<size_t>(k)] = LevelRect(a, OptionsKindLevel);
}

void SetFullOptionW(Args a) { OptionsSizeRows[0] = SwitchRect(a, OptionsSizeWide | 1); }
void SetFullOptionF(Args a) { OptionsSizeRows[1] = SwitchRect(a, OptionsSizePlain | 1); }

void PopUp(Args a, std::array<OptionsControl, kOptionsPopUps>& table,
           std::array<bool, kOptionsPopUps>& defined) {
  const int32_t index = a[0];
  if (index < 0 || index >= kOptionsPopUps) return;
  OptionsControl row = Rect(a + 1);
  row.litX = a[5];
  row.litY = a[6];
  table[static_cast<size_t>(index)] = row;
  defined[static_cast<size_t>(index)] = true;
}
void SetPopUp(Args a) { PopUp(a, OptionsPopUps, OptionsPopUpDefined); }
void SetSubPopUp(Args a) { PopUp(a, OptionsSubPopUps, OptionsSubPopUpDefined); }

struct OptionsCommand {
  std::string_view name;
  void (*run)(Args);
};

constexpr OptionsCommand kCommands[] = {
    {"SetOptionState", SetOptionState},
    {"SetOptionEx", SetOptionEx},
    {"SetBGMVolume", SetBgmVolume},
    {"SetBGMMute", SetBgmMute},
    {"SetSEVolume", SetSeVolume},
    {"SetSEMute", SetSeMute},
    {"SetCVVolume", SetCvVolume},
    {"SetCVMute", SetCvMute},
    {"SetCVVolumeEx", SetCvVolumeEx},
    {"SetCVMuteEx", SetCvMuteEx},
    {"SetFontRank", SetFontRank},
    {"SetFontFlag", SetFontFlag},
    {"SetSkipFlag", SetSkipFlag},
    {"SetAutoRank", SetAutoRank},
    {"SetFontShadow", SetFontShadow},
    {"SetAutoWait", SetAutoWait},
    {"SetEffectFlag", SetEffectFlag},
    {"SetMovieMenu", SetMovieMenu},
    {"SetScreenMode", SetScreenMode},
    {"SetFullMode", SetFullMode},
    {"SetFullModeEx", SetFullModeEx},
    {"SetTitleBack", SetTitleBack},
    {"SetGameExit", SetGameExit},
    {"SetReturn", SetReturn},
    {"SetReset", SetReset},
    {"SetDefaultButton", SetDefaultButton},
    {"SetHelp", SetHelp},
    {"SetWindowColor_R", SetWindowColorR},
    {"SetWindowColor_G", SetWindowColorG},
    {"SetWindowColor_B", SetWindowColorB},
    {"SetWindowColor_A", SetWindowColorA},
    {"SetWindowSample", SetWindowSample},
    {"SetCvSystem_Parts", SetCvSystemParts},
    {"SetCvSystem_Base", SetCvSystemBase},
    {"SetCvSystem_Roll", SetCvSystemRoll},
    {"SetCvSelect", SetCvSelect},
    {"SetCvSelectAll", SetCvSelectAll},
    {"SetCvSystem_Volume", SetCvSystemVolume},
    {"SetFullOptionW", SetFullOptionW},
    {"SetFullOptionF", SetFullOptionF},
    {"SetPopUp", SetPopUp},
    {"SetSubPopUp", SetSubPopUp},
};

}  // namespace

void RunOptionsCommand(std::string_view name, const int32_t* a) {
  for (const OptionsCommand& command : kCommands) {
    if (command.name == name) {
      command.run(a);
      return;
    }
  }
}

}  // namespace tsumugi
