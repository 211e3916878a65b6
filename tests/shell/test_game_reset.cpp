// What `Reset` (ResetGameState) and `Release` (ReleaseMenuObjects) clear and
// what they keep, on the running engine: every item of one table is set,
// the routine runs, then every item is checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/kit.h"
#include "script/game_reset.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/sound.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// What a row expects of one routine: after Cleared, read() must give clearedValue; after Kept, it
// must still give setValue.
enum class Outcome { Cleared, Kept };

// One item with its setter, its reader and the outcome expected from each routine. Rows are filled
// by position, so the order of the fields matters. The two function pointers take lambdas without
// captures, which reach the global state directly.
struct ResetRow {
  const char* item;
  void (*set)();
  int64_t (*read)();
  // For a table read by NonZeroBytes this is a count, not a stored value: GameCounters set to 7
  // and 200 gives 2.
  int64_t setValue;  // what read() gives once set() has run
  Outcome onReset;
  Outcome onRelease;
  // Rows may leave this out when cleared means 0. ScriptRunning, set to 0, has to come back as 1,
  // and GameMode has to come back as ModeScriptOnly.
  int64_t clearedValue = 0;  // what read() gives once the item is cleared
};

// For tables of plain fields without padding.
template <class T>
int64_t NonZeroBytes(const T& table) {
  // Looking at raw bytes also finds a leftover in an entry the setter never touched. Padding would
  // spoil the count, since its bytes have no dependable value.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&table);
  int64_t count = 0;
  // A field adds one for each of its nonzero bytes, so 0x10000 counts once; with the 3 beside it,
  // the LayerAnimeWait row expects 2.
  for (size_t i = 0; i < sizeof table; ++i) count += bytes[i] != 0;
  return count;
}

// Short names for the two outcome columns of the table: the first letter in a row is for
// ResetGameState, the second for ReleaseMenuObjects.
constexpr Outcome C = Outcome::Cleared;
constexpr Outcome K = Outcome::Kept;

