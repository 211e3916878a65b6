/*
 * Builds the default sets from one shared base, which each set completes with its own effect level
 * and number of voices switched on. The start-up set is a fresh record that replaces UserSettings
 * whole, while the two options-screen sets write over the live record, so fields they do not name
 * keep their current values. The window colour is held in three copies, default, user and active,
 * and the setters decide which of them follow a new colour.
 */
#include "system/user_settings.h"

#include <cstring>

#include "state/run_state.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi {

namespace {

constexpr int kDefaultVoiceLevel = 10;
constexpr int kOfferedVoices = 21;

// The fields the three sets share.
void CommonDefaults(UserSettingsRecord& s) {
  s.FontRank = 2;
  s.FontFlag = 1;
  s.AutoRank = 1;
  s.FontShadow = 1;
  s.SkipReadTextOnly = 0;
  s.AutoWait = 1;
  s.EffectFlag = 0;
  s.MovieModeAutoMatic = 1;
  s.ModeFlag = 1;
  s.MusicOn = 1;
  s.EffectOn = 1;
  s.MusicLevel = 10;
}

void VoicesOn(UserSettingsRecord& s, int count) {
  for (int c = 0; c < count; ++c) {
    s.VoiceOn[c] = 1;
    s.VoiceLevel[c] = kDefaultVoiceLevel;
  }
}

void ClearAutoWaitTimers() {
  AutoWaitStart = 0;
  AutoWaitDelay = 0;
}

}  // namespace

UserSettingsRecord StartupDefaultSettings() {
  UserSettingsRecord s;
  CommonDefaults(s);
  s.EffectLevel = 12;
  VoicesOn(s, kOfferedVoices);
  return s;
}

void StartupSettingDefaults() {
  UserSettings = StartupDefaultSettings();
  ClearAutoWaitTimers();
}

void StartupFlagDefaults() {
  std::memset(ReadTextTable, 0, sizeof ReadTextTable);
  std::memset(OmakeTable, 0, sizeof OmakeTable);
}

void StartupDefaults() {
  StartupSettingDefaults();
  StartupFlagDefaults();
}

void DefaultButtonDefaults() {
  // FullScreen, MovieMenu and the voices from 21 on are not touched here.
  CommonDefaults(UserSettings);
  UserSettings.EffectLevel = 12;
  VoicesOn(UserSettings, kOfferedVoices);
  ClearAutoWaitTimers();
  UserWindowColor = DefaultWindowColor;
  ActiveWindowColor = DefaultWindowColor;
}

void ResetDefaults() {
  CommonDefaults(UserSettings);
  UserSettings.EffectLevel = 10;
  UserSettings.FullScreen = 0;  // the display mode itself stays as it is
  UserSettings.MovieMenu = 0;
  VoicesOn(UserSettings, 4);
  ClearAutoWaitTimers();
}

void SetDefaultWindowColor(int r, int g, int b, int a) {
  const WindowColorRecord colour{r, g, b, a};
  DefaultWindowColor = colour;
  // An all-zero user copy counts as not chosen yet. With a user colour of 10,20,30,200 and a
  // script colour of 0,0,80,128, only the default copy changes, and DefaultButtonDefaults can
  // bring it in later.
  if (UserWindowColor == WindowColorRecord{} || UserWindowColor == colour) {
    UserWindowColor = colour;
    ActiveWindowColor = colour;
  }
}

void SetUserWindowColor(int r, int g, int b, int a) {
  UserWindowColor = WindowColorRecord{r, g, b, a};
  ActiveWindowColor = UserWindowColor;
}

}  // namespace tsumugi
