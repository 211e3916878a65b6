// The processor's identification as CPUID reports it, recorded at start-up.
#pragma once

#include <cstdint>

namespace tsumugi {

struct CpuFeaturesRecord {
  char vendor[16];   // 12 characters and a terminating zero
  uint32_t leaf0[4]; // EAX, EBX, EDX, ECX
  uint32_t leaf1[4]; // EAX, EBX, ECX, EDX (EDX holds the feature bits)
  uint32_t leaf2[4]; // EAX, EBX, ECX, EDX
};
extern CpuFeaturesRecord CpuFeatures;

void DetectCpuFeatures();
// The MMX bit (leaf 1 EDX bit 23).
bool HasMmx();

}  // namespace tsumugi
