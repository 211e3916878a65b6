// The user's settings and the three copies of the message-window colour.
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

// The colour the options screen shows (the user copy).
int GetWindowRed();
int GetWindowGreen();
int GetWindowBlue();
int GetWindowAlpha();

}  // namespace tsumugi
