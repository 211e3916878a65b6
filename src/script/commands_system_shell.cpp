// A file of the game folder, a web address or a folder of the game disc,
// handed to the desktop's opener. What a script names is checked first:
// anything else is refused and said on stderr.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/loop_flags.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/commands_system.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/upcalls.h"
#include "system/disc_folder.h"

namespace tsumugi {
namespace {

constexpr uint32_t kAfterAddressSleepMs = 100;

void Refuse(const char* command, std::string_view what) {
  std::fprintf(stderr, "tsumugi: %s refused \"%.*s\"\n", command, static_cast<int>(what.size()),
               what.data());
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(text[k])) != prefix[k]) return false;
  return true;
}

}  // namespace

bool IsOpenableGameFile(std::string_view path) { return IsRegularFileInGameFolder(path); }

bool IsOpenableAddress(std::string_view address) {
  size_t rest = 0;
  if (StartsWithNoCase(address, "http://")) rest = 7;
  else if (StartsWithNoCase(address, "https://")) rest = 8;
  else return false;
  if (address.size() == rest) return false;
  // Control characters and blanks belong to no address.
  for (const char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool IsOpenableDiscFolder(std::string_view folder) {
  return folder.find("..") == std::string_view::npos;
}

StepResult CommandOpenFile(const ScriptCommandArgs& args) {
  const std::string_view path(args.s[0]);
  if (IsOpenableGameFile(path)) Os().ShellOpen(path, ShellVerb::Open);
  else Refuse("OpenFile", path);
  ScriptRunning = 1;
  return StepContinue;
}

StepResult CommandSetURL(const ScriptCommandArgs& args) {
  if (QuitFlag != 0) return StepContinue;
  const std::string_view address(args.s[0]);
  if (!IsOpenableAddress(address)) {
    Refuse("SetURL", address);
    ScriptRunning = 1;
    return StepContinue;
  }
  // The browser is to be seen: full screen gives way to the minimised
  // window, of the game's own size.
  if (UserSettings.FullScreen == 1)
    CallReturnToWindow(true, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight));
  Os().ShellOpen(address, ShellVerb::Open);
  Os().SleepMs(kAfterAddressSleepMs);
  ScriptRunning = 1;
  return StepContinue;
}

StepResult CommandOpenExplore(const ScriptCommandArgs& args) {
  if (QuitFlag != 0) return StepContinue;
  if (IsOpenableDiscFolder(args.s[0])) OpenDiscFolder(args.s[0]);
  else Refuse("OpenExplore", args.s[0]);
  ScriptRunning = 1;
  return StepContinue;
}

}  // namespace tsumugi
