// The game disc's folders, opened in the desktop's file manager.
#pragma once

namespace tsumugi {

// The script command OpenExplore and the disc retry of the confirmation box:
// the first fixed or optical volume labelled as the game disc has its
// `folder` handed to the shell (full screen first gives way to the minimised
// window). Without such a volume the confirmation box asks for the disc and
// keeps the folder for its retry. True when the folder was handed over.
bool OpenDiscFolder(const char* folder);

}  // namespace tsumugi
