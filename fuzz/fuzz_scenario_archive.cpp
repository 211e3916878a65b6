// The scenario archive loader over arbitrary bytes, and the position
// primitives over what it accepts: every script start lies inside the
// archive and no scan leaves the buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "script/scenario_archive.h"
#include "script/scene_skip.h"
#include "script/script_scan.h"
#include "state/script_position.h"

using namespace tsumugi;

namespace {

void CheckInside() {
  if (ScriptPointer > ScriptArchiveBase().size()) __builtin_trap();
}

}  // namespace

// Input: script number, skip count, call point, mark selector, then the
// scrambled archive file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int script = data[0];
  const int skip = data[1] % 16;
  const int callPoint = data[2];
  const char mark = (data[3] & 1) != 0 ? '#' : '%';
  std::vector<uint8_t> file(data + 4, data + size);

  if (!InstallScriptArchive(true, std::move(file))) {
    SelectScriptArchive(1);
    if (!ScriptArchiveBase().empty() || JumpToScript(0)) __builtin_trap();
    return 0;
  }
  SelectScriptArchive(1);
  const int32_t count = ScriptEntryCount();
  for (int n = 0; n < count && n < 64; ++n) {
    if (!JumpToScript(n)) __builtin_trap();
    CheckInside();
  }
  if (JumpToScript(count)) __builtin_trap();

  if (JumpToScript(script % (count + 1))) {
    SkipCommands(skip);
    CheckInside();
    SkipPastChar(mark, skip);
    CheckInside();
    const size_t before = ScriptPointer;
    if (FindCommandBefore(ScriptArchiveBase(), before, "SetCVEx") && ScriptPointer != before)
      __builtin_trap();
    FindCallPoint(callPoint);
    CheckInside();
  }
  if (count > 0 && JumpToScript(0)) {
    SkipSceneToEndSkip();
    CheckInside();
  }
  return 0;
}
