// The user's settings, their three default sets and the three copies of the
// message-window colour.
#pragma once

#include <cstdint>

namespace tsumugi {

inline constexpr int kVoiceChannels = 29;  // the options screen offers 0-20
inline constexpr int kMaxVolumeLevel = 20;

struct UserSettingsRecord {
  int32_t FontRank = 0;          // text speed 0-3; 0 shows a message at once
  int32_t FontFlag = 0;          // 0/1: the read-text display
  int32_t AutoRank = 0;          // auto-mode speed 0-2
  uint8_t FontShadow = 0;        // 1: one-pixel text shadow
  uint8_t SkipReadTextOnly = 0;  // 1: skipping stops at unread text
  uint8_t AutoWait = 0;          // 1: auto mode waits for the voice
  int32_t EffectFlag = 0;        // 1: transitions finish at once
  uint8_t FullScreen = 0;
  uint8_t WideFullScreen = 0;    // full screen as the scaled 1280x720 picture
  uint8_t MovieModeAutoMatic = 0;
  uint8_t MovieMenu = 0;
  uint8_t ModeFlag = 0;
  int32_t QuickSaveExists = 0;
  uint8_t MusicOn = 0;
  uint8_t EffectOn = 0;
  uint8_t VoiceOn[kVoiceChannels] = {};
  int32_t MusicLevel = 0;        // VolumeLevel 0-20
  int32_t EffectLevel = 0;
  int32_t VoiceLevel[kVoiceChannels] = {};
  bool operator==(const UserSettingsRecord&) const = default;
};
extern UserSettingsRecord UserSettings;

struct WindowColorRecord {
  int32_t r = 0;
  int32_t g = 0;
  int32_t b = 0;
  int32_t a = 0;
  bool operator==(const WindowColorRecord&) const = default;
};
// The options screen's slider values (saved), what the compositors use, and
// what the script's SetWindowColor gave (restored by the default button).
extern WindowColorRecord UserWindowColor;
extern WindowColorRecord ActiveWindowColor;
extern WindowColorRecord DefaultWindowColor;

// Start-up without settings: every field of the settings file, voices 21-28
// off at level 0, the read-text and extras tables cleared, the auto-wait
// timers zeroed; the window colour is kept.
void StartupDefaults();
// Its two halves, for a start-up where only one of the two files loaded:
// the settings file's fields (and the auto-wait timers), and the flag
// file's tables.
void StartupSettingDefaults();
void StartupFlagDefaults();
// The settings StartupDefaults gives, as a record.
UserSettingsRecord StartupDefaultSettings();
// The options screen's default button. Changes the settings and the colour
// copies only; the button itself then applies the colour (ApplyWindowColor),
// sets the live volumes (SetChannelVolume 0 music, 1 effects, 2 voice 0) and
// clears BgmFadeFlags of the sound device.
void DefaultButtonDefaults();
// The options screen's reset control: voices 0-3 only, nothing re-applied
// live; BgmFadeFlags is cleared by the sound device's owner as above.
void ResetDefaults();

// The script's SetWindowColor: on a first run (user copy all zero) or for
// the colour the user already has, all three copies take it; otherwise only
// the default copy does.
void SetDefaultWindowColor(int r, int g, int b, int a);
// The settings reader: the user and active copies.
void SetUserWindowColor(int r, int g, int b, int a);
int GetWindowRed();
int GetWindowGreen();
int GetWindowBlue();
int GetWindowAlpha();

}  // namespace tsumugi
