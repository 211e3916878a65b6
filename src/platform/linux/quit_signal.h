// SIGTERM and SIGINT as the request to end the program: the event pump turns
// the signal into its quit message, and the main thread's sleep is cut short
// so that it does so at once.
#pragma once

namespace tsumugi {

// Installs the handlers; a signal notifies the wake-up file descriptor
// (-1: none). Called again, only the descriptor changes.
void InstallQuitSignals(int wakeFd);
// Forgets the descriptor if it is this one (its owner goes away).
void ForgetQuitWake(int wakeFd);
// True once after each signal.
bool TakeQuitSignal();
bool QuitSignalPending();

}  // namespace tsumugi
