#include "screen/blend.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && \
    (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TSUMUGI_BLEND_AVX2 1
#define TSUMUGI_TARGET_AVX2 __attribute__((target("avx2")))
#endif
// The 16-byte steps are also the tails of the AVX2 rows: forced inline there,
// they come out VEX-encoded, and no legacy SSE instruction follows AVX code
// with the upper halves of the registers dirty.
#if defined(__GNUC__) || defined(__clang__)
#define TSUMUGI_SSE_STEP inline __attribute__((always_inline))
#else
#define TSUMUGI_SSE_STEP inline
#endif

namespace tsumugi {

namespace {

// The arithmetic is that of 16-bit words: the difference and the product
// wrap modulo 65,536, the division is a logical shift, and the destination
// is added back modulo 256. That wrap is what turns a negative product into
// the floor of the quotient, and it keeps alpha 256 an exact copy.
enum class Stage { Plain, Masked, Biased };

inline bool BadLength(int bytes) { return bytes <= 0 || bytes % 8 != 0; }

inline uint16_t ClampAlpha(int alpha) { return static_cast<uint16_t>(std::clamp(alpha, 0, 256)); }

// ---- plain C++ ----

inline uint8_t Delta(uint8_t d, uint8_t s, uint16_t factor) {
  const auto product = static_cast<uint16_t>(static_cast<uint16_t>(s - d) * factor);
  return static_cast<uint8_t>(product >> 8);
}

inline uint8_t DeltaBiased(uint8_t d, uint8_t s, uint16_t factor) {
  const auto product = static_cast<uint16_t>(static_cast<uint16_t>(s - d) * factor);
  // Unsigned saturation: a product of -96..-1 saturates to 65,535 and still
  // lowers the byte by one.
  const uint32_t biased = std::min<uint32_t>(product + 96u, 65535u);
  return static_cast<uint8_t>(biased >> 8);
}

template <Stage stage>
inline void BytesPortable(uint8_t* dst, const uint8_t* src, const uint8_t* mask, size_t bytes,
                          uint16_t a) {
  for (size_t i = 0; i < bytes; ++i) {
    const uint8_t d = dst[i];
    uint8_t s = src[i];
    if constexpr (stage == Stage::Masked) s = static_cast<uint8_t>(d + Delta(d, s, mask[i]));
    if constexpr (stage == Stage::Biased) s = static_cast<uint8_t>(d + DeltaBiased(d, s, mask[i]));
    dst[i] = static_cast<uint8_t>(d + Delta(d, s, a));
  }
}

template <Stage stage>
int BlendPortable(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes, int alpha) {
  if (BadLength(bytes)) return kBlendBadLength;
  BytesPortable<stage>(dst, src, mask, static_cast<size_t>(bytes), ClampAlpha(alpha));
  return kBlendDone;
}

// The last 1-7 bytes of a row, read whole before any is written, as the
// vector steps do (a row blended over itself reads the bytes as they were).
template <Stage stage>
inline void TailPortable(uint8_t* dst, const uint8_t* src, const uint8_t* mask, size_t bytes,
                         uint16_t a) {
  const size_t n = bytes & 7;  // a tail is shorter than a group of 8
  uint8_t d[8] = {};
  uint8_t s[8] = {};
  uint8_t m[8] = {};
  std::memcpy(d, dst, n);
  std::memcpy(s, src, n);
  if constexpr (stage != Stage::Plain) std::memcpy(m, mask, n);
  BytesPortable<stage>(d, s, m, n, a);
  std::memcpy(dst, d, n);
}

// Row r of a job. The mask pointer is only formed for the forms that read it
// (the plain form may carry none).
struct RowPointers {
  uint8_t* dst;
  const uint8_t* src;
  const uint8_t* mask;
};

template <Stage stage>
inline RowPointers Row(const BlendRowsJob& job, int r) {
  RowPointers row{job.dst + r * job.dstStride, job.src + r * job.srcStride, nullptr};
  if constexpr (stage != Stage::Plain) row.mask = job.mask + r * job.maskStride;
  return row;
}

template <Stage stage>
void RowsPortable(const BlendRowsJob& job) {
  const uint16_t a = ClampAlpha(job.alpha);
  for (int r = 0; r < job.rows; ++r) {
    const RowPointers row = Row<stage>(job, r);
    BytesPortable<stage>(row.dst, row.src, row.mask, job.bytes, a);
  }
}

// ---- SSE2: 16 bytes a step, as two halves of eight 16-bit words ----

#if defined(__SSE2__)

TSUMUGI_SSE_STEP __m128i DeltaWords(__m128i d, __m128i s, __m128i factor) {
  return _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), factor), 8);
}

