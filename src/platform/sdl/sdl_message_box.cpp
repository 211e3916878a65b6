/*
 * Tries a native box first and falls back to a single stderr line, which is built in full before
 * the lock is taken.
 */
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

namespace tsumugi {
namespace {
std::mutex stderrMutex;
}

std::string MessageBoxLine(std::string_view captionUtf8, std::string_view textUtf8) {
  std::string line;
  // The 3 covers ": " and the final line break; each byte is replaced one for one, so the size is
  // exact.
  line.reserve(captionUtf8.size() + textUtf8.size() + 3);
  auto append = [&line](std::string_view part) {
    // Going byte by byte cannot split a UTF-8 character, whose later bytes are all 0x80 or above.
    // A CR-LF pair becomes two spaces.
    for (char c : part) line.push_back(c == '\n' || c == '\r' ? ' ' : c);
  };
  append(captionUtf8);
  line += ": ";
  append(textUtf8);
  line.push_back('\n');
  return line;
}

void ShowBoxOrPrint(SDL_Window* parent, bool displayUsable, const std::string& captionUtf8,
                    const std::string& textUtf8, BoxIcon icon) {
  if (displayUsable) {
    Uint32 flags = 0;
    switch (icon) {
      case BoxIcon::Warning:
        flags = SDL_MESSAGEBOX_WARNING;
        break;
      case BoxIcon::Error:
        flags = SDL_MESSAGEBOX_ERROR;
        break;
      case BoxIcon::Information:
      case BoxIcon::None:
        flags = SDL_MESSAGEBOX_INFORMATION;
        break;
    }
    // Zero means the box was shown; a failure falls through to the printed line. The mutex is not
    // held here, so an open box does not hold up printing from other threads.
    if (SDL_ShowSimpleMessageBox(flags, captionUtf8.c_str(), textUtf8.c_str(), parent) == 0) return;
  }
  // One write per box so that boxes from several threads never interleave.
  const std::string line = MessageBoxLine(captionUtf8, textUtf8);
  std::lock_guard<std::mutex> guard(stderrMutex);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace tsumugi
