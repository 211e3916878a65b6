#include "script/message_record.h"

#include <cstring>

namespace tsumugi {

char RevealText[kRevealTextBytes];

namespace {

constexpr size_t kRevealLineBytes = 54;  // 27 cells of two bytes
constexpr uint8_t kSpaceLead = 0x81;
constexpr uint8_t kSpaceTrail = 0x40;

// Writes at a logical position that keeps counting past the buffer's end, so
// that the line arithmetic (and the loop) go on when output is dropped.
class RevealWriter {
 public:
  size_t position() const { return p_; }
  void Put(uint8_t byte) {
    if (p_ < kRevealTextBytes) RevealText[p_] = static_cast<char>(byte);
    ++p_;
  }
  void Space() {
    Put(kSpaceLead);
    Put(kSpaceTrail);
  }

 private:
  size_t p_ = 0;
};

// 、。？！: what a line may hold alone after the line before carried it over.
bool IsCarriedPunctuation(uint8_t trail) {
  return trail == 0x41 || trail == 0x42 || trail == 0x48 || trail == 0x49;
}

}  // namespace

void BuildRevealText(std::span<const char> text) {
  std::memset(RevealText, 0, sizeof RevealText);
  RevealWriter out;
  auto at = [&](size_t i) -> uint8_t {
    return i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
  };
  size_t i = 0;
  while (i < text.size() && at(i) != 0) {
    if (at(i) == '/' && at(i + 1) == 's') {
      out.Space();
      i += 2;
      continue;
    }
    if (at(i) == '/' && at(i + 1) == 'r') {
      const size_t col = out.position() % kRevealLineBytes;
      const size_t row = out.position() / kRevealLineBytes;
      if (col == 0) {
        i += 2;
      } else if (col == 2 && row > 0 && i >= 2 && at(i - 2) == kSpaceLead &&
                 IsCarriedPunctuation(at(i - 1))) {
        i += 1;  // the 'r' follows as an ordinary byte
      } else if (col == 52) {
        out.Space();  // then the "/r" again, at the head of the next line
      } else {
        out.Put('/');
        out.Put('r');
        const size_t c = (out.position() % kRevealLineBytes) / 2;
        const size_t spaces = c == 0 ? 1 : 28 - c;
        for (size_t k = 0; k < spaces; ++k) out.Space();
        i += 2;
      }
      continue;
    }
    out.Put(at(i));
    ++i;
  }
}

}  // namespace tsumugi
