// Writes the seed corpus of fuzz_save_files into the folder argv[1]:
// kit-made short and slot saves of the fuzzer's game behind its selector
// byte, whole and cut.
#include <cstdio>
#include <string>

#include "kit/kit.h"
#include "kit/save.h"
#include "save_fuzz_game.h"
#include "state/game_mode.h"

namespace kit = tsumugi::kit;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  int n = 0;
  auto write = [&](uint8_t selector, const kit::Bytes& file) {
    kit::Bytes seed = {selector};
    seed.insert(seed.end(), file.begin(), file.end());
    return kit::WriteFile(out + "/seed-" + std::to_string(n++), seed);
  };
  for (uint8_t mode : {tsumugi::ModeText, tsumugi::ModeChoice2, tsumugi::ModeWindowHidden,
                       tsumugi::ModeTempMovie, tsumugi::ModeCrossMenu}) {
    const kit::SaveFields fields = tsumugi::fuzz::SaveFuzzSample(mode);
    const kit::Bytes shortSave = kit::BuildShortSave(fields);
    const kit::Bytes slotSave = kit::BuildSlotSave(fields, {2024, 5, 3, 1, 10, 20, 30, 40},
                                                   kit::Bytes(147456, 0x40));
    if (!write(0, shortSave) || !write(1, slotSave) || !write(2, shortSave) || !write(3, slotSave))
      return 1;
    // Cut inside the state block and inside the trailer.
    if (!write(2, kit::Bytes(shortSave.begin(), shortSave.begin() + 10957)) ||
        !write(3, kit::Bytes(slotSave.begin(), slotSave.begin() + 158500)))
      return 1;
  }
  return 0;
}
