// The three default sets of the user's settings (state/settings.h) and the
// setters of the message-window colour.
#pragma once

#include <cstdint>

#include "state/settings.h"

namespace tsumugi {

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

}  // namespace tsumugi
