// The pointer moving over the options screen: the highlight of the control
// under it, and the level and colour sliders dragged while the left button
// is held. A drag keeps to the slider it began on (OptionsDragLock) until
// the pointer finds no control with the button up.
#include <algorithm>

#include "media/sound_device.h"
#include "platform/platform.h"
#include "state/presentation.h"
#include "state/settings.h"
#include "system/options_screen.h"
#include "system/options_screen_internal.h"

namespace tsumugi {
namespace {

bool LeftButtonDown() { return Os().IsKeyDown(VkLButton); }

void Highlight(const OptionsControl& at, int srcX, int srcY, uint32_t kind, int32_t index) {
  OptionsControl& hover = OptionsHoverRecord();
  hover.x = at.x;
  hover.y = at.y;
  hover.w = at.w;
  hover.h = at.h;
  hover.litX = srcX;
  hover.litY = srcY;
  hover.kind = kind;
  hover.value = index;
}

void DragMusic(const OptionsControl& row) {
  if ((OptionsDragLock != 0 && OptionsDragLock != OptionsDragMusic) || !LeftButtonDown() ||
      UserSettings.MusicOn == 0)
    return;
  UserSettings.MusicLevel = row.value;
  OptionsHoverRecord().kind = 0;
  OptionsDragLock = OptionsDragMusic;
  ApplyMusicLevel();
}

void DragEffects(const OptionsControl& row) {
  if ((OptionsDragLock != 0 && OptionsDragLock != OptionsDragEffects) || !LeftButtonDown() ||
      UserSettings.EffectOn == 0)
    return;
  if (UserSettings.EffectLevel != row.value) {
    UserSettings.EffectLevel = row.value;
    PlayEffectSample();
    OptionsHoverRecord().kind = 0;
  }
  SetChannelVolume(1, UserSettings.EffectLevel);
  OptionsDragLock = OptionsDragEffects;
}

// The extended panel's rows test the lock but never take it.
void DragVoice(const OptionsControl& row, bool takesLock) {
  const int c = row.litX;
  if (c < 0 || c >= kOptionsVoiceSelectRows) return;
  const int32_t lock = OptionsDragVoice + c;
  if ((OptionsDragLock != 0 && OptionsDragLock != lock) || !LeftButtonDown() ||
      UserSettings.VoiceOn[c] == 0)
    return;
  OptionsHoverRecord().kind = 0;
  if (UserSettings.VoiceLevel[c] != row.value) {
    UserSettings.VoiceLevel[c] = row.value;
    PlayVoiceSample(c);
  }
  if (ShownMessageHasVoice(c)) SetChannelVolume(2, UserSettings.VoiceLevel[c]);
  if (takesLock) OptionsDragLock = lock;
}

bool HoverMainRows(int px, int py) {
  for (int k = 0; k <= OptionsRowDefault; ++k) {
    const OptionsControl& row = OptionsControls[static_cast<size_t>(k)];
    if (row.kind != 0 && row.Contains(px, py)) {
      if (row.kind & (OptionsKindClick | OptionsKindShadow)) {
        if (OptionsDragLock == 0) Highlight(row, row.hoverX, row.hoverY, OptionsKindHighlight, k);
        return true;
      }
      if (row.kind & OptionsKindLevel) {
        OptionsHoverRecord().value = k;
        if (row.kind & OptionsKindMusic) DragMusic(row);
        else if (row.kind & OptionsKindEffects) DragEffects(row);
        else if (row.kind & OptionsKindVoice) DragVoice(row, true);
        else if (row.kind & OptionsKindVoiceEx) DragVoice(row, false);
        return true;
      }
      continue;
    }
    if (k < kOptionsSizeRows) {
      const OptionsControl& size = OptionsSizeRows[static_cast<size_t>(k)];
      if (size.kind != 0 && size.Contains(px, py) && UserSettings.FullScreen == 0 &&
          !IsWideModeBlocked()) {
        OptionsSizeHover.picture = size;
        OptionsSizeHover.shown = true;
        OptionsSizeHover.row = k;
        return true;
      }
    }
  }
  return false;
}

void SetPanelLevel(int s, int32_t value) {
  UserSettings.VoiceLevel[s] = value;
  if (s == kOptionsAllVoices)
    std::fill(UserSettings.VoiceLevel, UserSettings.VoiceLevel + kOptionsAllVoices, value);
}

bool HoverVoicePanel(int px, int py) {
  if (!IsDefined(OptionsControls[OptionsRowVoiceParts])) return false;
  const OptionsControl& base = OptionsControls[OptionsRowVoiceBase];
  const OptionsControl& roll = OptionsControls[OptionsRowVoiceRoll];
  const int s = VoicePanelSelection();
  if (base.Contains(px, py)) {
    Highlight(base, roll.litX, roll.litY, OptionsKindOverlayHighlight, OptionsRowVoiceBase);
    OptionsDragLock = 0;
    return true;
  }
  for (const OptionsControl& row : OptionsVoiceVolumeRows) {
    if (!IsDefined(row) || px < row.x || px > row.x + row.w - 1 || py < row.y ||
        py > row.y + row.h)
      continue;
    OptionsHoverRecord().value = OptionsRowVoiceBase;
    OptionsHoverRecord().kind = 0;
    if ((OptionsDragLock == 0 || OptionsDragLock == OptionsDragVoice) && LeftButtonDown() &&
        UserSettings.VoiceOn[s] != 0 && UserSettings.VoiceLevel[s] != row.value) {
      SetPanelLevel(s, row.value);
      PlayVoiceSample(s);
    }
    return true;
  }
  for (int c = 0; c < kOptionsAllVoices; ++c) {
    const OptionsControl& row = OptionsVoiceSelect[static_cast<size_t>(c)];
    if (!IsDefined(row) || !row.Contains(px, py)) continue;
    Highlight(row, roll.x, roll.y, OptionsKindHighlight, OptionsRowVoiceBase);
    OptionsDragLock = 0;
    return true;
  }
  const OptionsControl& all = OptionsVoiceSelect[kOptionsAllVoices];
  if (IsDefined(all) && all.Contains(px, py)) {
    Highlight(all, all.hoverX, all.hoverY, OptionsKindHighlight, OptionsRowVoiceBase);
    OptionsDragLock = 0;
    return true;
  }
  return false;
}

bool HoverSliders(int px, int py) {
  for (int k = OptionsRowColourR; k <= OptionsRowColourA; ++k) {
    if (OptionsDragLock != 0 && OptionsDragLock != k) continue;
    OptionsControl& row = OptionsControls[static_cast<size_t>(k)];
    if (!IsDefined(row)) continue;
    if (LeftButtonDown() && k == OptionsPressedColourRow) {
      SetColourSlider(k, px - row.x);
      ApplyWindowColor();
      OptionsDragLock = k;
      return true;
    }
    if (px >= row.x && px <= row.x + row.w + 255 && py >= row.y && py <= row.y + row.h) {
      OptionsHoverRecord().value = k;
      return true;
    }
  }
  return false;
}

}  // namespace

bool HoverOptionsScreen(int px, int py) {
  if (HoverMainRows(px, py) || HoverVoicePanel(px, py) || HoverSliders(px, py)) return true;
  if (OptionsDragLock != 0 && !LeftButtonDown()) {
    OptionsPressedColourRow = -1;
    OptionsDragLock = 0;
  }
  OptionsHoverRecord().kind = 0;
  OptionsHoverRecord().value = -1;
  OptionsSizeHover.shown = false;
  OptionsSizeHover.row = -1;
  return true;
}

}  // namespace tsumugi
