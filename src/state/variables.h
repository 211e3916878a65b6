// The memory of a running game: flags, byte counters, long counters, the
// read-text table and the extras (unlock) table. Indexes from scripts and
// files are untrusted: the checked accessors ignore an index outside a table
// and read it as 0.
#pragma once

#include <cstdint>

namespace tsumugi {

inline constexpr int kGameFlagCount = 100;
inline constexpr int kGameCounterCount = 100;
inline constexpr int kLongCounterCount = 10;
inline constexpr int kReadTextScripts = 512;
inline constexpr int kReadTextMessages = 1024;
inline constexpr int kOmakeRows = 3;
inline constexpr int kOmakeEntries = 1024;

extern uint8_t GameFlags[kGameFlagCount];        // 0 clear, 1 set; saved
extern uint8_t GameCounters[kGameCounterCount];  // 0-255; saved
extern int32_t LongCounters[kLongCounterCount];  // kept for the program's run
// [script][message]: 1 = read. Kept in data\Flag.pkd.
extern uint8_t ReadTextTable[kReadTextScripts][kReadTextMessages];
// [row][entry]: 1 = unlocked. Kept in data\Flag.pkd.
extern uint8_t OmakeTable[kOmakeRows][kOmakeEntries];

uint8_t GameFlagAt(int flag);
void SetGameFlagAt(int flag, uint8_t value);
uint8_t OmakeAt(int row, int entry);
void SetOmakeAt(int row, int entry, uint8_t value);
uint8_t ReadTextAt(int script, int message);
void SetReadTextAt(int script, int message, uint8_t value);

}  // namespace tsumugi