TSUMUGI_SSE_STEP __m128i DeltaWordsBiased(__m128i d, __m128i s, __m128i factor) {
  const __m128i product = _mm_mullo_epi16(_mm_sub_epi16(s, d), factor);
  return _mm_srli_epi16(_mm_adds_epu16(product, _mm_set1_epi16(96)), 8);
}

// The words to add to d for one half; each is 0..255.
template <Stage stage>
TSUMUGI_SSE_STEP __m128i HalfDelta(__m128i d, __m128i s, __m128i m, __m128i alpha) {
  if constexpr (stage == Stage::Plain) {
    return DeltaWords(d, s, alpha);
  } else {
    const __m128i first = stage == Stage::Masked ? DeltaWords(d, s, m) : DeltaWordsBiased(d, s, m);
    const __m128i t = _mm_and_si128(_mm_add_epi16(d, first), _mm_set1_epi16(0x00ff));
    return DeltaWords(d, t, alpha);
  }
}

template <Stage stage>
TSUMUGI_SSE_STEP __m128i Step16(__m128i d, __m128i s, __m128i m, __m128i alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = HalfDelta<stage>(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero),
                                       _mm_unpacklo_epi8(m, zero), alpha);
  const __m128i high = HalfDelta<stage>(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero),
                                        _mm_unpackhi_epi8(m, zero), alpha);
  return _mm_add_epi8(d, _mm_packus_epi16(low, high));
}

// Blends bytes [from, bytes); the length is a multiple of 8.
template <Stage stage>
TSUMUGI_SSE_STEP void BlendRangeSse2(uint8_t* dst, const uint8_t* src, const uint8_t* mask,
                                     size_t from, size_t bytes, __m128i alpha) {
  size_t i = from;
  __m128i m = _mm_setzero_si128();
  for (; i + 16 <= bytes; i += 16) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if constexpr (stage != Stage::Plain)
      m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Step16<stage>(d, s, m, alpha));
  }
  if (i < bytes) {  // a last group of 8
    const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i));
    if constexpr (stage != Stage::Plain)
      m = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mask + i));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), Step16<stage>(d, s, m, alpha));
  }
}

template <Stage stage>
int BlendSse2(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes, int alpha) {
  if (BadLength(bytes)) return kBlendBadLength;
  BlendRangeSse2<stage>(dst, src, mask, 0, bytes,
                        _mm_set1_epi16(static_cast<short>(ClampAlpha(alpha))));
  return kBlendDone;
}

template <Stage stage>
void RowsSse2(const BlendRowsJob& job) {
  const uint16_t a = ClampAlpha(job.alpha);
  const __m128i alpha = _mm_set1_epi16(static_cast<short>(a));
  const size_t whole = job.bytes & ~size_t{7};
  for (int r = 0; r < job.rows; ++r) {
    const RowPointers row = Row<stage>(job, r);
    BlendRangeSse2<stage>(row.dst, row.src, row.mask, 0, whole, alpha);
    if (whole < job.bytes)
      TailPortable<stage>(row.dst + whole, row.src + whole,
                          stage == Stage::Plain ? nullptr : row.mask + whole, job.bytes - whole, a);
  }
}

#endif

// ---- AVX2: 32 bytes a step, the same words in two 128-bit lanes ----

