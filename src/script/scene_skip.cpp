#include "script/scene_skip.h"

#include "script/game_variables.h"
#include "script/scenario_archive.h"
#include "script/script_scan.h"
#include "script/strings.h"

namespace tsumugi {
namespace {

// GetFlag's branch: 1 for an empty list or when every listed flag is set.
int GetFlagBranch(const ScannedCommand& command) {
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
    const std::span<const uint8_t> text = ScriptArchiveBase();
    const size_t from = ScriptPointer < text.size() ? ScriptPointer : text.size();
    const auto command = ReadCommandAt(text, from, ScanArgs::Plain);
    if (!command || !command->complete) {
      ScriptPointer = text.size();
      return false;
    }
    ScriptPointer = command->end;
    const std::string& name = command->name;
    const auto& i = command->ints;
    bool ended = false;
    if (name == "EndSkip") {
      ended = true;
    } else if (name == "SetTitle") {
      CopyString48(ScriptTitle, command->strings[0]);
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
