// The ordered restore of a checked save: the records first, in the order of
// the file, then the pictures, the script position and the screens that are
// rebuilt from what was read.
#include <algorithm>
#include <cstring>

#include "common/render_lock.h"
#include "media/jpeg_movie.h"
#include "media/sound_dispatcher.h"
#include "screen/buffers.h"
#include "screen/chara_mode.h"
#include "screen/layer_animation.h"
#include "screen/name_plate.h"
#include "screen/picture_archives.h"
#include "script/restore_scans.h"
#include "script/window_layout.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/sound.h"
#include "state/variables.h"
#include "state/window_layout.h"
#include "system/layer_animation_setup.h"
#include "system/menu_scripts.h"
#include "system/options_screen.h"
#include "system/route_chart.h"
#include "system/save_image.h"

namespace tsumugi {
namespace {

// An index into LayerTable; kMenuRollAnimeFirst has the same value but counts in
// WindowLayoutTable.
constexpr int kStripRecord = 16;
constexpr int kMenuRollAnimeFirst = 16;
// First of LayerTable 43-45, the second half of the six saved records 40-45. Slot n pairs record
// 40 + n with record 43 + n.
constexpr int kCharaStripRecords = 43;
constexpr int32_t kWindowOptionBit = 0x10;
constexpr int32_t kLayerAnimeBits = LayerStateLayerAnime | LayerStateLayerAnimeAlt;
constexpr int32_t kAnimeEndedBits = 0x20000 | 0x40000;
constexpr int32_t kChoiceMenuScript = 13;
constexpr uint8_t kJpegKindMovie = 1;
constexpr uint8_t kJpegKindRandom = 2;
constexpr int kJpegCountAt = 1;
constexpr int kJpegPlaysAt = 3;
constexpr int kJpegNameAt = 48;

bool IsChoiceMode(int32_t mode) { return mode >= ModeChoice2 && mode <= ModeChoice4; }

bool RestoresVoice(int32_t mode) {
  return IsChoiceMode(mode) || mode == ModeChoiceWindow || mode == ModeCustomSelect;
}

// Stepping back near the start of a script can give a negative count; nothing is skipped then.
void SkipCommandsFrom(int32_t count) { SkipCommands(std::max(count, 0)); }

// What the later steps need of the earlier ones.
struct RestoreNotes {
  bool restoreVoice = false;
  LayerRecord textCopy{};
  LayoutRecord rollCopy{};
};

// The name images lie five to a row on their sheet: image 7 at 136x34 starts at srcX 2 * 136 = 272
// and srcY 1 * 34 = 34.
void PlaceNameWindow() {
  LayerRecord& name = LayerTable[LayerNameWindow];
  name.srcX = (name.imageId % 5) * name.width;
  name.srcY = (name.imageId / 5) * name.height;
}

// Fills the live records in file order. The mode goes to SavedGameMode, on which the later steps
// branch, and a save made with the window hidden comes back in text mode. The script number and
// the title prefix set here are provisional: RestoreTrailer replaces both.
void RestoreStateBlock(const SaveStateImage& s, RestoreNotes& notes) {
  SavedGameMode = s.gameMode == ModeWindowHidden ? int32_t{ModeText} : int32_t{s.gameMode};
  for (int i = 0; i < kSaveFlags; ++i) GameFlags[i] = s.flags[i] != 0 ? 1 : 0;
  std::memcpy(GameCounters, s.counters, sizeof s.counters);
  CurrentScriptNumber = s.scriptNumber;
  CommandCounter = s.commandCounter;
  std::memcpy(ScriptTitle, s.titlePrefix, sizeof s.titlePrefix);
  LayerTable[LayerBackground].imageId = s.backgroundPicture;
  LayerTable[LayerSecondBackground].imageId = s.secondBackgroundPicture;

  LayerTable[LayerMessageWindow] = s.messageWindow;
  LayerTable[LayerCharacterA] = s.characterA;
  LayerTable[LayerCharacterB] = s.characterB;
  LayerTable[LayerModePanel] = s.modePanel;
  LayerRecord& window = LayerTable[LayerMessageWindow];
  // The saved state carries the window option as an extra bit: 0x11 turns into 0x01 plus a shown
  // window option, whose menu script is picked by the window's imageId.
  if ((window.state & kWindowOptionBit) != 0) {
    window.state &= ~kWindowOptionBit;
    LayerTable[LayerWindowOption].state = LayerStateShown;
    RunMenuScript(window.imageId, 0);
  } else {
    LayerTable[LayerWindowOption].state = 0;
  }

  // Read after the window option's menu script, so that they replace what it
  // put there.
  std::memcpy(ScriptButtonTable, s.buttons, sizeof s.buttons);
  std::memcpy(AnimeSlot, s.animeSlots, sizeof s.animeSlots);
  std::memcpy(MenuSlot, s.menuSlots, sizeof s.menuSlots);
  std::memcpy(MenuObject, s.menuObjects, sizeof s.menuObjects);

  CurrentBgmTrack = s.bgmTrack;
  if (CurrentBgmTrack != 0) PlayGameSound(SoundKindBgm, CurrentBgmTrack);

  LayerRecord& name = LayerTable[LayerNameWindow];
  name.imageId = s.speaker;
  MessageHistory.records[0].speaker = s.speaker;
  // The place and size of the name window are not taken from the save but from this run's screen
  // width. PlaceNameWindow needs the size set first.
  const bool narrow = ScreenWidth == 640;
  name.width = narrow ? 120 : 136;
  name.height = narrow ? 30 : 34;
  name.x = narrow ? 0 : 9;
  name.y = narrow ? 345 : 435;
  PlaceNameWindow();
  if (NamePlateEnabled != 0) SetNameImage(s.speaker, 0);

  LayerTable[LayerAnimeSheet].imageId = s.menuEntry;
  MessageIndex = s.messageIndex;

  // The voice field serves two purposes in turn: the saved voice decides restoreVoice, then the
  // replay count takes its place for RestoreScriptPosition.
  MessageRecord& current = MessageHistory.records[0];
  current.voice = s.voice;
  notes.restoreVoice = s.voice != 0 && RestoresVoice(SavedGameMode);
  // The field now carries the replay count of the script position below.
  current.voice = s.voiceAttached;

  LayerRecord& strip = LayerTable[kStripRecord];
  // A byte of 7 gives strip image 3 with state 1; a byte of 6 gives the same image with state 0.
  strip.imageId = s.windowState / 2;
  strip.state = s.windowState % 2;
}

void RestoreTrailer(const SaveTrailerImage& t, RestoreNotes& notes) {
  std::memcpy(ScriptTitle, t.title, sizeof ScriptTitle);
  // The full number replaces the low byte from the state block, where script 300 was only 44.
  CurrentScriptNumber = t.scriptNumber;

  const SavedTempMovie& m = t.tempMovie;
  TempMovieStateRecord& live = TempMovieState;
  live.active = m.active;
  live.scriptIndex = m.scriptIndex;
  live.line = m.line;
  live.waitCounter = m.waitCounter;
  live.waitLength = m.waitLength;
  live.loopLimit = m.loopLimit;
  live.loopCounter = m.loopCounter;
  live.frameInLoop = m.frameInLoop;
  live.framesPerLoop = m.framesPerLoop;
  // The file holds an offset within the script, so the position is rebuilt from this run's
  // archive: a script start of 5000 and an offset of 120 give 5120. The index relies on the image
  // having been checked.
  live.jumpBack = m.jumpBack == kNoJumpBack
                      ? ScriptPosition{}
                      : ScriptPosition{1, StoryArchive.scriptStarts[static_cast<size_t>(
                                              t.scriptNumber)] +
                                              static_cast<size_t>(m.jumpBack)};
  live.returnFrame = m.returnFrame;
  std::memcpy(JpegBackgroundState, t.jpegBackground, sizeof t.jpegBackground);
  for (int n = 0; n < kLayerAnimations; ++n) {
    LayerAnimationRecord& a = LayerAnimation[n];
    a.tickCounter = t.layerAnimationCounters[n][0];
    a.endCount = t.layerAnimationCounters[n][1];
    a.ticksPerFrame = t.layerAnimationCounters[n][2];
    a.spare = t.layerAnimationCounters[n][3];
  }
  RandomSeState = t.randomSe;
  LayerTable[LayerObjectPart] = t.objectPart;
  AuxLayerTable[AuxWindowGeometry] = t.windowGeometry;
  LayerTable[LayerMessageText] = t.messageText;
  notes.textCopy = t.messageText;

  const LayerRecord& parts = t.freeParts;
  AuxLayerTable[AuxFreeParts] = parts;
  if (parts.state != 0 && parts.imageId != 0) {
    // Three bytes per pixel: parts of 320x240 need 230,400 bytes in the picture and as many in the
    // mask.
    const size_t bytes = static_cast<size_t>(parts.width) * static_cast<size_t>(parts.height) * 3;
    // Made as CreateFreeSpace makes them when this run has not made them yet.
    if (FreePartsPicture.size() < bytes || FreePartsMask.size() < bytes)
      AllocateFreePartsBuffers(parts.width, parts.height);
    LoadPartsPicture(parts.imageId, FreePartsPicture, FreePartsMask, parts.width, parts.height);
  }

  WindowLayoutTable[kMenuRollAnimeFirst] = t.rollAnime;
  notes.rollCopy = t.rollAnime;
  for (int i = 0; i < kSaveCharaModeRecords; ++i) LayerTable[LayerCharaMode + i] = t.charaMode[i];
  for (int i = 0; i < kSaveBlinkSlots; ++i) {
    BlinkStateRecord& b = BlinkState[i];
    b.tickCounter = t.blinkTicks[i];
    b.frameCounter = t.blinkFrames[i];
    b.waitCounter = t.blinkWaits[i];
    b.phase = t.blinkPhases[i];
    std::memcpy(b.intervals, t.blinkTables[i], sizeof b.intervals);
    b.position = t.blinkPositions[i];
  }
  FontPosition = {t.fontSet, t.fontX, t.fontY};
  if (FontPosition.set != 0) {
    LayerTable[LayerMessageText].x = FontPosition.x;
    LayerTable[LayerMessageText].y = FontPosition.y;
  }
}

PictureBuffer& CharacterPicture(int n) { return n == 0 ? LayerPictureA : LayerPictureB; }
PictureBuffer& CharacterMask(int n) { return n == 0 ? LayerPictureAMask : LayerPictureBMask; }

// Needs the layer records and the animation counters already restored. A character with an
// animation bit in its state gets its picture from StepLayerAnimation, otherwise it is loaded by
// imageId; imageId 0 leaves the buffers alone.
void RestorePictures() {
  LoadFullScreenPicture(BackgroundPicture, 0, LayerTable[LayerBackground].imageId);
  LoadSpritePicture(LayerTable[LayerSecondBackground].imageId, PartsSheet, PartsSheetMask,
                    ScreenWidth, ScreenHeight);
  for (int n = 0; n < 2; ++n) {
    LayerRecord& layer = LayerTable[LayerCharacterA + n];
    if (layer.imageId == 0) continue;
    if ((layer.state & kLayerAnimeBits) != 0)
      StepLayerAnimation(layer, n, CharacterPicture(n), CharacterMask(n));
    else
      LoadSpritePicture(layer.imageId, CharacterPicture(n), CharacterMask(n), ScreenWidth,
                        ScreenHeight);
  }
  PlaceNameWindow();
}

// The strip as SetWindow builds it for the kind that record 16 stores.
void RestoreButtonStrip() {
  const LayerRecord& strip = LayerTable[kStripRecord];
  if (strip.state == LayerStateShown)
    SetWindowButtonStrip(WindowStripKindOf(strip.imageId), LayerTable[LayerMessageWindow].srcX);
}

// Puts the script a little before the saved command. A saved counter of 20 first becomes 19; text
// mode without replays goes back 1 more, to 18, and with 3 replays it goes back 5, to 14. Modes
// without a case of their own stay at 19.
void RestoreScriptPosition() {
  CommandCounter -= 1;
  SelectScriptArchive(1);
  JumpToScript(CurrentScriptNumber);
  switch (SavedGameMode) {
    case ModeText:
    case ModeButtonPanel: {
      const int32_t replays = MessageHistory.records[0].voice;
      const int32_t back = replays != 0 ? replays + 2 : 1;
      SkipCommandsFrom(CommandCounter - back);
      CommandCounter -= back;
      break;
    }
    // RestoreModeScreens moves to the movie's own script and line, so a skip here would be lost.
    case ModeTempMovie:
      break;
    default:
      SkipCommandsFrom(CommandCounter);
      break;
  }
}

void RestoreModeScreens() {
  ClickWaitCount = 0;
  LayerTable[LayerBackground].state = LayerStateShown;
  LayerTable[LayerMessageText].state = 0;
  LayerTable[LayerClickIcon].state = 0;
  ScriptRunning = 0;

  switch (SavedGameMode) {
    case ModeCrossMenu:
      RunMenuScript(LayerTable[LayerAnimeSheet].imageId, 0);
      RunMenuScript(kChoiceMenuScript, 0);
      break;
    case ModeTempMovie:
      JumpToScript(TempMovieState.scriptIndex);
      SkipCommandsFrom(TempMovieState.line);
      CurrentScriptNumber = TempMovieState.scriptIndex;
      CommandCounter = TempMovieState.line;
      TempMovieState.active = 0;
      break;
    case ModeChart:
      // In this mode the saved window's width field is what selects the chart, so the steps before
      // this one must leave it alone.
      LoadChartDefinition(LayerTable[LayerMessageWindow].width);
      break;
    default:
      break;
  }
}

// Base 255, high byte first: the bytes 1 and 45 give 1 * 255 + 45 = 300.
int32_t ByteCounter(uint8_t hi, uint8_t lo) { return Base255Value({hi, lo}); }

// Reopens the movie from the bytes that RestoreTrailer copied; a kind other than 1 or 2 leaves the
// background of RestorePictures in place. Only kind 2 also takes over the layer's imageId and the
// loop count and limit, and its loop counter starts again from 0.
void RestoreJpegBackground() {
  const uint8_t kind = JpegBackgroundState[0];
  if (kind != kJpegKindMovie && kind != kJpegKindRandom) return;
  if (BackgroundPicture.size() >= 4) std::memset(BackgroundPicture.data(), 0, 4);
  int32_t index = 0;
  std::memcpy(&index, JpegBackgroundState + kJpegBackgroundMovieIndexAt, sizeof index);
  const char* name = reinterpret_cast<const char*>(JpegBackgroundState + kJpegNameAt);
  OpenJpegMovie(index, name);
  LayerRecord& background = LayerTable[LayerBackground];
  background.speed = 0;
  background.state = LayerStateShown;
  if (kind != kJpegKindRandom) return;
  background.imageId = index;
  const uint8_t* b = JpegBackgroundState;
  MovieLoopState.count = ByteCounter(b[kJpegCountAt], b[kJpegCountAt + 1]);
  MovieLoopState.limit = ByteCounter(b[kJpegPlaysAt], b[kJpegPlaysAt + 1]);
  MovieLoopState.counter = 0;
}

// Runs after the script position is set, because an ended animation moves it: a counter of 19 goes
// to 15. The character's picture and mask are then blanked, which discards what RestorePictures
// put there.
void RestoreCharacterAnimations() {
  for (int n = 0; n < 2; ++n) {
    LayerRecord& layer = LayerTable[LayerCharacterA + n];
    if ((layer.state & kLayerAnimeBits) != 0) {
      layer.state |= LayerStateCharacterEffect;
      SetupLayerAnimation(n, layer.imageId);
    }
    if ((layer.state & kAnimeEndedBits) != 0) {
      layer.speed = 0;
      JumpToScript(CurrentScriptNumber);
      SkipCommandsFrom(CommandCounter - 4);
      CommandCounter -= 4;
      std::fill(CharacterPicture(n).begin(), CharacterPicture(n).end(), 0);
      std::fill(CharacterMask(n).begin(), CharacterMask(n).end(), 0);
    }
  }
}

// State 0 in the geometry record means the default layout. Otherwise the definition is loaded
// first and the saved numbers are written after it, so that they win over whatever it sets.
void RestoreWindow(const RestoreNotes& notes) {
  LayerRecord& geometry = AuxLayerTable[AuxWindowGeometry];
  if (geometry.state == 0) {
    SetDefaultWindowLayout();
    return;
  }
  geometry.state = LayerStateShown;
  LoadWindowDefinition(geometry.imageId);
  // The speed field of this record holds the number of the window's picture, not a speed.
  LoadSpritePicture(geometry.speed, WindowPicture, WindowPictureMask, ScreenWidth, ScreenHeight);
  ApplyWindowColor();
  LayoutRecord& window = WindowLayoutTable[LayoutWindow];
  window.x = geometry.x;
  window.y = geometry.y;
  window.width = geometry.width;
  window.height = geometry.height;
  window.srcX = geometry.srcX;
  window.srcY = geometry.srcY;
  // Brings back the text layer's saved state, which RestoreModeScreens had set to 0.
  LayerTable[LayerMessageText] = notes.textCopy;
  WindowLayoutTable[kMenuRollAnimeFirst] = notes.rollCopy;
}

void RestoreCharaModeAndObjectPart() {
  for (int slot = 0; slot < kSaveBlinkSlots; ++slot) {
    const int32_t picture = LayerTable[LayerCharaMode + slot].imageId;
    if (picture != 0)
      SetCharaModeImages(picture, LayerTable[kCharaStripRecords + slot].imageId, slot);
  }
  const LayerRecord& part = LayerTable[LayerObjectPart];
  if (part.imageId == 0) return;
  const size_t bytes = static_cast<size_t>(part.width) * static_cast<size_t>(part.height) * 3;
  ObjectPartPicture.assign(bytes, 0);
  ObjectPartMask.assign(bytes, 0);
  // The record's number counts from kFirstHighSprite, which leaves 0 free to mean no object part.
  LoadSpritePicture(part.imageId + kFirstHighSprite, ObjectPartPicture, ObjectPartMask,
                    part.width, part.height);
}

// Does nothing on a 640 wide screen or in the three modes named first. The choice modes lose the
// menu objects that RestoreStateBlock read, and modes below ModeChoiceWindow that are no choice
// get no message back. The voice follows the message, and only when the notes ask for it.
void RestoreChoiceMessage(const RestoreNotes& notes) {
  const int32_t mode = SavedGameMode;
  if (ScreenWidth == 640 || mode == ModeChart || mode == ModeCustomMenu || mode == ModeRChart)
    return;
  const bool choice = IsChoiceMode(mode) || mode == ModeCustomSelect;
  if (choice) std::memset(MenuObject, 0, sizeof MenuObject);
  if (!choice && mode < ModeChoiceWindow) return;
  RestoreMessageAfterLoad();
  if (notes.restoreVoice) RestoreVoiceFromLastSetCVEx();
  SetHistoryPosition(1);
}

}  // namespace

// Expects an image that has passed the range check, as its numbers serve as array indexes and
// buffer sizes without further tests. One lock spans all the steps, so no other holder of
// RenderLock sees a half-restored game. The records must come first, because the pictures, the
// script position and the screens are rebuilt from them.
void RestoreSaveGame(const SaveGameImage& image, SaveLayout layout) {
  RenderLockGuard lock(RenderLock);
  RestoreNotes notes;
  RestoreStateBlock(image.state, notes);
  if (layout == SaveLayout::Short) std::memset(ScriptTitle, 0, sizeof ScriptTitle);
  RestoreTrailer(image.trailer, notes);
  RestorePictures();
  RestoreButtonStrip();
  RestoreScriptPosition();
  // Cleared only now, because RestoreScriptPosition has just used it as the replay count.
  if (layout == SaveLayout::Short) MessageHistory.records[0].voice = 0;
  RestoreModeScreens();
  RestoreJpegBackground();
  RestoreCharacterAnimations();
  RestoreWindow(notes);
  RestoreCharaModeAndObjectPart();
  RestoreChoiceMessage(notes);
}

}  // namespace tsumugi
