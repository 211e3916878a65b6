/*
 * Passes over a scene without showing it. StepSceneSkip is stepped until its fade is over, then
 * clears the scene's layers, lets SkipSceneToEndSkip run the script, ends the wait and restores
 * GameMode. SkipSceneToEndSkip reads one command at a time from ScriptPointer and counts it in
 * CommandCounter, even when its name is not one it acts on.
 */
#include "script/scene_skip.h"

#include <cstring>

#include "screen/transition_internal.h"
#include "script/script_scan.h"
#include "script/strings.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

// GetFlag's branch: 1 for an empty list or when every listed flag is set.
int GetFlagBranch(const ScannedCommand& command) {
  // The list ends at the first value not above 0. With 5, 7, 0 both flags set give 1; flag 7 clear
  // gives 2.
  for (int32_t flag : command.ints) {
    if (flag <= 0) break;
    if (GameFlagAt(flag) != 1) return 2;
  }
  return 1;
}

}  // namespace

bool SkipSceneToEndSkip() {
  int jumps = 0;
  for (;;) {
    // Fetched anew for each command, so that a jump which changes the current archive is followed.
    const std::span<const uint8_t> text = ScriptArchiveBase();
    const size_t from = ScriptPointer < text.size() ? ScriptPointer : text.size();
    const auto command = ReadCommandAt(text, from, ScanArgs::Plain);
    if (!command || !command->complete) {
      ScriptPointer = text.size();
      return false;
    }
    // Moved to the ';' before the command acts, because GetFlag and LoadScript may move it on from
    // there.
    ScriptPointer = command->end;
    const std::string& name = command->name;
    const auto& i = command->ints;
    bool ended = false;
    if (name == "EndSkip") {
      ended = true;
    } else if (name == "SetTitle") {
      CopyCp932String(ScriptTitle, command->strings[0]);
    } else if (name == "SetFlag") {
      SetGameFlagAt(i[0], 1);
    } else if (name == "SetOmake") {
      SetOmakeAt(i[0], i[1], 1);
    } else if (name == "GetFlag") {
      SkipPastChar('#', GetFlagBranch(*command));
    } else if (name == "LoadScript") {
      if (++jumps > kSceneSkipMaxJumps) return false;
      // A script number the archive does not list leaves the position and
      // the counters as they are.
      if (JumpToScript(i[0])) {
        // The increment after the chain brings this to 0 for the new script.
        CommandCounter = -1;
        MessageIndex = 0;
        CurrentScriptNumber = i[0];
      }
    }
    CommandCounter += 1;
    if (ended) return true;
  }
}

}  // namespace tsumugi

namespace tsumugi::transition {
namespace {

constexpr int kBlankPicture = 8;

}  // namespace

int StepSceneSkip(LayerRecord& r) {
  if (AdvanceFadeIn(r)) return TransitionRunning;
  // Both indices are checked against the table's bounds; scripts below 100 are not marked.
  if (CurrentScriptNumber >= 100 && CurrentScriptNumber < kReadTextScripts && MessageIndex >= 0 &&
      MessageIndex < kReadTextMessages) {
    ReadTextTable[CurrentScriptNumber][MessageIndex] = 1;
    MessageIndex += 1;
  }
  // Runs from the highest index down, so no record is overwritten before it has been copied.
  for (int k = kHistoryRecords - 2; k >= 0; --k) MessageHistory.records[k + 1] = MessageHistory.records[k];
  MessageHistory.records[0] = {};
  LayerRecord& background = LayerTable[LayerBackground];
  background.imageId = kBlankPicture;
  background.state = 0;
  background.alpha = 255;
  if (BackgroundPicture.size() >= 4) std::memset(BackgroundPicture.data(), 0, 4);
  if (FrameBuffer.size() >= 4) std::memset(FrameBuffer.data(), 0, 4);
  r.alpha = 0;
  r.state = 0;
  for (int index : {LayerCharacterA, LayerCharacterB}) {
    LayerTable[index].state = 0;
    LayerTable[index].imageId = 0;
  }
  for (int index : {LayerMessageWindow, LayerMessageText, LayerNameWindow}) LayerTable[index].state = 0;
  // The result is not used: the wait ends and the mode returns even when no EndSkip was found.
  SkipSceneToEndSkip();
  EndWait();
  GameMode = SavedGameMode;
  return TransitionRunning;
}

}  // namespace tsumugi::transition