#if defined(TSUMUGI_BLEND_AVX2)

TSUMUGI_TARGET_AVX2 inline __m256i DeltaWordsBiased256(__m256i d, __m256i s, __m256i factor) {
  const __m256i product = _mm256_mullo_epi16(_mm256_sub_epi16(s, d), factor);
  return _mm256_srli_epi16(_mm256_adds_epu16(product, _mm256_set1_epi16(96)), 8);
}

// The ways a run's alpha is applied. 255 and 256 need no products: they are
// the copies every picture goes through. The others take one product per
// byte pair (below), with 128 as the floor of the mean.
enum class AlphaKind { Low, Half, High, Copy255, Exact256 };

inline AlphaKind KindOf(uint16_t a) {
  if (a == 255) return AlphaKind::Copy255;
  if (a == 256) return AlphaKind::Exact256;
  if (a == 128) return AlphaKind::Half;
  return a < 128 ? AlphaKind::Low : AlphaKind::High;
}

struct AlphaAvx2 {
  __m256i words;    // a, for the low-word products
  __m256i doubled;  // 2a, for the high-word products
  __m256i weights;  // byte pairs (-a, a) below 128, (256 - a, a - 256) above
};

TSUMUGI_TARGET_AVX2 inline AlphaAvx2 MakeAlphaAvx2(uint16_t a) {
  // Only the kinds Low and High read the weights, which then fit in a
  // signed byte.
  const int weight = a < 128 ? a : a > 128 && a < 256 ? 256 - a : 0;
  const auto low = static_cast<uint8_t>(static_cast<int8_t>(a < 128 ? -weight : weight));
  const auto high = static_cast<uint8_t>(static_cast<int8_t>(a < 128 ? weight : -weight));
  const auto pair = static_cast<short>(low | (high << 8));
  return {_mm256_set1_epi16(static_cast<short>(a)), _mm256_set1_epi16(static_cast<short>(2 * a)),
          _mm256_set1_epi16(pair)};
}

TSUMUGI_TARGET_AVX2 inline __m256i Load32(const uint8_t* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

TSUMUGI_TARGET_AVX2 inline void Store32(uint8_t* at, __m256i value) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value);
}

// The blend at alpha 255 without a product: floor((s - d) * 255 / 256) is
// s - d - 1 when s > d and s - d otherwise, so the result is s, one less
// where s > d.
TSUMUGI_TARGET_AVX2 inline __m256i Copy255(__m256i d, __m256i s) {
  const __m256i notAbove = _mm256_cmpeq_epi8(_mm256_subs_epu8(s, d), _mm256_setzero_si256());
  return _mm256_add_epi8(s, _mm256_xor_si256(notAbove, _mm256_set1_epi8(-1)));
}

// One product per byte pair, from (d, s) interleaved: below 128,
// (s - d) * a / 256 added to d; above, (d - s) * (256 - a) / 256 added to s,
// the same value, since (s - d) * a = 256 (s - d) - (s - d) (256 - a). Either
// product lies within +-32385 and its floor divided by 256 within -127..126:
// the signed pack keeps it whole, and the byte addition wraps back into
// 0..255 where the result lies.
template <AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline __m256i PlainOneProduct(__m256i d, __m256i s, const AlphaAvx2& alpha) {
  const __m256i low = _mm256_srai_epi16(
      _mm256_maddubs_epi16(_mm256_unpacklo_epi8(d, s), alpha.weights), 8);
  const __m256i high = _mm256_srai_epi16(
      _mm256_maddubs_epi16(_mm256_unpackhi_epi8(d, s), alpha.weights), 8);
  return _mm256_add_epi8(kind == AlphaKind::Low ? d : s, _mm256_packs_epi16(low, high));
}

// At 128: d + floor((s - d) / 2), the floor of the mean; the byte average
// rounds up where d + s is odd.
TSUMUGI_TARGET_AVX2 inline __m256i PlainHalf(__m256i d, __m256i s) {
  const __m256i odd = _mm256_and_si256(_mm256_xor_si256(d, s), _mm256_set1_epi8(1));
  return _mm256_sub_epi8(_mm256_avg_epu8(d, s), odd);
}

