/*
 * Steps the fades of a load and of the return to the title, and makes the switch at the moment the
 * fade is complete. Until then the step functions return TransitionRunning; a slot load or title
 * return finishes on that same call, while a quick load goes on running with WaitLayer handed to
 * the screen fade. Both loads silence the music and clear the history before reading the save,
 * then pick modes and layers by SavedGameMode.
 */
#include <cstdint>
#include <cstring>

#include "common/random.h"
#include "media/ogg_decoder.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "platform/platform.h"
#include "screen/transition_internal.h"
#include "script/game_reset.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/sound.h"
#include "system/custom_menu.h"
#include "system/load_fades.h"
#include "system/options_screen.h"
#include "system/save_files.h"

namespace tsumugi::transition {
namespace {

constexpr int kQuickButtons = 25;
constexpr int kQuickSaveNotice = 26;
constexpr int kSkipIndicator = 17;
constexpr int32_t kStopMusicChannels = 3;
constexpr int32_t kAfterLoadSpeed = 3000;
constexpr int32_t kCustomMenuCoverSpeed = 2800;
constexpr int32_t kChartCoverSpeed = 4500;
constexpr size_t kGlyphSheetClearBytes = 422400;
constexpr uint8_t kJpegKindMovie = 1;
constexpr uint8_t kJpegKindRandom = 2;

uint32_t Now() { return Os().NowMs(); }

// Runs ahead of the save read in both loads; called later it would wipe whatever records the read
// had put back.
void ClearHistory() { std::memset(&MessageHistory, 0, sizeof MessageHistory); }

void StopMusicAndSounds() {
  StopBgmChannel();
  CloseBgmDecoder();
}

// What every load does after the save has been read.
void AfterLoadCommon(bool quickLoad) {
  std::memset(TextLineStarts, 0, sizeof TextLineStarts);
  AutoMode = 0;
  SkipMode = 0;
  LayerTable[LayerNameWindow].state = LayerStateShown;
  LayerTable[LayerNameWindow].alpha = 255;
  if (SavedGameMode == ModeCrossMenu) {
    GameMode = ModeCrossMenu;
    ClickWaitCount = 0;
  }
  if (quickLoad && SavedGameMode == ModeText) LayerTable[LayerMessageText].state = 0;
  for (int index : {LayerCharacterA, LayerCharacterB}) LayerTable[index].state &= ~LayerStateCharacterEffect;
  if (JpegBackgroundState[0] == kJpegKindMovie) LayerTable[LayerBackground].state = LayerStateMovieLoop;
  else if (JpegBackgroundState[0] == kJpegKindRandom) LayerTable[LayerBackground].state = LayerStateRandomMovie;
  if (RandomSeState.active != 0 && RandomSeState.count > 0) {
    // The clamp keeps the random index inside the list when the count is too large, and the test
    // above keeps the modulus from being zero: a count of 3 picks entry 0, 1 or 2.
    const int count = RandomSeState.count < kRandomSeListSize ? RandomSeState.count : kRandomSeListSize;
    PlayGameSound(SoundKindSe, RandomSeState.list[Random15() % count]);
  }
  ApplyWindowColor();
}

int EndQuickLoad() {
  StopMusicAndSounds();
  StopSoundChannels(kStopMusicChannels);
  ClearHistory();
  BgmFadeFlags = 0;
  TransitionStart = Now();
  // Leaving WaitQuickLoadFade keeps StepLoadFade from taking its quick-load branch again and
  // reading the save a second time.
  WaitLayer = LayerScreenFade;
  LayerRecord& cover = LayerTable[LayerScreenFade];
  cover.alpha = 255;
  cover.state = LayerStateAfterLoadFade;
  cover.speed = kAfterLoadSpeed;
  LayerTable[kQuickButtons].state = LayerStateShown;
  LayerTable[kQuickSaveNotice].state = 0;
  LayerTable[kSkipIndicator].state = 0;
  ReadShortSave(kQuickSaveFile);
  AfterLoadCommon(true);
  return TransitionRunning;
}

int EndSlotLoad(LayerRecord& r) {
  StopMusicAndSounds();
  ClearHistory();
  StopSoundChannels(kStopMusicChannels);
  TransitionStart = Now();
  r.alpha = 255;
  if (BackgroundPicture.size() >= 4) std::memset(BackgroundPicture.data(), 0, 4);
  // A sheet smaller than the cleared span is left alone entirely rather than cleared in part.
  if (TextSheetGlyphs.size() >= kGlyphSheetClearBytes)
    std::memset(TextSheetGlyphs.data(), 0, kGlyphSheetClearBytes);
  r.state = LayerStateAfterLoadFade;
  r.speed = kAfterLoadSpeed;
  GameMode = ModeLoading;
  ReadSlotSave(PendingLoadFile);
  // This branch returns before AfterLoadCommon, so the resets there, AutoMode and SkipMode among
  // them, are not made for a custom menu.
  if (SavedGameMode == ModeCustomMenu) {
    // The custom menu comes back under its own opening fade.
    r.state = 0;
    r.speed = 0;
    TransitionStart = Now();
    WaitLayer = 0;
    GameMode = ModeScriptOnly;
    LayerRecord& cover = LayerTable[LayerScreenFade];
    cover.alpha = 255;
    cover.speed = kCustomMenuCoverSpeed;
    cover.state = LayerStateFadeOut;
    LayerTable[LayerNameWindow].state = 0;
    LayerTable[LayerMessageText].state = 0;
    OpenCustomMenu(AuxLayerTable[AuxWindowGeometry].imageId);
    AuxLayerTable[AuxCustomMenuFade].state = LayerStateFadeOut;
    std::memset(TransitionPicture.data(), 0, TransitionPicture.size());
    return TransitionFinished;
  }
  // There is no return here: the script is restarted from its number and the wait ended, and the
  // common steps below still run.
  if (SavedGameMode == ModeRChart) {
    CommandCounter = 0;
    JumpToScript(CurrentScriptNumber);
    r.state = LayerStateShown;
    EndWait();
  }
  AfterLoadCommon(false);
  if (SavedGameMode == ModeChart) {
    r.state = 0;
    r.speed = kAfterLoadSpeed;
    std::memset(SystemSheetMask.data(), 0, SystemSheetMask.size());
    WaitLayer = WaitRouteChartFade;
    GameMode = ModeChartIntro;
    LayerRecord& cover = LayerTable[LayerScreenFade];
    cover.alpha = 255;
    cover.state = LayerStateFadeOut;
    cover.speed = kChartCoverSpeed;
    TransitionStart = Now();
    // Replaces the start time and the alpha set just above, so it has to stay after them.
    if (UserSettings.EffectFlag != 0) {
      TransitionStart = 0;
      cover.alpha = 15;
    }
    ScriptRunning = 0;
    ClickWaitCount = 1;
  }
  return TransitionFinished;
}

void ReturnToTitle() {
  SelectScriptArchive(0);
  JumpToScript(1);
  StopSoundChannels(kStopMusicChannels);
  CommandCounter = 0;
  CurrentScriptNumber = 1;
  // Both tables zeroed; record 25 survives (state 0) while it holds the
  // quick-save flag.
  ResetLayerTables();
  std::memset(TextLineStarts, 0, sizeof TextLineStarts);
  ScriptRunning = 1;
  ResetGameState();
  WaitLayer = 0;
  CopyTransitionToBackground();
  // These values go in after ResetLayerTables, which would zero them. A 640-wide screen gets a
  // window 100 high with its text at 60, 62; any other width gets 166 and 85, 88.
  const bool narrow = ScreenWidth == 640;
  LayerTable[LayerMessageWindow].height = narrow ? 100 : 166;
  LayerTable[LayerMessageText].x = narrow ? 60 : 85;
  LayerTable[LayerMessageText].y = narrow ? 62 : 88;
}

}  // namespace

int StepLoadFade(LayerRecord& r) {
  if (WaitLayer == WaitQuickLoadFade) {
    LayerRecord& cover = LayerTable[LayerScreenFade];
    // Level 255 is still stored and waits for another step; the first level above it, such as 256,
    // ends the fade without being written to alpha.
    const int level = FadeLevel(cover.speed);
    if (level <= 255) {
      cover.alpha = level;
      return TransitionRunning;
    }
    return EndQuickLoad();
  }
  if (AdvanceFadeIn(r)) return TransitionRunning;
  return EndSlotLoad(r);
}

int StepTitleFade(LayerRecord& r) {
  if (AdvanceFadeIn(r)) return TransitionRunning;
  ReturnToTitle();
  return TransitionFinished;
}

}  // namespace tsumugi::transition
