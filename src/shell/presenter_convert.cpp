/*
 * Compares a frame with the kept copy block by block, and converts a frame row by row through a
 * converter picked once for the processor. The wider converters pass their leftover pixels to a
 * narrower one, down to the byte loop, so a row may have any width. Both passes work in the
 * caller's buffers.
 */
#include "shell/presenter_convert.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TSUMUGI_HAVE_SSSE3_PATH 1
#endif

namespace tsumugi {
namespace {

// Compared and copied in blocks that stay in the first-level cache.
constexpr size_t kBlockBytes = 4096;

void ConvertRowBytes(const uint8_t* src, uint32_t* dst, int pixels) {
  for (int x = 0; x < pixels; ++x, src += 3)
    dst[x] = 0xff000000u | uint32_t{src[2]} << 16 | uint32_t{src[1]} << 8 | src[0];
}

// Four pixels from three little-endian words at a time.
void ConvertRowWords(const uint8_t* src, uint32_t* dst, int pixels) {
  int x = 0;
  for (; x + 4 <= pixels; x += 4, src += 12, dst += 4) {
    uint32_t w[3];
    std::memcpy(w, src, sizeof w);
    // From its low byte up, w[0] holds B0 G0 R0 B1. Or-ing 255 into the top byte covers the stray
    // B1, so no mask is needed; the next pixel fetches B1 with the shift by 24.
    dst[0] = 0xff000000u | w[0];
    dst[1] = 0xff000000u | w[0] >> 24 | w[1] << 8;
    dst[2] = 0xff000000u | w[1] >> 16 | w[2] << 16;
    dst[3] = 0xff000000u | w[2] >> 8;
  }
  ConvertRowBytes(src, dst, pixels - x);
}

#if defined(TSUMUGI_HAVE_SSSE3_PATH)
// Sixteen pixels from three 16-byte loads: the byte shuffle spreads four
// pixels into four words, the alpha byte is or-ed in.
__attribute__((target("ssse3"))) void ConvertRowSsse3(const uint8_t* src, uint32_t* dst,
                                                      int pixels) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
  int x = 0;
  for (; x + 16 <= pixels; x += 16, src += 48, dst += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 32));
    const __m128i p0 = _mm_shuffle_epi8(a, spread);
    // Pixels 4, 8 and 12 start at bytes 12, 24 and 36, so each group is first moved down to byte
    // 0, where the shuffle expects it; this one joins bytes 12 to 27.
    const __m128i p1 = _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread);
    const __m128i p2 = _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread);
    const __m128i p3 = _mm_shuffle_epi8(_mm_srli_si128(c, 4), spread);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(p0, alpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4), _mm_or_si128(p1, alpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8), _mm_or_si128(p2, alpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 12), _mm_or_si128(p3, alpha));
  }
  ConvertRowWords(src, dst, pixels - x);
}
#endif

using RowConverter = void (*)(const uint8_t*, uint32_t*, int);

RowConverter PickRowConverter() {
  // The word version needs the low byte first in memory.
  if constexpr (std::endian::native != std::endian::little) return ConvertRowBytes;
#if defined(TSUMUGI_HAVE_SSSE3_PATH)
  if (__builtin_cpu_supports("ssse3")) return ConvertRowSsse3;
#endif
  return ConvertRowWords;
}

const RowConverter convertRow = PickRowConverter();

}  // namespace

bool KeepFrameCopy(std::span<const uint8_t> frame, std::vector<uint8_t>& kept) {
  // The block compare below needs equal lengths, so a new size counts as a change.
  if (kept.size() != frame.size()) {
    kept.assign(frame.begin(), frame.end());
    return true;
  }
  bool changed = false;
  // An 800x600 frame of 1,440,000 bytes takes 352 blocks, the last of 2,304 bytes. A difference
  // does not end the loop, as later blocks may need copying too.
  for (size_t at = 0; at < frame.size(); at += kBlockBytes) {
    const size_t n = frame.size() - at < kBlockBytes ? frame.size() - at : kBlockBytes;
    if (std::memcmp(kept.data() + at, frame.data() + at, n) != 0) {
      std::memcpy(kept.data() + at, frame.data() + at, n);
      changed = true;
    }
  }
  return changed;
}

void ConvertFrameToXrgb(std::span<const uint8_t> frame, std::span<uint32_t> out, int w, int h) {
  if (w <= 0 || h <= 0) return;
  const size_t rowPixels = static_cast<size_t>(w);
  const size_t rows = static_cast<size_t>(h);
  if (frame.size() < rowPixels * rows * 3 || out.size() < rowPixels * rows) return;
  // Output row 0 reads the frame's last row, 599 when h is 600. Frame rows lie w * 3 bytes apart,
  // without padding.
  for (size_t y = 0; y < rows; ++y)
    convertRow(frame.data() + (rows - 1 - y) * rowPixels * 3, out.data() + y * rowPixels, w);
}

}  // namespace tsumugi