template <AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline __m256i PlainAt(__m256i d, __m256i s, const AlphaAvx2& alpha) {
  if constexpr (kind == AlphaKind::Copy255) return Copy255(d, s);
  else if constexpr (kind == AlphaKind::Exact256) return s;
  else if constexpr (kind == AlphaKind::Half) return PlainHalf(d, s);
  else return PlainOneProduct<kind>(d, s, alpha);
}

// Both masked stages on 16-bit words with signed high-half products:
// ((s - d) << 7) * (2m) >> 16 is floor((s - d) * m / 256) exactly, and the
// same once more with the alpha. Every value fits: |s - d| << 7 <= 32640,
// 2m <= 510, 2a <= 512.
TSUMUGI_TARGET_AVX2 inline __m256i MaskedWords(__m256i d, __m256i s, __m256i m, __m256i doubled) {
  const __m256i q = _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(s, d), 7),
                                       _mm256_add_epi16(m, m));
  return _mm256_add_epi16(d, _mm256_mulhi_epi16(_mm256_slli_epi16(q, 7), doubled));
}

TSUMUGI_TARGET_AVX2 inline __m256i MaskedAny(__m256i d, __m256i s, __m256i m,
                                             const AlphaAvx2& alpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = MaskedWords(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero),
                                  _mm256_unpacklo_epi8(m, zero), alpha.doubled);
  const __m256i high = MaskedWords(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero),
                                   _mm256_unpackhi_epi8(m, zero), alpha.doubled);
  return _mm256_packus_epi16(low, high);
}

// The first stage of the biased blend, t, as bytes: the words of
// d + floor(((s - d) * m + 96) / 256) with the product's wrap and the
// saturation of the packed form, each 0..255 once masked to its low byte.
TSUMUGI_TARGET_AVX2 inline __m256i BiasedFirst(__m256i d, __m256i s, __m256i m) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i low = _mm256_set1_epi16(0x00ff);
  auto half = [&](__m256i dw, __m256i sw, __m256i mw) TSUMUGI_TARGET_AVX2 {
    return _mm256_and_si256(_mm256_add_epi16(dw, DeltaWordsBiased256(dw, sw, mw)), low);
  };
  return _mm256_packus_epi16(
      half(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero),
           _mm256_unpacklo_epi8(m, zero)),
      half(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero),
           _mm256_unpackhi_epi8(m, zero)));
}

// The same where the mask is fully set, without a product: for s >= d,
// floor(((s - d) * 255 + 96) / 256) is s - d, one less once s - d exceeds 96;
// for s < d the wrapped word gives d - s back, one less once d - s reaches
// 160. So t is s, one less or one more at those distances.
TSUMUGI_TARGET_AVX2 inline __m256i BiasedOpaque(__m256i d, __m256i s) {
  const __m256i up = _mm256_subs_epu8(s, d);
  const __m256i down = _mm256_subs_epu8(d, s);
  const __m256i lower = _mm256_cmpeq_epi8(_mm256_max_epu8(up, _mm256_set1_epi8(97)), up);
  const __m256i higher =
      _mm256_cmpeq_epi8(_mm256_max_epu8(down, _mm256_set1_epi8(static_cast<char>(160))), down);
  return _mm256_sub_epi8(_mm256_add_epi8(s, lower), higher);
}

// The whole groups of 32 bytes of [0, bytes) blended plainly; returns the
// bytes covered.
template <AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline size_t PlainRange(uint8_t* dst, const uint8_t* src, size_t bytes,
                                             const AlphaAvx2& alpha) {
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32)
    Store32(dst + i, PlainAt<kind>(Load32(dst + i), Load32(src + i), alpha));
  return i;
}

