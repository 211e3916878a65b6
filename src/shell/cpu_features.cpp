/*
 * Fills one global record from CPUID leaves 0, 1 and 2, which HasMmx then reads, so
 * DetectCpuFeatures has to run first. Before that, on other processors or where a leaf is not
 * supported, the fields are zero and HasMmx answers false.
 */
#include "shell/cpu_features.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace tsumugi {

CpuFeaturesRecord CpuFeatures;

void DetectCpuFeatures() {
  std::memset(&CpuFeatures, 0, sizeof CpuFeatures);
#if defined(__x86_64__) || defined(__i386__)
  unsigned a, b, c, d;
  if (__get_cpuid(0, &a, &b, &c, &d) == 0 || a == 0) return;
  CpuFeatures.leaf0[0] = a;
  CpuFeatures.leaf0[1] = b;
  // EDX goes before ECX in leaf 0 alone, so that leaf0[1] to leaf0[3] hold the vendor text in
  // reading order.
  CpuFeatures.leaf0[2] = d;
  CpuFeatures.leaf0[3] = c;
  if (__get_cpuid(1, &a, &b, &c, &d) != 0) {
    CpuFeatures.leaf1[0] = a;
    CpuFeatures.leaf1[1] = b;
    CpuFeatures.leaf1[2] = c;
    CpuFeatures.leaf1[3] = d;
  }
  if (__get_cpuid(2, &a, &b, &c, &d) != 0) {
    CpuFeatures.leaf2[0] = a;
    CpuFeatures.leaf2[1] = b;
    CpuFeatures.leaf2[2] = c;
    CpuFeatures.leaf2[3] = d;
  }
  // Vendor string: EBX, EDX, ECX of leaf 0.
  std::memcpy(CpuFeatures.vendor + 0, &CpuFeatures.leaf0[1], 4);
  std::memcpy(CpuFeatures.vendor + 4, &CpuFeatures.leaf0[2], 4);
  std::memcpy(CpuFeatures.vendor + 8, &CpuFeatures.leaf0[3], 4);
  CpuFeatures.vendor[12] = '\0';
#endif
}

bool HasMmx() { return (CpuFeatures.leaf1[3] & (1u << 23)) != 0; }

}  // namespace tsumugi
