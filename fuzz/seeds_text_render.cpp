// Writes the seed corpus of fuzz_text_render into the folder argv[1]:
// messages with every markup code, line-head punctuation and broken ends,
// behind the fuzzer's mode byte.
#include <cstdio>
#include <string>

#include "kit/kit.h"

namespace kit = tsumugi::kit;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  std::string line;
  for (int i = 0; i < 26; ++i) line += "い";
  const std::string texts[] = {
      "あいう/rえお/sか/wき",
      "/r/r/s　/w　あ",
      line + "。あ" + line + "」。う",
      line + "/r" + line + "/r" + line + "/r" + line + "/r" + line + "/r" + line + "/r" + line,
      "「【―：２７！ｉ】」/x/",
  };
  int n = 0;
  for (const std::string& utf8 : texts) {
    for (uint8_t mode : {0x00, 0x01, 0x02, 0x83, 0x2c}) {
      kit::Bytes seed = {mode};
      const std::string cp932 = kit::ToCp932(utf8);
      seed.insert(seed.end(), cp932.begin(), cp932.end());
      if (!kit::WriteFile(std::string(argv[1]) + "/seed-" + std::to_string(n++), seed)) return 1;
    }
  }
  // A lone lead byte at the very end.
  if (!kit::WriteFile(std::string(argv[1]) + "/seed-" + std::to_string(n++), kit::Bytes{0, 0x82, 0xa0, 0x82}))
    return 1;
  return 0;
}