// Add a row for every record that joins either reset.
const std::vector<ResetRow>& Rows() {
  // Built at the first call and shared by both tests. Every setter runs before the first read, so
  // two rows must not write the same field; the two rows on history record 0 use voice and
  // voiceCharacter.
  static const std::vector<ResetRow> rows = {
      {"GameFlags", [] { GameFlags[0] = GameFlags[99] = 1; },
       [] { return NonZeroBytes(GameFlags); }, 2, C, K},
      {"GameCounters", [] { GameCounters[5] = 7, GameCounters[99] = 200; },
       [] { return NonZeroBytes(GameCounters); }, 2, C, K},
      {"LongCounters", [] { LongCounters[0] = 5, LongCounters[9] = 9; },
       [] { return NonZeroBytes(LongCounters); }, 2, K, K},
      {"SavedGameMode", [] { SavedGameMode = ModeMenu; }, [] { return int64_t{SavedGameMode}; },
       ModeMenu, C, C},
      {"MessageIndex", [] { MessageIndex = 12; }, [] { return int64_t{MessageIndex}; }, 12, C, C},
      {"LastVoiceCharacter", [] { LastVoiceCharacter = 4; },
       [] { return int64_t{LastVoiceCharacter}; }, 4, C, C},
      {"PendingLoadFile", [] { PendingLoadFile = 3; }, [] { return int64_t{PendingLoadFile}; }, 3,
       C, C},
      {"ReturnEntry", [] { ReturnEntry = 9; }, [] { return int64_t{ReturnEntry}; }, 9, C, C},
      {"OptionsReturnState", [] { OptionsReturnState = {ModeChoice2, 6, 1, 3}; },
       [] {
         const OptionsReturnStateRecord& r = OptionsReturnState;
         // Counts nonzero fields, so the four values set above give 4, and one field missed by a
         // routine still leaves at least 1.
         return int64_t{r.gameMode != 0} + (r.waitLayer != 0) + (r.scriptRunning != 0) +
                (r.historyPosition != 0);
       },
       4, C, C},
      {"ChoiceKeyIndex", [] { ChoiceKeyIndex = 2; }, [] { return int64_t{ChoiceKeyIndex}; }, 2, C,
       C},
      {"BlockRevealKind", [] { BlockRevealKind = 2; }, [] { return int64_t{BlockRevealKind}; }, 2,
       C, C},
      {"AutoMode", [] { AutoMode = 1; }, [] { return int64_t{AutoMode}; }, 1, C, K},
      {"SkipMode", [] { SkipMode = 1; }, [] { return int64_t{SkipMode}; }, 1, C, K},
      {"ScriptRunning", [] { ScriptRunning = 0; }, [] { return int64_t{ScriptRunning}; }, 0, C, C,
       1},
      {"skip indicator", [] { LayerTable[17].state = 1; },
       [] { return int64_t{LayerTable[17].state}; }, 1, C, C},
      {"voice of the current message", [] { MessageHistory.records[0].voice = 12; },
       [] { return int64_t{MessageHistory.records[0].voice}; }, 12, C, C},
      {"voice character of the current message",
       [] { MessageHistory.records[0].voiceCharacter = 3; },
       [] { return int64_t{MessageHistory.records[0].voiceCharacter}; }, 3, C, K},
      {"MenuSlot", [] { MenuSlot[0].kind = 2, MenuSlot[47].target = 5; },
       [] { return NonZeroBytes(MenuSlot); }, 2, C, C},
      {"MenuObject", [] { MenuObject[0].kind = 1, MenuObject[47].value = 6; },
       [] { return NonZeroBytes(MenuObject); }, 2, C, C},
      {"MenuObjectSlide", [] { MenuObjectSlide[3].extra = 4; },
       [] { return NonZeroBytes(MenuObjectSlide); }, 1, C, C},
      {"ModeFlagButton", [] { ModeFlagButton.enabled = 1, ModeFlagButton.litOffset = 30; },
       [] { return NonZeroBytes(ModeFlagButton); }, 2, C, C},
      {"JpegBackgroundState", [] { JpegBackgroundState[0] = 2, JpegBackgroundState[99] = 1; },
       [] { return NonZeroBytes(JpegBackgroundState); }, 2, C, C},
      {"TempMovieState",
       [] {
         TempMovieState.active = 1;
         TempMovieState.returnFrame = 40;
         TempMovieState.jumpBack.offset = 7;
       },
       [] {
         // The sum is 1 + 40 + 7 = 48. The three numbers differ, so a field left standing alone
         // shows which one it was.
         return int64_t{TempMovieState.active} + TempMovieState.returnFrame +
                static_cast<int64_t>(TempMovieState.jumpBack.offset);
       },
       48, C, C},
      {"select-play state",
       [] {
         MovieLoopState.active = 1;
         MovieLoopState.limit = 3;
         MovieLoopState.position.offset = 5;
       },
       [] {
         // Here 1 + 3 + 5 = 9; ReleaseMenuObjects has to leave all three fields as they are.
         return int64_t{MovieLoopState.active} + MovieLoopState.limit +
                static_cast<int64_t>(MovieLoopState.position.offset);
       },
       9, C, K},
      {"LayerAnimeWait", [] { LayerTable[LayerAnimeWait] = {0, 0, 0, 0, 0, 0, 0, 0, 0x10000, 3}; },
       [] { return NonZeroBytes(LayerTable[LayerAnimeWait]); }, 2, C, C},
      {"older history record", [] { MessageHistory.records[5].text[0] = 'x'; },
       [] { return int64_t{MessageHistory.records[5].text[0]}; }, 'x', C, K},
      {"oldest history record", [] { MessageHistory.records[64].speaker = 3; },
       [] { return int64_t{MessageHistory.records[64].speaker}; }, 3, C, K},
      {"pending history name", [] { PendingHistoryName.set = 1; },
       [] { return int64_t{PendingHistoryName.set}; }, 1, C, K},
      {"choice's copy of the message", [] { ChoiceMessageCopy.text[0] = 'y'; },
       [] { return int64_t{ChoiceMessageCopy.text[0]}; }, 'y', C, K},
      {"last byte of the history zone",
       [] { MessageHistory.spare[sizeof MessageHistory.spare - 1] = 1; },
       [] { return int64_t{MessageHistory.spare[sizeof MessageHistory.spare - 1]}; }, 1, C, K},
      {"ClickWaitCount", [] { ClickWaitCount = 2; }, [] { return int64_t{ClickWaitCount}; }, 2, C,
       C},
      {"SaveMenuClosed", [] { SaveMenuClosed = 1; }, [] { return int64_t{SaveMenuClosed}; }, 1, C,
       C},
      {"GameMode", [] { GameMode = ModeMenu; }, [] { return int64_t{GameMode}; }, ModeMenu, C, C,
       ModeScriptOnly},
      {"WaitLayer", [] { WaitLayer = LayerScreenFade; }, [] { return int64_t{WaitLayer}; },
       LayerScreenFade, C, C},
      {"quick-save notice state", [] { LayerTable[26].state = 1; },
       [] { return int64_t{LayerTable[26].state}; }, 1, C, K},
      {"slot roll state", [] { LayerTable[LayerSlotRoll].state = 0x10; },
       [] { return int64_t{LayerTable[LayerSlotRoll].state}; }, 0x10, C, K},
      {"object animation state", [] { LayerTable[LayerObjectAnime].state = 1; },
       [] { return int64_t{LayerTable[LayerObjectAnime].state}; }, 1, C, K},
      // The scene itself is the return to the title's to clear.
      {"background layer", [] { LayerTable[LayerBackground].imageId = 8; },
       [] { return int64_t{LayerTable[LayerBackground].imageId}; }, 8, K, K},
  };
  return rows;
}

