// A click on the options screen: the setting of the control under the
// pointer; the return control gives back the screen the options came from,
// and the right button clicks it.
#include <algorithm>

#include "common/render_lock.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "media/sound_lines.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/sound.h"
#include "system/game_commands.h"
#include "system/options_screen.h"
#include "system/options_screen_internal.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

constexpr char kReadme[] = "readme.txt";
// The channels the return stops: the voice and effect channels 0-2.
constexpr int32_t kReturnStopMask = 0xF;

// Any non-zero value counts as on, so a stored 5 turns to 0 and the next toggle gives 1.
void Toggle(uint8_t& flag) { flag = flag != 0 ? 0 : 1; }
void Toggle(int32_t& flag) { flag = flag != 0 ? 0 : 1; }

void ReturnFromOptions() {
  {
    // The mode, wait layer and running flag change under one hold of the lock, so other holders
    // never find the old mode with the new layer.
    RenderLockGuard lock(RenderLock);
    OptionsPressedColourRow = -1;
    StopSoundChannels(kReturnStopMask);
    GameMode = OptionsReturnState.gameMode;
    WaitLayer = OptionsReturnState.waitLayer;
    ScriptRunning = OptionsReturnState.scriptRunning;
    // Cleared only after being copied back above; the mode test below therefore reads GameMode,
    // not the saved record.
    OptionsReturnState.gameMode = 0;
    OptionsReturnState.scriptRunning = 0;
    if (GameMode == ModeTempMovie) ApplySoundLineVolumes();
  }
  ActiveWindowColor = UserWindowColor;
}

void ClickMusicSwitch() {
  // MusicLevel is left alone when the music goes off, so switching it on again brings back the
  // same level. With no track playing only the flag changes.
  if (UserSettings.MusicOn != 0) {
    UserSettings.MusicOn = 0;
    SetBgmBufferVolume(MuteVolume);
  } else {
    UserSettings.MusicOn = 1;
    if (CurrentBgmTrack != 0) SetChannelVolume(0, UserSettings.MusicLevel);
  }
}

void ToggleVoice(int32_t c) {
  // The channel is the control's value from the definition, so one outside the table is ignored.
  if (c >= 0 && c < kVoiceChannels) Toggle(UserSettings.VoiceOn[c]);
}

// Bit 0x1: the switches, choices and buttons.
void ClickSwitch(uint32_t kind, int32_t value) {
  UserSettingsRecord& s = UserSettings;
  // Return and reset must match the whole kind, while the tests below look for single bits. The
  // first match wins, so their order decides for a kind with several bits.
  if (kind == OptionsKindReturn) return ReturnFromOptions();
  if (kind == OptionsKindReset) {
    ResetDefaults();
    BgmFadeFlags = 0;
    return;
  }
  if (kind & OptionsKindMusic) return ClickMusicSwitch();
  if (kind & OptionsKindEffects) return Toggle(s.EffectOn);
  if (kind & (OptionsKindVoice | OptionsKindVoiceEx)) return ToggleVoice(value);
  // The four ranks are neighbouring bits: the first bit shifted by 2 sets FontRank 2.
  for (int n = 0; n < 4; ++n)
    if (kind & (OptionsKindFontRank0 << n)) {
      s.FontRank = n;
      return;
    }
  if (kind & OptionsKindFontFlag0) s.FontFlag = 0;
  else if (kind & OptionsKindFontFlag1) s.FontFlag = 1;
  else if (kind & OptionsKindSkip0) s.SkipReadTextOnly = 0;
  else if (kind & OptionsKindSkip1) s.SkipReadTextOnly = 1;
  else if (kind & OptionsKindShadow) Toggle(s.FontShadow);
  else if (kind & OptionsKindAutoRank0) s.AutoRank = 0;
  else if (kind & (OptionsKindAutoRank0 << 1)) s.AutoRank = 1;
  else if (kind & (OptionsKindAutoRank0 << 2)) s.AutoRank = 2;
  else if (kind & OptionsKindAutoWait) Toggle(s.AutoWait);
  else if (kind & OptionsKindEffectFlag) Toggle(s.EffectFlag);
  else if (kind & OptionsKindMovieMenu) Toggle(s.MovieMenu);
  else if (kind & OptionsKindWindowed) EnterWindowedMode();
  else if (kind & OptionsKindFullScreen) EnterFullScreenMode();
  else if (kind & OptionsKindTitle) RunGameCommand(CommandReturnToTitle);
  else if (kind & OptionsKindExit) RunGameCommand(CommandQuitGame);
}

