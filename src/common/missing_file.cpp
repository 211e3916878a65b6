/*
 * Reports a missing file either at once or through a queue that pendingMutex guards. Both ways set
 * QuitFlag first, so the loop is told to end even while a box still waits. Queued codes stay until
 * the main thread shows them.
 */
#include "common/missing_file.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "common/loop_flags.h"
#include "common/texts.h"
#include "platform/platform.h"

namespace tsumugi {

namespace {

std::mutex pendingMutex;
std::vector<uint32_t> pendingCodes;

void ShowBox(uint32_t code) {
  char text[64];
  std::snprintf(text, sizeof text, kTextErrorCodeFormat, static_cast<unsigned>(code));
  Os().ShowMessageBox(kTextFileMissingCaption, text, BoxIcon::None, Os().HasMainWindow());
}

}  // namespace

bool MissingFileError(uint32_t code) {
  QuitFlag = 1;
  ShowBox(code);
  return false;
}

bool DeferMissingFileError(uint32_t code) {
  QuitFlag = 1;
  std::lock_guard<std::mutex> guard(pendingMutex);
  if (std::find(pendingCodes.begin(), pendingCodes.end(), code) == pendingCodes.end())
    pendingCodes.push_back(code);
  return false;
}

bool ReportMissingFile(uint32_t code, bool deferred) {
  return deferred ? DeferMissingFileError(code) : MissingFileError(code);
}

void ShowDeferredMissingFileErrors() {
  std::vector<uint32_t> codes;
  {
    std::lock_guard<std::mutex> guard(pendingMutex);
    // The swap empties the queue under the mutex and leaves the boxes for after its release, so an
    // open box never blocks a thread deferring another code.
    codes.swap(pendingCodes);
  }
  for (uint32_t code : codes) ShowBox(code);
}

}  // namespace tsumugi
