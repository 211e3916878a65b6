/*
 * Defines the game's state tables, which start as zeros, and guards three of them: a bad index
 * into the flags, the extras or the read-text table reads as 0, and a write there is dropped.
 */
#include "state/variables.h"

namespace tsumugi {

uint8_t GameFlags[kGameFlagCount];
uint8_t GameCounters[kGameCounterCount];
int32_t LongCounters[kLongCounterCount];
uint8_t ReadTextTable[kReadTextScripts][kReadTextMessages];
uint8_t OmakeTable[kOmakeRows][kOmakeEntries];

namespace {

// With a count of 100, index 99 passes while -1 and 100 fail.
bool Inside(int value, int count) { return value >= 0 && value < count; }

}  // namespace

uint8_t GameFlagAt(int flag) { return Inside(flag, kGameFlagCount) ? GameFlags[flag] : 0; }

void SetGameFlagAt(int flag, uint8_t value) {
  if (Inside(flag, kGameFlagCount)) GameFlags[flag] = value;
}

uint8_t OmakeAt(int row, int entry) {
  return Inside(row, kOmakeRows) && Inside(entry, kOmakeEntries) ? OmakeTable[row][entry] : 0;
}

void SetOmakeAt(int row, int entry, uint8_t value) {
  if (Inside(row, kOmakeRows) && Inside(entry, kOmakeEntries)) OmakeTable[row][entry] = value;
}

uint8_t ReadTextAt(int script, int message) {
  // Each index is checked against its own dimension, since message 1024 of script 0 would fall on
  // message 0 of script 1.
  return Inside(script, kReadTextScripts) && Inside(message, kReadTextMessages)
             ? ReadTextTable[script][message]
             : 0;
}

void SetReadTextAt(int script, int message, uint8_t value) {
  if (Inside(script, kReadTextScripts) && Inside(message, kReadTextMessages))
    ReadTextTable[script][message] = value;
}

}  // namespace tsumugi
