/*
 * Defines the settings and the three window colours. The getters read the user copy alone, so a
 * change to the active or default colour does not show through them.
 */
#include "state/settings.h"

namespace tsumugi {

UserSettingsRecord UserSettings;
WindowColorRecord UserWindowColor;
WindowColorRecord ActiveWindowColor;
WindowColorRecord DefaultWindowColor;

int GetWindowRed() { return UserWindowColor.r; }
int GetWindowGreen() { return UserWindowColor.g; }
int GetWindowBlue() { return UserWindowColor.b; }
int GetWindowAlpha() { return UserWindowColor.a; }

}  // namespace tsumugi
