// The run-length picture encodings of the picture archives.
//
// A stream is a sequence of groups: one flag byte, then up to eight runs, run
// j governed by flag bit j (least significant first). A run is one pixel
// (Rle24Picture: blue, green, red; Rle32Picture: blue, green, red, alpha),
// followed, only when its bit is set, by a big-endian 16-bit count c: the
// pixel is written c + 1 times. Pixels fill the destination from its first
// byte on.
//
// Decoding stops when the pixel limit is reached (mid-run or mid-group, the
// rest of the stream is ignored) or when the stream ends; a run cut short by
// the end of the stream writes nothing. What lies beyond the pixels written is
// left untouched. The limit is also cut to what the destination holds, so no
// stream can write past it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace tsumugi {

// Both return the number of pixels written.
size_t DecodeRle24Picture(std::span<const uint8_t> stream, std::span<uint8_t> dst,
                          size_t pixelLimit);
// Colour bytes go to `colour`, the alpha byte into all three bytes of the
// same pixel of `mask`.
size_t DecodeRle32Picture(std::span<const uint8_t> stream, std::span<uint8_t> colour,
                          std::span<uint8_t> mask, size_t pixelLimit);

namespace rle {

// A byte source over memory. Take(n) hands out the next n bytes, or nullptr
// (consuming nothing) when fewer remain.
class SpanSource {
 public:
  explicit SpanSource(std::span<const uint8_t> bytes)
      : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  const uint8_t* Take(size_t n) {
    if (static_cast<size_t>(end_ - next_) < n) return nullptr;
    const uint8_t* taken = next_;
    next_ += n;
    return taken;
  }

 private:
  const uint8_t* next_;
  const uint8_t* end_;
};

// Writes `count` copies of a 3-byte pixel; long runs are filled by doubling
// the part already written, so the cost follows the bytes, not the pixels.
inline void FillPixels3(uint8_t* out, const uint8_t* pixel, size_t count) {
  if (count <= 8) {
    for (size_t i = 0; i < count; ++i, out += 3) {
      out[0] = pixel[0];
      out[1] = pixel[1];
      out[2] = pixel[2];
    }
    return;
  }
  const size_t total = count * 3;
  out[0] = pixel[0];
  out[1] = pixel[1];
  out[2] = pixel[2];
  size_t done = 3;
  while (done < total) {
    const size_t step = std::min(done, total - done);
    std::memcpy(out + done, out, step);
    done += step;
  }
}

inline void FillByte3(uint8_t* out, uint8_t value, size_t count) {
  std::memset(out, value, count * 3);
}

// The group walk both decoders share, over any byte source with Take(n).
// `emit(run, at, count)` writes `count` copies of the run's pixel from pixel
// `at` on; the count is already cut to the limit.
template <size_t PixelBytes, class Source, class Emit>
size_t WalkRuns(Source& source, size_t pixelLimit, Emit emit) {
  size_t written = 0;
  while (written < pixelLimit) {
    const uint8_t* flagByte = source.Take(1);
    if (flagByte == nullptr) break;
    const uint8_t flags = *flagByte;
    for (int j = 0; j < 8 && written < pixelLimit; ++j) {
      const bool counted = (flags >> j) & 1;
      const uint8_t* run = source.Take(counted ? PixelBytes + 2 : PixelBytes);
      if (run == nullptr) return written;
      size_t count = 1;
      if (counted) count = ((static_cast<size_t>(run[PixelBytes]) << 8) | run[PixelBytes + 1]) + 1;
      count = std::min(count, pixelLimit - written);
      emit(run, written, count);
      written += count;
    }
  }
  return written;
}

template <class Source>
size_t DecodeRle24(Source& source, uint8_t* dst, size_t pixelLimit) {
  return WalkRuns<3>(source, pixelLimit, [dst](const uint8_t* run, size_t at, size_t count) {
    FillPixels3(dst + at * 3, run, count);
  });
}

template <class Source>
size_t DecodeRle32(Source& source, uint8_t* colour, uint8_t* mask, size_t pixelLimit) {
  return WalkRuns<4>(source, pixelLimit,
                     [colour, mask](const uint8_t* run, size_t at, size_t count) {
                       FillPixels3(colour + at * 3, run, count);
                       FillByte3(mask + at * 3, run[3], count);
                     });
}

}  // namespace rle

}  // namespace tsumugi