// Bit 0x2: a level row; a channel switched off keeps its level.
void ClickLevel(const OptionsControl& row) {
  UserSettingsRecord& s = UserSettings;
  if (row.kind & OptionsKindMusic) {
    if (s.MusicOn == 0) return;
    s.MusicLevel = row.value;
    ApplyMusicLevel();
  } else if (row.kind & OptionsKindEffects) {
    if (s.EffectOn == 0) return;
    // The sample plays only when the level changes, but the line volume is set on every click on
    // the row.
    if (s.EffectLevel != row.value) {
      s.EffectLevel = row.value;
      PlayEffectSample();
    }
    SetSoundLineVolume(0, SoundVolumeScale(s.EffectLevel));
  } else if (row.kind & (OptionsKindVoice | OptionsKindVoiceEx)) {
    // For a voice level row litX carries the voice channel, because value is already taken by the
    // level.
    const int c = row.litX;
    if (c < 0 || c >= kOptionsVoiceSelectRows || s.VoiceOn[c] == 0) return;
    if (s.VoiceLevel[c] == row.value) return;
    s.VoiceLevel[c] = row.value;
    PlayVoiceSample(c);
    // The new level reaches the playing channel only if the shown message has this voice;
    // otherwise it is just stored.
    if (ShownMessageHasVoice(c)) SetChannelVolume(2, s.VoiceLevel[c]);
  }
}

// True once a main row has taken the click. A size row changes its setting without ending the
// search, so the handlers after this one still see that click.
bool ClickMainRows(int px, int py) {
  for (int k = 0; k < kOptionsClickRows; ++k) {
    const OptionsControl& row = OptionsControls[static_cast<size_t>(k)];
    // Where rows overlap, the one with the lower index takes the click.
    if (row.kind != 0 && row.Contains(px, py)) {
      if (row.kind & OptionsKindClick) ClickSwitch(row.kind, row.value);
      else if (row.kind & OptionsKindLevel) ClickLevel(row);
      else if (row.kind & OptionsKindShadow) Toggle(UserSettings.FontShadow);
      return true;
    }
    // Size row k is tested right after main row k, so a main row that is hit hides the size rows
    // from its own index on.
    if (k >= kOptionsSizeRows) continue;
    const OptionsControl& size = OptionsSizeRows[static_cast<size_t>(k)];
    // The size choice is ignored in full screen and while wide mode is blocked.
    if (size.kind == 0 || !size.Contains(px, py) || UserSettings.FullScreen != 0 ||
        IsWideModeBlocked())
      continue;
    if ((size.kind & OptionsSizePlain) && UserSettings.WideFullScreen == 1)
      UserSettings.WideFullScreen = 0;
    else if ((size.kind & OptionsSizeWide) && UserSettings.WideFullScreen == 0)
      UserSettings.WideFullScreen = 1;
  }
  return false;
}

// Only a readme.txt that is a file of the game folder is handed on.
void OpenHelp() {
  // The window is restored and minimized whether or not the readme exists.
  EnterWindowedMode();
  Os().ShowMainWindow(ShowCommand::Minimize);
  if (IsRegularFileInGameFolder(kReadme)) Os().ShellOpen(kReadme, ShellVerb::Open);
}

void ClickDefault() {
  // The defaults are written first, because the volume calls below read the new levels from
  // UserSettings. The voice channel takes the level of voice 0.
  DefaultButtonDefaults();
  BgmFadeFlags = 0;
  ReadColourSliders();
  ApplyWindowColor();
  SetChannelVolume(0, UserSettings.MusicLevel);
  SetChannelVolume(1, UserSettings.EffectLevel);
  SetChannelVolume(2, UserSettings.VoiceLevel[0]);
}

