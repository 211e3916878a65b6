// The pointer over the custom choice screen (mode 63): the message-window
// buttons stay live beside the options. Both run under RenderLock, taken by
// the caller.
#pragma once

namespace tsumugi {

// The hovered button into the highlight, the hovered option's roll window
// into the hover window. True.
bool HoverCustomSelect(int px, int py);
// A button acts, then the first mouse area under the point enters its
// option's branch. True.
bool ClickCustomSelect(int px, int py);

}  // namespace tsumugi
