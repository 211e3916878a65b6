// Message boxes: an SDL box when a display is there, otherwise one line
// "caption: text" on stderr.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

struct SDL_Window;

namespace tsumugi {

// The stderr form of a box: caption and text in UTF-8 on one line (line
// breaks inside the text become spaces), ended by '\n'.
std::string MessageBoxLine(std::string_view captionUtf8, std::string_view textUtf8);

// Shows the box (over parent when it is not null) and blocks until it is
// dismissed; prints the line instead when displayUsable is false or the box
// cannot be shown.
void ShowBoxOrPrint(SDL_Window* parent, bool displayUsable, const std::string& captionUtf8,
                    const std::string& textUtf8, BoxIcon icon);

}  // namespace tsumugi
