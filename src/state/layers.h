// The whole visible scene: the LayerTable (64 records indexed by LayerIndex,
// index 0 never a layer) and the AuxLayerTable (32 records). Written on the
// main thread under RenderLock, read by the compositor on the render thread.
#pragma once

#include <cstdint>

namespace tsumugi {

struct LayerRecord {
  int32_t x;
  int32_t y;
  int32_t srcX;
  int32_t srcY;
  int32_t width;
  int32_t height;
  int32_t alpha;
  int32_t imageId;
  int32_t state;
  int32_t speed;
};
static_assert(sizeof(LayerRecord) == 40);

enum LayerIndex : int {
  LayerBackground = 1,
  LayerSecondBackground = 2,
  LayerCharacterA = 3,
  LayerCharacterB = 4,
  LayerMessageWindow = 5,
  LayerMessageText = 6,
  LayerClickIcon = 7,
  LayerNameWindow = 8,
  LayerParts = 9,
  LayerScreenFade = 10,
  LayerAnimeSheet = 11,
  LayerEffect = 12,
  LayerModePanel = 13,
  LayerMovie = 14,
  LayerCharacterChange = 15,
  LayerWindowButtons = 16,  // records 16-18, 25, 26
  LayerAnimeWait = 19,
  LayerWindowOption = 21,
  LayerSelection = 22,
  LayerObjectPart = 23,
  LayerObjectTarget = 24,
  LayerRuleTransition = 27,
  LayerSlotRoll = 28,
  LayerObjectAnime = 29,
  LayerOverlay = 30,
  LayerTelop = 31,
  LayerCharaMode = 40,  // slots 40-48
};

inline constexpr int kLayerTableSize = 64;
inline constexpr int kAuxLayerTableSize = 32;

extern LayerRecord LayerTable[kLayerTableSize];
extern LayerRecord AuxLayerTable[kAuxLayerTableSize];

// LayerRecord.state values. The low ones mean the same on every layer; the
// others belong to the layers named beside them, so one value can have
// several names.
inline constexpr int32_t LayerStateHidden = 0;
inline constexpr int32_t LayerStateShown = 0x1;
inline constexpr int32_t LayerStateFadeIn = 0x2;
inline constexpr int32_t LayerStateFadeOut = 0x4;
inline constexpr int32_t LayerStateCrossFade = 0x8;               // 2
inline constexpr int32_t LayerStateBlockReveal = 0x10;            // 2, 10
inline constexpr int32_t LayerStateTextReveal = 0x40;             // 6
inline constexpr int32_t LayerStateCharacterChange = 0x80;        // 15
inline constexpr int32_t LayerStateReturnFade = 0x100;            // the awaited record
inline constexpr int32_t LayerStateAllCharactersFadeOut = 0x200;  // 3, 4, 40
inline constexpr int32_t LayerStateAfterLoadFade = 0x400;         // 10
inline constexpr int32_t LayerStateMovieLoop = 0x800;             // 1: JPEG movie, wraps count loops
inline constexpr int32_t LayerStateMovieWait = 0x1000;            // 1: JPEG movie, wraps count the wait
inline constexpr int32_t LayerStateLayerAnime = 0x2000;           // 3, 4
inline constexpr int32_t LayerStateObjectMove = 0x2000;           // 24
inline constexpr int32_t LayerStateRandomMovie = 0x2000;          // 1
inline constexpr int32_t LayerStateLayerAnimeAlt = 0x4000;        // 3, 4
inline constexpr int32_t LayerStateReturnJump = 0x4000;           // 10
inline constexpr int32_t LayerStateMovieToEnd = 0x4000;           // 1
inline constexpr int32_t LayerStateCharacterEffect = 0x8000;      // 3-5
inline constexpr int32_t LayerStateAnimeWait = 0x10000;           // 19
inline constexpr int32_t LayerStateSlide = 0x20000;               // 1
inline constexpr int32_t LayerStateChoicePresentation = 0x40000;  // 22
inline constexpr int32_t LayerStateAnimeEnded = 0x60000;          // 3, 4
inline constexpr int32_t LayerStateMovieScriptWait = 0x80000;     // 12
inline constexpr int32_t LayerStateMenuFadeBlank = 0x100000;      // 10
inline constexpr int32_t LayerStateMenuFadeBlankHide = 0x200000;  // 10
inline constexpr int32_t LayerStateMenuFadeIn = 0x400000;         // 10
inline constexpr int32_t LayerStatePanelChange = 0x800000;        // 2
inline constexpr int32_t LayerStateShakeVertical = 0x1000000;     // 12
inline constexpr int32_t LayerStateShakeHorizontal = 0x2000000;   // 12
inline constexpr int32_t LayerStateJitter = 0x4000000;            // 12
inline constexpr int32_t LayerStateInvert = 0x8000000;            // 12
inline constexpr int32_t LayerStateScreenEffects = 0xF000000;     // 12: any of the four
inline constexpr int32_t LayerStateTimedWait = 0x10000000;        // 12
inline constexpr int32_t LayerStateTextFadeOut = 0x20000000;      // 6
inline constexpr int32_t LayerStateLoadFade = 0x40000000;         // 10, 25
inline constexpr int32_t LayerStateTitleFade = static_cast<int32_t>(0x80000000u);  // 10

// The slot roll of LayerSlotRoll (28).
inline constexpr int32_t SlotRollLoop = 0x1;
inline constexpr int32_t SlotRollOnce = 0x10;
inline constexpr int32_t SlotRollDone = 0x20;
inline constexpr int32_t SlotRollHeld = 0x40;

// The slide show of LayerOverlay (30).
inline constexpr int32_t SlideShowCrossFade = 0x2;
inline constexpr int32_t SlideShowWipe = 0x4;
inline constexpr int32_t SlideShowMasked = 0x10;  // with SlideShowWipe or SlideShowGated
inline constexpr int32_t SlideShowRandom = 0x20;
inline constexpr int32_t SlideShowGated = 0x100;
inline constexpr int32_t SlideShowGatedRandom = 0x200;
// 1 while the slide show of LayerOverlay may advance.
extern uint8_t SlideShowRunning;

// The telop text effects, kept in LayerTelop (31) and LayerMessageText (6).
inline constexpr int32_t TelopTextFadeOut = 0x10;
inline constexpr int32_t TelopTextTypewriter = 0x20;
inline constexpr int32_t TelopTextFadeOutAlt = 0x40;
inline constexpr int32_t TelopTextTypewriterTail = 0x80;
inline constexpr int32_t TelopTextCharFadeOut = 0x100;
inline constexpr int32_t TelopTextCharFadeIn = 0x200;

// The patterns of the block reveal.
inline constexpr int32_t BlockRevealColumns = 1;
inline constexpr int32_t BlockRevealRows = 2;

// WaitLayer codes beside the LayerIndex values.
inline constexpr int32_t WaitNone = 0;
inline constexpr int32_t WaitWindowGroupFade = 1;  // LayerBackground's index doubles for it
inline constexpr int32_t WaitQuickLoadFade = 25;
inline constexpr int32_t WaitRouteChartFade = 32;
inline constexpr int32_t WaitFreeParts = 100;
inline constexpr int32_t WaitCharacterMotion = 200;

// AuxLayerTable records in use.
inline constexpr int AuxWindowGroupFade = 1;
inline constexpr int AuxFreeParts = 2;
inline constexpr int AuxRuleFade = 10;
inline constexpr int AuxWindowGeometry = 11;
inline constexpr int AuxSavedWindowButtonA = 15;
inline constexpr int AuxSavedWindowButtonB = 16;
inline constexpr int AuxConfirmReset = 20;
inline constexpr int AuxCharacterMotion = 25;  // 25-27
inline constexpr int AuxCustomMenuFade = 30;

// The two AuxLayerTable records that carry names of their own.
inline LayerRecord& FreePartsLayer = AuxLayerTable[AuxFreeParts];
inline LayerRecord& RuleFadeRecord = AuxLayerTable[AuxRuleFade];

// Movie state bits of LayerMovie read by the presenter.
inline constexpr int32_t MovieStatePreview = 0x1;
inline constexpr int32_t MovieStateFullScreen = 0x1000;

// The layer (or wait code) of the transition the script waits on, and the
// millisecond time the running transition started.
extern int32_t WaitLayer;
extern uint32_t TransitionStart;

// What StepTransition reports.
inline constexpr int TransitionIdle = 0;      // WaitLayer is 0
inline constexpr int TransitionRunning = 1;
inline constexpr int TransitionFinished = 2;  // ended in this step, or text reveal / screen effect running

// The speeds of script speed arguments 1-4 (0 acts at once).
inline constexpr int32_t StandardFadeSpeeds[4] = {1593, 2800, 4500, 6200};

// The pattern of the block reveal: BlockRevealColumns or BlockRevealRows.
// Set by the commands that start one.
extern int32_t BlockRevealKind;

// The button of the message window that toggles the ModeFlag setting.
struct ModeFlagButtonRecord {
  int32_t x;
  int32_t y;
  int32_t srcX;
  int32_t srcY;
  int32_t w;
  int32_t h;
  int32_t hover;      // the hover look's source offset (0 none)
  int32_t enabled;
  int32_t litOffset;  // source offset while ModeFlag is on
};
extern ModeFlagButtonRecord ModeFlagButton;

}  // namespace tsumugi