// Masked or biased groups none of whose mask bytes is clear. Where the mask
// is fully set (the inside of a picture) the first stage needs no product:
// the copy at 255, or its biased form.
template <Stage stage, AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline void MaskedDense(uint8_t* dst, const uint8_t* src,
                                            const uint8_t* mask, size_t bytes,
                                            const AlphaAvx2& alpha) {
  const __m256i set = _mm256_set1_epi8(-1);
  for (size_t i = 0; i + 32 <= bytes; i += 32) {
    const __m256i d = Load32(dst + i);
    const __m256i s = Load32(src + i);
    const __m256i m = Load32(mask + i);
    if constexpr (stage == Stage::Biased) {
      const __m256i t = _mm256_testc_si256(m, set) ? BiasedOpaque(d, s) : BiasedFirst(d, s, m);
      Store32(dst + i, PlainAt<kind>(d, t, alpha));
    } else if (_mm256_testc_si256(m, set)) {
      Store32(dst + i, PlainAt<kind>(d, Copy255(d, s), alpha));
    } else {
      Store32(dst + i, MaskedAny(d, s, m, alpha));
    }
  }
}

TSUMUGI_TARGET_AVX2 inline bool ClearGroup(const uint8_t* mask) {
  const __m256i m = Load32(mask);
  return _mm256_testz_si256(m, m) != 0;
}

// Both masked blends leave bytes whose mask is clear as they are (a product
// of 0, biased by 96, still rounds to 0), so groups of
// 32 clear mask bytes are passed over. The mask is scanned for the runs of
// groups that are not clear before any of them is blended: a test inside the
// blend loop on a mask still coming from memory would stall it on every
// mispredicted edge of a silhouette. Returns the bytes covered.
template <Stage stage, AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline size_t MaskedRange(uint8_t* dst, const uint8_t* src,
                                              const uint8_t* mask, size_t bytes,
                                              const AlphaAvx2& alpha) {
  size_t i = 0;
  while (i + 32 <= bytes) {
    while (i + 32 <= bytes && ClearGroup(mask + i)) i += 32;
    if (i + 32 > bytes) break;
    size_t end = i + 32;
    while (end + 32 <= bytes && !ClearGroup(mask + end)) end += 32;
    MaskedDense<stage, kind>(dst + i, src + i, mask + i, end - i, alpha);
    i = end;
  }
  return i;
}

// Rows of a few groups (a glyph's cell) gain nothing from passing over runs
// of clear groups, whose edges move from row to row: a row is skipped only
// when its whole mask is clear, and each group is blended where it stands.
constexpr size_t kShortMaskedRow = 256;

// True when every mask byte of the group is clear or fully set.
TSUMUGI_TARGET_AVX2 inline bool BinaryGroup(__m256i m) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i set = _mm256_set1_epi8(-1);
  const __m256i ends = _mm256_or_si256(_mm256_cmpeq_epi8(m, zero), _mm256_cmpeq_epi8(m, set));
  return _mm256_testc_si256(ends, set) != 0;
}

template <AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline void MaskedGroup(uint8_t* dst, const uint8_t* src, __m256i m,
                                            const AlphaAvx2& alpha) {
  const __m256i d = Load32(dst);
  const __m256i s = Load32(src);
  // Mask bytes of 0 and 255 (most of a glyph) make the first stage d or the
  // copy at 255: a byte select instead of two products per word.
  if (BinaryGroup(m))
    Store32(dst, PlainAt<kind>(d, _mm256_blendv_epi8(d, Copy255(d, s), m), alpha));
  else
    Store32(dst, MaskedAny(d, s, m, alpha));
}

template <AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline size_t MaskedShortRange(uint8_t* dst, const uint8_t* src,
                                                   const uint8_t* mask, size_t bytes,
                                                   const AlphaAvx2& alpha) {
  // A row whose whole mask is clear (a glyph's margin) changes nothing.
  const size_t whole = bytes & ~size_t{31};
  __m256i any = _mm256_setzero_si256();
  for (size_t i = 0; i < whole; i += 32) any = _mm256_or_si256(any, Load32(mask + i));
  if (_mm256_testz_si256(any, any)) return whole;
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) MaskedGroup<kind>(dst + i, src + i, Load32(mask + i), alpha);
  return i;
}

