// The numbered commands that the message-window buttons, the wheel and the
// paging keys share, and the voice replay of the shown history record.
#include "media/sound_dispatcher.h"
#include "shell/game_commands.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/sound.h"
#include "system/confirm_box_open.h"

namespace tsumugi {
namespace {

bool ReturnToTitle() {
  if (GameMode == ModeTempMovie) return true;
  const bool onSavePages = GameMode == ModeSaveScreen || GameMode == ModeLoadScreen;
  if (!onSavePages && WaitLayer != 0) return false;
  OpenConfirmBox(SaveMenuClosed != 0 ? ConfirmReturnToTitleAlt : ConfirmReturnToTitle, 0);
  return true;
}

// The save and load pages are not built yet: the command ends a running
// skip, as its first step does, and opens nothing.
bool OpenSavePage() {
  SkipMode = 0;
  return true;
}

}  // namespace

bool RunGameCommand(int32_t id) {
  switch (id) {
    case CommandReturnToTitle:
      return ReturnToTitle();
    case CommandQuitGame:
      OpenConfirmBox(ConfirmQuitGame, 0);
      return true;
    case CommandSaveScreen:
    case CommandLoadScreen:
      return OpenSavePage();
    // The history view, the backlog and the options screen come with their
    // screens; until then these commands change nothing.
    case CommandHistoryBack:
    case CommandHistoryForward:
    case CommandOptions:
    default:
      return true;
  }
}

bool ReplayHistoryVoice() {
  if (WindowButtonLock != 0) return true;
  if (HistoryPosition < 0 || HistoryPosition >= kHistoryRecords) return true;
  const MessageRecord& record = MessageHistory.records[HistoryPosition];
  if (record.voice == 0) return true;
  StopSoundChannels(SoundStopVoice);
  // With no music current, track 0 is started before the voice.
  if (CurrentBgmTrack == 0) PlayGameSound(SoundKindBgm, 0);
  PlayGameSound(SoundKindVoiceExBase + record.voiceCharacter, record.voice);
  return true;
}

}  // namespace tsumugi
