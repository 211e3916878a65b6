#include "screen/blend.h"

#include <algorithm>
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
int BlendPortable(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int bytes, int alpha) {
  if (BadLength(bytes)) return kBlendBadLength;
  const uint16_t a = ClampAlpha(alpha);
  for (int i = 0; i < bytes; ++i) {
    const uint8_t d = dst[i];
    uint8_t s = src[i];
    if constexpr (stage == Stage::Masked) s = static_cast<uint8_t>(d + Delta(d, s, mask[i]));
    if constexpr (stage == Stage::Biased) s = static_cast<uint8_t>(d + DeltaBiased(d, s, mask[i]));
    dst[i] = static_cast<uint8_t>(d + Delta(d, s, a));
  }
  return kBlendDone;
}

// ---- SSE2: 16 bytes a step, as two halves of eight 16-bit words ----

#if defined(__SSE2__)

inline __m128i DeltaWords(__m128i d, __m128i s, __m128i factor) {
  return _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), factor), 8);
}

inline __m128i DeltaWordsBiased(__m128i d, __m128i s, __m128i factor) {
  const __m128i product = _mm_mullo_epi16(_mm_sub_epi16(s, d), factor);
  return _mm_srli_epi16(_mm_adds_epu16(product, _mm_set1_epi16(96)), 8);
}

// The words to add to d for one half; each is 0..255.
template <Stage stage>
inline __m128i HalfDelta(__m128i d, __m128i s, __m128i m, __m128i alpha) {
  if constexpr (stage == Stage::Plain) {
    return DeltaWords(d, s, alpha);
  } else {
    const __m128i first = stage == Stage::Masked ? DeltaWords(d, s, m) : DeltaWordsBiased(d, s, m);
    const __m128i t = _mm_and_si128(_mm_add_epi16(d, first), _mm_set1_epi16(0x00ff));
    return DeltaWords(d, t, alpha);
  }
}

template <Stage stage>
inline __m128i Step16(__m128i d, __m128i s, __m128i m, __m128i alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = HalfDelta<stage>(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero),
                                       _mm_unpacklo_epi8(m, zero), alpha);
  const __m128i high = HalfDelta<stage>(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero),
                                        _mm_unpackhi_epi8(m, zero), alpha);
  return _mm_add_epi8(d, _mm_packus_epi16(low, high));
}

// Blends bytes [from, bytes); the length is a multiple of 8.
template <Stage stage>
void BlendRangeSse2(uint8_t* dst, const uint8_t* src, const uint8_t* mask, int from, int bytes,
                    __m128i alpha) {
  int i = from;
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

#endif

// ---- AVX2: 32 bytes a step, the same words in two 128-bit lanes ----

#if defined(TSUMUGI_BLEND_AVX2)

TSUMUGI_TARGET_AVX2 inline __m256i DeltaWords256(__m256i d, __m256i s, __m256i factor) {
  return _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, d), factor), 8);
}

TSUMUGI_TARGET_AVX2 inline __m256i DeltaWordsBiased256(__m256i d, __m256i s, __m256i factor) {
  const __m256i product = _mm256_mullo_epi16(_mm256_sub_epi16(s, d), factor);
  return _mm256_srli_epi16(_mm256_adds_epu16(product, _mm256_set1_epi16(96)), 8);
}

template <Stage stage>
TSUMUGI_TARGET_AVX2 inline __m256i HalfDelta256(__m256i d, __m256i s, __m256i m, __m256i alpha) {
  if constexpr (stage == Stage::Plain) {
    return DeltaWords256(d, s, alpha);
  } else {
    const __m256i first =
        stage == Stage::Masked ? DeltaWords256(d, s, m) : DeltaWordsBiased256(d, s, m);
    const __m256i t = _mm256_and_si256(_mm256_add_epi16(d, first), _mm256_set1_epi16(0x00ff));
    return DeltaWords256(d, t, alpha);
  }
}

template <Stage stage>
TSUMUGI_TARGET_AVX2 int BlendAvx2(uint8_t* dst, const uint8_t* src, const uint8_t* mask,
                                  int bytes, int alpha) {
  if (BadLength(bytes)) return kBlendBadLength;
  const short a = static_cast<short>(ClampAlpha(alpha));
  const __m256i alpha256 = _mm256_set1_epi16(a);
  const __m256i zero = _mm256_setzero_si256();
  __m256i m = zero;
  int i = 0;
  // Unpacking and packing both work within each 128-bit lane, so the bytes
  // come back in their places.
  for (; i + 32 <= bytes; i += 32) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if constexpr (stage != Stage::Plain)
      m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
    const __m256i low =
        HalfDelta256<stage>(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero),
                            _mm256_unpacklo_epi8(m, zero), alpha256);
    const __m256i high =
        HalfDelta256<stage>(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero),
                            _mm256_unpackhi_epi8(m, zero), alpha256);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_add_epi8(d, _mm256_packus_epi16(low, high)));
  }
  if (i < bytes) {
    // The tail runs as legacy-encoded SSE2 code: clear the upper halves first,
    // or every SSE instruction after AVX pays the state-transition penalty.
    _mm256_zeroupper();
    BlendRangeSse2<stage>(dst, src, mask, i, bytes, _mm_set1_epi16(a));
  }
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