// A glyph cell's rows, its width fixed: the mask groups are read once for
// the clear-row test and the blend, and the pointers step from row to row.
template <AlphaKind kind, size_t groups>
TSUMUGI_TARGET_AVX2 void MaskedCellRows(const BlendRowsJob& job, uint16_t a,
                                        const AlphaAvx2& alpha) {
  const size_t whole = job.bytes & ~size_t{7};
  constexpr size_t kDone = groups * 32;
  uint8_t* dst = job.dst;
  const uint8_t* src = job.src;
  const uint8_t* mask = job.mask;
  for (int r = 0; r < job.rows; ++r) {
    __m256i m[groups];
    __m256i any = _mm256_setzero_si256();
    for (size_t g = 0; g < groups; ++g) {
      m[g] = Load32(mask + 32 * g);
      any = _mm256_or_si256(any, m[g]);
    }
    if (!_mm256_testz_si256(any, any))
      for (size_t g = 0; g < groups; ++g)
        MaskedGroup<kind>(dst + 32 * g, src + 32 * g, m[g], alpha);
    if (kDone < whole)
      BlendRangeSse2<Stage::Masked>(dst, src, mask, kDone, whole,
                                    _mm_set1_epi16(static_cast<short>(a)));
    if (whole < job.bytes)
      TailPortable<Stage::Masked>(dst + whole, src + whole, mask + whole, job.bytes - whole, a);
    dst += job.dstStride;
    src += job.srcStride;
    mask += job.maskStride;
  }
}

template <Stage stage, AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline size_t RangeAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* mask,
                                            size_t bytes, const AlphaAvx2& alpha) {
  if constexpr (stage == Stage::Plain) {
    return PlainRange<kind>(dst, src, bytes, alpha);
  } else {
    if constexpr (stage == Stage::Masked)
      if (bytes < kShortMaskedRow) return MaskedShortRange<kind>(dst, src, mask, bytes, alpha);
    return MaskedRange<stage, kind>(dst, src, mask, bytes, alpha);
  }
}

// One row of any length: the groups of 32, then 16 and 8 bytes a step (the
// SSE2 code is forced inline here, so VEX-encoded), then the last bytes one
// by one.
template <Stage stage, AlphaKind kind>
TSUMUGI_TARGET_AVX2 inline void RowAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* mask,
                                        size_t bytes, uint16_t a, const AlphaAvx2& alpha) {
  const size_t whole = bytes & ~size_t{7};
  const size_t done = RangeAvx2<stage, kind>(dst, src, mask, whole, alpha);
  if (done < whole)
    BlendRangeSse2<stage>(dst, src, mask, done, whole, _mm_set1_epi16(static_cast<short>(a)));
  if (whole < bytes)
    TailPortable<stage>(dst + whole, src + whole, stage == Stage::Plain ? nullptr : mask + whole,
                        bytes - whole, a);
}

template <Stage stage, AlphaKind kind>
TSUMUGI_TARGET_AVX2 void RowsOfKindAvx2(const BlendRowsJob& job, uint16_t a) {
  const AlphaAvx2 alpha = MakeAlphaAvx2(a);
  if constexpr (stage == Stage::Masked) {
    // The cells of the text sheets: 24 and 32 pixels, and twice that.
    switch (job.bytes & ~size_t{31}) {
      case 64: return MaskedCellRows<kind, 2>(job, a, alpha);
      case 96: return MaskedCellRows<kind, 3>(job, a, alpha);
      case 128: return MaskedCellRows<kind, 4>(job, a, alpha);
      case 192: return MaskedCellRows<kind, 6>(job, a, alpha);
      default: break;
    }
  }
  for (int r = 0; r < job.rows; ++r) {
    const RowPointers row = Row<stage>(job, r);
    RowAvx2<stage, kind>(row.dst, row.src, row.mask, job.bytes, a, alpha);
  }
}

