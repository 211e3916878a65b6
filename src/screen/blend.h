// The three byte-run blends every picture reaches the screen through. Each
// byte of the run is combined on its own (the colour bytes of a pixel are
// independent; a mask pixel carries its alpha in all three bytes):
//   BlendRun:             d' = d + floor((s - d) * a / 256)
//   BlendMaskedRun:       t  = d + floor((s - d) * m / 256), then the same with t and a
//   BlendMaskedRunBiased: as BlendMaskedRun, with 96 added to (s - d) * m before
//                         the division, a negative product lowering the byte
//                         by at least 1
// alpha runs 0..256: 0 keeps the destination, 255 is the copy the game has
// always used (s > d lands one below s), 256 is the exact copy. Values
// outside 0..256 are clamped.
//
// `bytes` must be a positive multiple of 8; otherwise nothing is written and
// kBlendBadLength is returned. The caller guarantees that dst, src and mask
// hold `bytes` bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tsumugi {

inline constexpr int kBlendDone = 0;
inline constexpr int kBlendBadLength = -2;

int BlendRun(uint8_t* dst, const uint8_t* src, int bytes, int alpha);
int BlendMaskedRun(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes, int alpha);
int BlendMaskedRunBiased(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes,
                         int alpha);

// The forms of the routines: plain C++, SSE2 and AVX2 (picked at run time
// when the processor has it). Exposed so that the tests hold every form this
// processor can run to the same formula.
struct BlendKernels {
  const char* name;
  int (*run)(uint8_t* dst, const uint8_t* src, int bytes, int alpha);
  int (*masked)(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes, int alpha);
  int (*biased)(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes, int alpha);
};
std::span<const BlendKernels> AvailableBlendKernels();

// Rows of a rectangle for the compositor: `rows` rows of `bytes` bytes each,
// any length (a clipped rectangle need not keep whole groups of 8), every
// byte by the same formula as the runs above. Each pointer moves by its own
// stride from one row to the next; mask is unused by the plain form.
enum class BlendForm : uint8_t { Plain, Masked, Biased };
struct BlendRowsJob {
  uint8_t* dst = nullptr;
  ptrdiff_t dstStride = 0;
  const uint8_t* src = nullptr;
  ptrdiff_t srcStride = 0;
  const uint8_t* mask = nullptr;
  ptrdiff_t maskStride = 0;
  size_t bytes = 0;
  int rows = 0;
  int alpha = 0;
  BlendForm form = BlendForm::Plain;
};
void BlendRows(const BlendRowsJob& job);

// The forms of BlendRows, as for the runs.
struct BlendRowsKernel {
  const char* name;
  void (*rows)(const BlendRowsJob& job);
};
std::span<const BlendRowsKernel> AvailableBlendRowsKernels();

}  // namespace tsumugi
