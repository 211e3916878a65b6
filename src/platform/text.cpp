/*
 * Converts text between CP932 and UTF-8 with iconv, putting '?' where a character cannot be
 * carried over; if iconv offers no such conversion, the input comes back unchanged.
 */
#include "platform/text.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace tsumugi {
namespace {

std::string Convert(std::string_view input, const char* to, const char* from) {
  const bool fromUtf8 = std::string_view(from) == "UTF-8";
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
  std::string out;
  std::vector<char> buffer(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), outPtr - buffer.data());
    if (r == static_cast<size_t>(-1)) {
      // The output is already saved and iconv has moved in forward, so the next round continues
      // with an empty buffer.
      if (errno == E2BIG) continue;
      // Invalid, unconvertible or incomplete: one '?' for the character
      // (a whole UTF-8 sequence when converting from UTF-8), then go on.
      out.push_back('?');
      ++in;
      --inLeft;
      // Without this, an unconvertible two-byte C3 A9 would give a second '?' for its A9.
      if (fromUtf8)
        while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
          ++in;
          --inLeft;
        }
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) { return Convert(cp932, "UTF-8", "CP932"); }
std::string Utf8ToCp932(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }

}  // namespace tsumugi
