// What the options screen's controls change beyond the settings record: the
// live volumes, the samples played at a new level, and the window mode.
#include <algorithm>

#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/sound.h"
#include "state/upcalls.h"
#include "system/options_screen_internal.h"

namespace tsumugi {

// Returns early when the options screen was opened from a movie or when no track is playing;
// otherwise the saved level goes straight to channel 0.
void ApplyMusicLevel() {
  // A movie's sound plays on the music channel's place: it keeps its level.
  if (OptionsReturnState.gameMode == ModeMovie || CurrentBgmTrack == 0) return;
  SetChannelVolume(0, UserSettings.MusicLevel);
}

// There is no bounds check, so c must be a valid index of SampleVoiceTable, 0 to 20. The same
// number selects the sound kind, counted up from SoundKindVoiceBase.
void PlayVoiceSample(int c) {
  PlayGameSound(SoundKindVoiceBase + c, SampleVoiceTable[static_cast<size_t>(c)]);
}

void PlayEffectSample() { PlayGameSound(SoundKindSeSample, SeSampleEntry); }

bool ShownMessageHasVoice(int c) {
  // The clamp keeps the index inside the history, so a saved position of -1 reads record 0.
  const int32_t at = std::clamp(OptionsReturnState.historyPosition, 0, kHistoryRecords - 1);
  const MessageRecord& shown = MessageHistory.records[at];
  // A voice of 0 means the message has none, so its character number is not trusted on its own.
  return shown.voice != 0 && shown.voiceCharacter == c;
}

namespace {

// The default case stands for row 253, alpha, but would also catch a row out of range; callers
// must pass 250 to 253.
int32_t* UserComponent(int row) {
  switch (row - OptionsRowColourR) {
    case 0:
      return &UserWindowColor.r;
    case 1:
      return &UserWindowColor.g;
    case 2:
      return &UserWindowColor.b;
    default:
      return &UserWindowColor.a;
  }
}

}  // namespace

// Other rows are ignored. The slider and the colour component get the same clamped number, so they
// cannot disagree: 300 is stored as 255 in both, and -5 as 0.
void SetColourSlider(int row, int value) {
  if (row < OptionsRowColourR || row > OptionsRowColourA) return;
  value = std::clamp(value, 0, 255);
  OptionsControls[static_cast<size_t>(row)].value = value;
  *UserComponent(row) = value;
}

void ReadColourSliders() {
  for (int row = OptionsRowColourR; row <= OptionsRowColourA; ++row)
    OptionsControls[static_cast<size_t>(row)].value = *UserComponent(row);
}

void EnterWindowedMode() {
  // Acts only on an exact 1, so a repeated call does not switch the window again.
  if (UserSettings.FullScreen != 1) return;
  UserSettings.FullScreen = 0;
  CallReturnToWindow(false, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
}

void EnterFullScreenMode() {
  if (UserSettings.FullScreen != 0) return;
  UserSettings.FullScreen = 1;
  // The wide setting alone is not enough: a blocked wide mode falls back to the unscaled full
  // screen.
  const bool scaled = UserSettings.WideFullScreen != 0 && !IsWideModeBlocked();
  CallEnterFullScreen(scaled, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
}

}  // namespace tsumugi
