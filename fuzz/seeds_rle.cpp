// Writes the seed corpus of fuzz_rle into the folder argv[1]: kit-encoded
// pictures of both formats behind the fuzzer's 2-byte header.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "kit/kit.h"
#include "kit/picture.h"

namespace kit = tsumugi::kit;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  // 16 x 8 pictures: header byte 0x7f (Rle24) or 0xff (Rle32); destination
  // byte 0x88 (the whole picture and 0 spare bytes) or 100 (a third of it).
  kit::Picture gradient =
      kit::Gradient(16, 8, {0, 0, 0}, {255, 128, 64}, kit::GradientDirection::LeftToRight, 5);
  kit::FillCircle(gradient, 8, 4, 3, {1, 2, 3}, 0);
  const kit::Picture checker = kit::Checkerboard(16, 8, 2, {9, 9, 9}, {200, 200, 200});
  const kit::Picture solid(16, 8, {50, 60, 70}, 128);
  int n = 0;
  for (const kit::Picture* picture :
       std::initializer_list<const kit::Picture*>{&gradient, &checker, &solid}) {
    for (bool alpha : {false, true}) {
      for (uint8_t dst : {0x88, 100}) {
        kit::Bytes seed = {static_cast<uint8_t>(alpha ? 0xff : 0x7f), dst};
        const kit::Bytes stream = alpha ? kit::EncodeRle32(*picture) : kit::EncodeRle24(*picture);
        seed.insert(seed.end(), stream.begin(), stream.end());
        if (!kit::WriteFile(std::string(argv[1]) + "/seed-" + std::to_string(n++), seed))
          return 1;
      }
    }
  }
  return 0;
}
