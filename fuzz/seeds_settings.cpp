// Writes the seed corpus of fuzz_settings into the folder argv[1]: kit-made
// settings and flag files behind the fuzzer's 5-byte header.
#include <cstdio>
#include <string>

#include "kit/kit.h"
#include "kit/settings.h"

namespace kit = tsumugi::kit;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  kit::SettingsImage image;
  image.musicLevel = 10;
  image.effectLevel = 12;
  image.fontRank = 2;
  image.voiceOn.fill(1);
  image.voiceLevels.fill(10);
  image.windowColor = {10, 20, 30, 200};
  kit::FlagImage flags;
  flags.readText[9] = 1;
  // Index 524287, the last cell of row 511 when rows are 1024 wide.
  flags.readText[1024 * 511 + 1023] = 1;
  flags.omake[1024 + 7] = 1;
  // Index 3071, the last cell of row 2.
  flags.omake[2 * 1024 + 1023] = 1;
  int n = 0;
  // Three titles times two file kinds give seed-0 to seed-5.
  for (const std::string& title : {std::string("\x82\xc2\x82\xde"), std::string("AB"), std::string()}) {
    const kit::SettingsKeyBytes key = kit::KeyOfTitle(title);
    for (int flagFile = 0; flagFile < 2; ++flagFile) {
      // The key the file is built with leads the seed, and the kind byte follows it: 1 for flags,
      // 0 for settings.
      kit::Bytes seed(key.begin(), key.end());
      seed.push_back(static_cast<uint8_t>(flagFile));
      const kit::Bytes file =
          flagFile != 0 ? kit::BuildFlagPkd(flags, key) : kit::BuildSystemPkd(image, key);
      seed.insert(seed.end(), file.begin(), file.end());
      if (!kit::WriteFile(out + "/seed-" + std::to_string(n++), seed)) return 1;
    }
  }
  // A settings file cut after byte 70.
  kit::Bytes cut = {0, 0, 0, 0, 0};
  const kit::Bytes file = kit::BuildSystemPkd(image, {});
  // The end iterator is exclusive, so bytes 0 to 70 are kept and the seed is 5 + 71 = 76 bytes
  // long. The built file must have at least 71 bytes.
  cut.insert(cut.end(), file.begin(), file.begin() + 71);
  return kit::WriteFile(out + "/seed-cut", cut) ? 0 : 1;
}
