// Writes the seed corpus of fuzz_scenario_archive into the folder argv[1]:
// kit-made scrambled archives behind the fuzzer's 4-byte header.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/script_archive.h"

namespace kit = tsumugi::kit;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // The second archive holds two scripts, not three, because its last two literals have no comma
  // between them and join into one. The third covers an empty script, plain text and an argument
  // list that never closes.
  const std::vector<std::vector<std::string>> archives = {
      {"%SetTitle(\"第一話\");%SetFlag(3);%GetFlag(3,7);#%SetFlag(10);#%SetFlag(11);%EndSkip();",
       "%CP_Start(30);%CP_Start(3,-1);%CP_End();"},
      {"%SetOmake(1,7);%LoadScript(1);", "%SetCVEx(12,3,4);%SetMessage(255,255,255,\"こんにちは\");"
                                         "%MoveAll();%LoadScript(0);"},
      {"", "text without commands", "%A(1,2,3"},
  };
  int n = 0;
  for (const auto& scripts : archives) {
    // Three archives times two headers give six files, seed-0 to seed-5.
    for (const kit::Bytes& header : {kit::Bytes{0, 1, 3, 0}, kit::Bytes{1, 2, 30, 1}}) {
      kit::Bytes seed = header;
      const kit::Bytes archive = kit::BuildScriptArchiveUtf8(scripts);
      seed.insert(seed.end(), archive.begin(), archive.end());
      // Stops at the first failed write, leaving the earlier seeds in place.
      if (!kit::WriteFile(out + "/seed-" + std::to_string(n++), seed)) return 1;
    }
  }
  return 0;
}