class GameResetTest : public EngineHarness {
 protected:
  GameResetTest() { game.title = kit::UniqueTitle("game-reset"); }

  // Sets the whole table first and reads it back in a second pass, so a setter that overwrites
  // another row's item is found before the routine under test is blamed. A failed ASSERT_EQ leaves
  // only this function; the failure is recorded and the calling test goes on.
  void SetEveryRow() {
    for (const ResetRow& row : Rows()) row.set();
    // The setters do not disturb one another.
    for (const ResetRow& row : Rows()) ASSERT_EQ(row.read(), row.setValue) << row.item;
  }

  // The pointer to member picks the column to check, onReset or onRelease, so both tests share one
  // loop over the same rows.
  static void CheckEveryRow(Outcome ResetRow::*outcome) {
    for (const ResetRow& row : Rows()) {
      if (row.*outcome == Outcome::Kept) {
        // Compared with the full set value, so an item that was only partly cleared fails too: a
        // count of 2 that drops to 1 is not kept.
        EXPECT_EQ(row.read(), row.setValue) << row.item << " is kept";
      } else {
        // With equal values the check below would pass even if the routine did nothing. This
        // guards new rows, such as one that sets an item to 0 and forgets to give a clearedValue.
        ASSERT_NE(row.setValue, row.clearedValue) << row.item << ": the row cannot fail";
        EXPECT_EQ(row.read(), row.clearedValue) << row.item << " is cleared";
      }
    }
  }
};

// Goes by the first outcome column, where only LongCounters and the background layer are kept.
TEST_F(GameResetTest, ResetGameStateClearsItsListAndKeepsTheRest) {
  ASSERT_TRUE(Start().running);
  // The engine is already running, so these values replace what Start() left. No loop turn is
  // asked for before the check, which ties the changes to the routine called next.
  SetEveryRow();
  EXPECT_TRUE(ResetGameState());
  CheckEveryRow(&ResetRow::onReset);
}

// Goes by the second outcome column. Whatever this routine clears in the table, ResetGameState
// clears too, but it keeps more: flags, counters, auto and skip mode, and the older history. For
// the current message it clears the voice and keeps the voice character.
TEST_F(GameResetTest, ReleaseMenuObjectsClearsItsListAndKeepsTheRest) {
  ASSERT_TRUE(Start().running);
  SetEveryRow();
  EXPECT_TRUE(ReleaseMenuObjects());
  CheckEveryRow(&ResetRow::onRelease);
}

}  // namespace
}  // namespace tsumugi::test
