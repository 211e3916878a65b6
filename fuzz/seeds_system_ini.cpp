// Writes the seed corpus of fuzz_system_ini into the folder argv[1].
#include <cstdio>
#include <string>

#include "kit/kit.h"
#include "kit/system_ini.h"

namespace kit = tsumugi::kit;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // The variants below are copies that each change one field, so this base must be filled in
  // before they are made.
  kit::SystemIniSpec plain;
  plain.firstName = "first";
  plain.title = kit::ToCp932("つむぎ");
  plain.voiceLabels = {"one", "two", std::string(48, 'x')};
  kit::SystemIniSpec narrow = plain;
  narrow.screenSize = 0;
  kit::SystemIniSpec cut = plain;
  cut.screenSize = std::nullopt;
  kit::SystemIniSpec longTitle = plain;
  longTitle.title = std::string(60, 'T');
  kit::SystemIniSpec odd = plain;
  odd.firstCountText = "z9/9";
  int n = 0;
  // The order of this list fixes the file numbers, seed-0 for the base to seed-4 for the odd count
  // text. The first failed write ends the run with exit code 1.
  for (const auto* spec : {&plain, &narrow, &cut, &longTitle, &odd})
    if (!kit::WriteFile(out + "/seed-" + std::to_string(n++), kit::BuildSystemIni(*spec))) return 1;
  return 0;
}
