/*
 * Keeps one global pointer to the installed backend, without owning it, and aborts if it is
 * requested while null.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace tsumugi {
namespace {
Platform* installed = nullptr;
}

Platform& Os() {
  if (installed == nullptr) {
    std::fputs("tsumugi: no platform backend installed\n", stderr);
    std::abort();
  }
  return *installed;
}

void SetPlatform(Platform* platform) { installed = platform; }

}  // namespace tsumugi