void CopyToAllVoices(uint8_t on) {
  // Fills entries 0 to kOptionsAllVoices - 1; the entry for all voices lies just behind them and
  // is toggled by the caller.
  std::fill(UserSettings.VoiceOn, UserSettings.VoiceOn + kOptionsAllVoices, on);
}

bool ClickVoicePanel(int px, int py) {
  if (!IsDefined(OptionsControls[OptionsRowVoiceParts])) return false;
  UserSettingsRecord& s = UserSettings;
  // Read once, so the switch and the volume act on the voice selected before this click, even if
  // the click also picks another below.
  const int sel = VoicePanelSelection();
  bool hit = false;
  if (OptionsControls[OptionsRowVoiceBase].Contains(px, py)) {
    Toggle(s.VoiceOn[sel]);
    if (sel == kOptionsAllVoices) CopyToAllVoices(s.VoiceOn[sel]);
    hit = true;
  }
  // Tested after the toggle above: a click that has just switched the voice off cannot also change
  // its level.
  if (s.VoiceOn[sel] != 0) {
    for (const OptionsControl& row : OptionsVoiceVolumeRows) {
      if (!IsDefined(row) || !row.Contains(px, py)) continue;
      if (s.VoiceLevel[sel] != row.value) {
        s.VoiceLevel[sel] = row.value;
        // The level for all voices is copied to each of them before the sample plays.
        if (sel == kOptionsAllVoices)
          std::fill(s.VoiceLevel, s.VoiceLevel + kOptionsAllVoices, row.value);
        PlayVoiceSample(sel);
      }
      hit = true;
      break;
    }
  }
  for (int c = 0; c < kOptionsVoiceSelectRows; ++c) {
    const OptionsControl& row = OptionsVoiceSelect[static_cast<size_t>(c)];
    if (!IsDefined(row) || !row.Contains(px, py)) continue;
    // Clicking the voice already selected counts as a hit but leaves the last voice remembered.
    if (c != sel) {
      VoicePanelSelection() = c;
      ForgetLastVoice();
    }
    hit = true;
    break;
  }
  return hit;
}

void ClickSliders(int px, int py) {
  for (int k = OptionsRowColourR; k <= OptionsRowColourA; ++k) {
    const OptionsControl& row = OptionsControls[static_cast<size_t>(k)];
    // The track is 255 pixels longer than the row's width, edges included: x 100 with w 20 takes
    // px 100 to 375 and hands on 0 to 275.
    if (!IsDefined(row) || px < row.x || px > row.x + row.w + 255 || py < row.y ||
        py > row.y + row.h)
      continue;
    SetColourSlider(k, px - row.x);
    OptionsPressedColourRow = k;
    // Otherwise the sample follows at the first step of the drag.
    if (Os().IsKeyDown(VkReturn)) ApplyWindowColor();
    return;
  }
  // Without a slider under the pointer the pressed row becomes 0, not the -1 set on leaving the
  // screen.
  OptionsPressedColourRow = 0;
}

}  // namespace

bool ClickOptionsScreen(int px, int py) {
  // The handlers run from the main rows down to the sliders and the first to report a hit ends the
  // click, so the sliders get only what nothing else took.
  if (ClickMainRows(px, py)) return true;
  const OptionsControl& help = OptionsControls[OptionsRowHelp];
  if (IsDefined(help) && help.Contains(px, py)) {
    OpenHelp();
    return true;
  }
  const OptionsControl& defaults = OptionsControls[OptionsRowDefault];
  if (IsDefined(defaults) && defaults.Contains(px, py)) {
    ClickDefault();
    return true;
  }
  if (ClickVoicePanel(px, py)) return true;
  ClickSliders(px, py);
  return true;
}

bool CancelOptionsScreen() {
  for (int k = 0; k < OptionsRowHover + 1; ++k) {
    const OptionsControl& row = OptionsControls[static_cast<size_t>(k)];
    // Clicks one pixel inside the return control, so the right button takes the same path as the
    // left and an earlier row covering that point would get the click. Without a return control
    // nothing happens.
    if (row.kind & OptionsKindReturnBit) return ClickOptionsScreen(row.x + 1, row.y + 1);
  }
  return true;
}

}  // namespace tsumugi