template <Stage stage>
TSUMUGI_TARGET_AVX2 void RowsAvx2(const BlendRowsJob& job) {
  const uint16_t a = ClampAlpha(job.alpha);
  switch (KindOf(a)) {
    case AlphaKind::Low: return RowsOfKindAvx2<stage, AlphaKind::Low>(job, a);
    case AlphaKind::Half: return RowsOfKindAvx2<stage, AlphaKind::Half>(job, a);
    case AlphaKind::High: return RowsOfKindAvx2<stage, AlphaKind::High>(job, a);
    case AlphaKind::Copy255: return RowsOfKindAvx2<stage, AlphaKind::Copy255>(job, a);
    case AlphaKind::Exact256: return RowsOfKindAvx2<stage, AlphaKind::Exact256>(job, a);
  }
}

template <Stage stage>
TSUMUGI_TARGET_AVX2 int BlendAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* mask,
                                  int bytes, int alpha) {
  if (BadLength(bytes)) return kBlendBadLength;
  BlendRowsJob job;
  job.dst = dst;
  job.src = src;
  job.mask = mask;
  job.bytes = static_cast<size_t>(bytes);
  job.rows = 1;
  job.alpha = alpha;
  RowsAvx2<stage>(job);
  return kBlendDone;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#endif

std::vector<BlendKernels> MakeKernels() {
  std::vector<BlendKernels> kernels;
  kernels.push_back({"portable",
                     [](uint8_t* dst, const uint8_t* src, int bytes, int alpha) {
                       return BlendPortable<Stage::Plain>(dst, src, nullptr, bytes, alpha);
                     },
                     &BlendPortable<Stage::Masked>, &BlendPortable<Stage::Biased>});
#if defined(__SSE2__)
  kernels.push_back({"sse2",
                     [](uint8_t* dst, const uint8_t* src, int bytes, int alpha) {
                       return BlendSse2<Stage::Plain>(dst, src, nullptr, bytes, alpha);
                     },
                     &BlendSse2<Stage::Masked>, &BlendSse2<Stage::Biased>});
#endif
#if defined(TSUMUGI_BLEND_AVX2)
  if (HasAvx2())
    kernels.push_back({"avx2",
                       [](uint8_t* dst, const uint8_t* src, int bytes, int alpha) {
                         return BlendAvx2<Stage::Plain>(dst, src, nullptr, bytes, alpha);
                       },
                       &BlendAvx2<Stage::Masked>, &BlendAvx2<Stage::Biased>});
#endif
  return kernels;
}

// The last available form is the fastest.
const BlendKernels& Best() {
  static const BlendKernels best = MakeKernels().back();
  return best;
}

template <void (*plain)(const BlendRowsJob&), void (*masked)(const BlendRowsJob&),
          void (*biased)(const BlendRowsJob&)>
void RowsByForm(const BlendRowsJob& job) {
  switch (job.form) {
    case BlendForm::Plain: return plain(job);
    case BlendForm::Masked: return masked(job);
    case BlendForm::Biased: return biased(job);
  }
}

std::vector<BlendRowsKernel> MakeRowsKernels() {
  std::vector<BlendRowsKernel> kernels;
  kernels.push_back({"portable", &RowsByForm<&RowsPortable<Stage::Plain>,
                                             &RowsPortable<Stage::Masked>,
                                             &RowsPortable<Stage::Biased>>});
#if defined(__SSE2__)
  kernels.push_back({"sse2", &RowsByForm<&RowsSse2<Stage::Plain>, &RowsSse2<Stage::Masked>,
                                         &RowsSse2<Stage::Biased>>});
#endif
#if defined(TSUMUGI_BLEND_AVX2)
  if (HasAvx2())
    kernels.push_back({"avx2", &RowsByForm<&RowsAvx2<Stage::Plain>, &RowsAvx2<Stage::Masked>,
                                           &RowsAvx2<Stage::Biased>>});
#endif
  return kernels;
}

}  // namespace

