// What a save takes from the running game.
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/render_lock.h"
#include "screen/chara_mode.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"
#include "system/save_image.h"

namespace tsumugi {
namespace {

// Index into LayerTable of the record whose picture and state are packed into windowState.
constexpr int kStripRecord = 16;
// MenuRollAnime record 0 is the first record it shares with the window
// layout.
constexpr int kMenuRollAnimeFirst = 16;
// Added to the saved message window's state while the window option layer is on.
constexpr int32_t kWindowOptionBit = 0x10;

// Relies on the choice modes having consecutive numbers from ModeChoice2 to ModeChoice4.
bool IsChoiceMode(int32_t mode) { return mode >= ModeChoice2 && mode <= ModeChoice4; }

// The jump-back position as an offset from the start of the current script
// of the story archive, which is where a load puts the script again; a
// position anywhere else has no meaning in another run.
int32_t JumpBackOffset(const ScriptPosition& p) {
  const std::vector<size_t>& starts = StoryArchive.scriptStarts;
  // The script number is checked for sign before the cast, as a negative one would become a huge
  // size_t.
  if (p.story == 0 || CurrentScriptNumber < 0 ||
      static_cast<size_t>(CurrentScriptNumber) >= starts.size())
    return kNoJumpBack;
  const size_t start = starts[static_cast<size_t>(CurrentScriptNumber)];
  // The test against start must come before the subtraction, which is unsigned and would wrap. A
  // position exactly at the end of the archive is accepted, and JumpBackInside accepts it too.
  // With a start of 1000, offset 1250 gives 250, while 990 gives kNoJumpBack.
  if (p.offset < start || p.offset > StoryArchive.bytes.size() || p.offset - start > INT32_MAX)
    return kNoJumpBack;
  return static_cast<int32_t>(p.offset - start);
}

// Copies the live tables into the state block's image. Several numbers are narrowed to one byte
// here because the block stores them that way, so a value above 255 would lose its high bits. The
// caller must hold RenderLock.
SaveStateImage CaptureState() {
  SaveStateImage s;
  const bool fake = FakeSavePoint.set != 0;
  s.gameMode = static_cast<uint8_t>(GameMode);
  std::memcpy(s.flags, GameFlags, sizeof s.flags);
  std::memcpy(s.counters, GameCounters, sizeof s.counters);
  s.scriptNumber = static_cast<uint8_t>(CurrentScriptNumber);
  // With a fake save point set, the save resumes at that point's counter instead of the command
  // now running.
  s.commandCounter = fake ? FakeSavePoint.resumeCounter : CommandCounter;
  s.reserved = 0;
  // The size is that of the prefix, so a long title is cut and may lack its final zero; the
  // trailer carries the title again.
  std::memcpy(s.titlePrefix, ScriptTitle, sizeof s.titlePrefix);
  s.backgroundPicture = LayerTable[LayerBackground].imageId;
  s.secondBackgroundPicture = static_cast<uint8_t>(LayerTable[LayerSecondBackground].imageId);
  s.messageWindow = LayerTable[LayerMessageWindow];
  // The bit is set on the copy, so the live layer's state stays as it was.
  if (LayerTable[LayerWindowOption].state != 0) s.messageWindow.state |= kWindowOptionBit;
  s.characterA = LayerTable[LayerCharacterA];
  s.characterB = LayerTable[LayerCharacterB];
  s.modePanel = LayerTable[LayerModePanel];
  std::memcpy(s.buttons, ScriptButtonTable, sizeof s.buttons);
  std::memcpy(s.animeSlots, AnimeSlot, sizeof s.animeSlots);
  std::memcpy(s.menuSlots, MenuSlot, sizeof s.menuSlots);
  std::memcpy(s.menuObjects, MenuObject, sizeof s.menuObjects);
  s.bgmTrack = static_cast<uint8_t>(CurrentBgmTrack);
  s.speaker = static_cast<uint8_t>(LayerTable[LayerNameWindow].imageId);
  s.menuEntry = static_cast<uint8_t>(LayerTable[LayerAnimeSheet].imageId);
  s.messageIndex = MessageIndex;
  const MessageRecord& current = MessageHistory.records[0];
  // In a choice mode the voice is taken from history record 1 instead of record 0.
  s.voice = static_cast<uint8_t>(IsChoiceMode(GameMode) ? MessageHistory.records[1].voice
                                                        : current.voice);
  // Looks at record 0 even in a choice mode, but can be 1 only in ModeText.
  s.voiceAttached = current.voice != 0 && GameMode == ModeText ? 1 : 0;
  const LayerRecord& strip = LayerTable[kStripRecord];
  // Packs two values into one byte, with the state in the lowest bit when it is 0 or 1: picture 3
  // with state 1 gives 7.
  s.windowState = static_cast<uint8_t>(strip.imageId * 2 + strip.state);
  return s;
}

// Fills the second record of a save, again under the caller's RenderLock. The script number is
// kept here as a full integer, unlike the single byte in the state block.
SaveTrailerImage CaptureTrailer() {
  SaveTrailerImage t;
  std::memcpy(t.title, ScriptTitle, sizeof ScriptTitle);
  t.scriptNumber = CurrentScriptNumber;
  const TempMovieStateRecord& m = TempMovieState;
  // The initialiser is positional, so its order must follow the members of the image's tempMovie.
  // The jump-back position is the one value converted on the way, from an archive position to an
  // offset within the script.
  t.tempMovie = {m.active,      m.scriptIndex, m.line,        m.waitCounter,
                 m.waitLength,  m.loopLimit,   m.loopCounter, m.frameInLoop,
                 m.framesPerLoop, JumpBackOffset(m.jumpBack), m.returnFrame};
  std::memcpy(t.jpegBackground, JpegBackgroundState, sizeof t.jpegBackground);
  // Must follow the copy of the whole background state, which would otherwise overwrite the fake
  // save point's movie index.
  if (FakeSavePoint.set != 0)
    std::memcpy(t.jpegBackground + kJpegBackgroundMovieIndexAt, &FakeSavePoint.movieIndex, 4);
  for (int n = 0; n < kLayerAnimations; ++n) {
    const LayerAnimationRecord& a = LayerAnimation[n];
    t.layerAnimationCounters[n][0] = a.tickCounter;
    t.layerAnimationCounters[n][1] = a.endCount;
    t.layerAnimationCounters[n][2] = a.ticksPerFrame;
    t.layerAnimationCounters[n][3] = a.spare;
  }
  t.randomSe = RandomSeState;
  t.objectPart = LayerTable[LayerObjectPart];
  t.windowGeometry = AuxLayerTable[AuxWindowGeometry];
  t.messageText = LayerTable[LayerMessageText];
  t.freeParts = AuxLayerTable[AuxFreeParts];
  // Takes a single record, number 16 of WindowLayoutTable.
  t.rollAnime = WindowLayoutTable[kMenuRollAnimeFirst];
  for (int i = 0; i < kSaveCharaModeRecords; ++i) t.charaMode[i] = LayerTable[LayerCharaMode + i];
  for (int i = 0; i < kSaveBlinkSlots; ++i) {
    const BlinkStateRecord& b = BlinkState[i];
    t.blinkTicks[i] = b.tickCounter;
    t.blinkFrames[i] = b.frameCounter;
    t.blinkWaits[i] = b.waitCounter;
    t.blinkPhases[i] = b.phase;
    // The size is the destination's, so the live interval table must be at least as long as the
    // saved one.
    std::memcpy(t.blinkTables[i], b.intervals, sizeof t.blinkTables[i]);
    t.blinkPositions[i] = b.position;
  }
  t.fontSet = FontPosition.set;
  t.fontX = FontPosition.x;
  t.fontY = FontPosition.y;
  return t;
}

}  // namespace

// One lock spans both captures, so the two records describe the same moment; locking each
// separately could let a frame change the layers in between.
SaveGameImage CaptureSaveGame() {
  RenderLockGuard lock(RenderLock);
  return {CaptureState(), CaptureTrailer()};
}

}  // namespace tsumugi
