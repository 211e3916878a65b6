// Hands the routines of the higher folders to the lower ones that call them
// (state/upcalls.h).
#pragma once

namespace tsumugi {

// Fills the UpcallTable. Start-up runs it first; the tests' headless set-up
// too.
void InstallUpcalls();

}  // namespace tsumugi