std::span<const BlendKernels> AvailableBlendKernels() {
  static const std::vector<BlendKernels> kernels = MakeKernels();
  return kernels;
}

int BlendRun(uint8_t* dst, const uint8_t* src, int bytes, int alpha) {
  return Best().run(dst, src, bytes, alpha);
}

int BlendMaskedRun(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes, int alpha) {
  return Best().masked(dst, src, mask, bytes, alpha);
}

int BlendMaskedRunBiased(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes,
                         int alpha) {
  return Best().biased(dst, src, mask, bytes, alpha);
}

}  // namespace tsumugi

namespace tsumugi {

std::span<const BlendRowsKernel> AvailableBlendRowsKernels() {
  static const std::vector<BlendRowsKernel> kernels = MakeRowsKernels();
  return kernels;
}

namespace {

// The addresses [first, last) that rows of `bytes` bytes from `at`, `stride`
// apart, cover.
struct Span {
  uintptr_t first;
  uintptr_t last;
};

Span RowsSpan(const uint8_t* at, ptrdiff_t stride, int rows, size_t bytes) {
  const auto start = reinterpret_cast<uintptr_t>(at);
  const auto reach = static_cast<uintptr_t>(std::abs(stride)) * static_cast<uintptr_t>(rows - 1);
  const uintptr_t first = stride < 0 ? start - reach : start;
  return {first, first + reach + bytes};
}

bool Overlap(const Span& a, const Span& b) { return a.first < b.last && b.first < a.last; }

// The same rows in the order that walks the destination forwards through
// memory, where the rows are independent of each other: not when the job
// reads bytes it writes (a picture blended over itself keeps its order).
BlendRowsJob Forwards(const BlendRowsJob& job) {
  const auto bytes = static_cast<ptrdiff_t>(job.bytes);
  const bool plain = job.form == BlendForm::Plain;
  const Span written = RowsSpan(job.dst, job.dstStride, job.rows, job.bytes);
  if (Overlap(written, RowsSpan(job.src, job.srcStride, job.rows, job.bytes)) ||
      (!plain && Overlap(written, RowsSpan(job.mask, job.maskStride, job.rows, job.bytes))))
    return job;
  if (job.rows > 1 && job.dstStride == -bytes && job.srcStride == -bytes &&
      (plain || job.maskStride == -bytes)) {
    // Rows that follow each other in every picture: one run from the last.
    BlendRowsJob run = job;
    const int last = job.rows - 1;
    run.dst += last * job.dstStride;
    run.src += last * job.srcStride;
    if (!plain) run.mask += last * job.maskStride;
    run.bytes = job.bytes * static_cast<size_t>(job.rows);
    run.rows = 1;
    return run;
  }
  if (job.dstStride >= 0) return job;
  BlendRowsJob forwards = job;
  const int last = job.rows - 1;
  forwards.dst += last * job.dstStride;
  forwards.src += last * job.srcStride;
  if (job.form != BlendForm::Plain) forwards.mask += last * job.maskStride;
  forwards.dstStride = -job.dstStride;
  forwards.srcStride = -job.srcStride;
  forwards.maskStride = -job.maskStride;
  return forwards;
}

}  // namespace

void BlendRows(const BlendRowsJob& rows) {
  static const auto best = MakeRowsKernels().back().rows;
  if (rows.rows <= 0 || rows.bytes == 0) return;
  // Alpha 0 (or below) changes nothing; a plain blend at 256 is the exact
  // copy.
  if (rows.alpha <= 0) return;
  const BlendRowsJob job = Forwards(rows);
  if (job.form == BlendForm::Plain && job.alpha >= 256) {
    for (int r = 0; r < job.rows; ++r)
      std::memcpy(job.dst + r * job.dstStride, job.src + r * job.srcStride, job.bytes);
    return;
  }
  best(job);
}

}  // namespace tsumugi
