// Writes the seed corpus of fuzz_interpreter into the folder argv[1]:
// kit-made scrambled archives behind the fuzzer's 2-byte header.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/script_archive.h"

namespace kit = tsumugi::kit;

// Pairs four small script archives with three headers and writes the twelve results as seed-0 to
// seed-11. A missing argument ends the run with 2; the first failed write ends it with 1 and
// leaves the earlier files in place.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // The fuzzer starts the interpreter at script 0, the first string of a list. The third archive
  // holds the edge cases: an empty script, text with no command, a semicolon inside quotes and a
  // quote left open.
  const std::vector<std::vector<std::string>> archives = {
      {"%SetFlag(3);%GetFlag(3,7);#%SetCount(1,200);#%AddCount(1,100);%SubCount(2,1,1,3);"
       "%SetScriptPos(1);%SkipScript(2);%LoadScript(1);",
       "%SetLCount(0,-2147483648);%SubLCount(1,0,2,3);%GetLAverage(3,0,1);%CheckLCount(0,5);"
       "#%ReadScript(3);%SetFlag(1);%SetFlag(2);%SetFlag(3);#%MoveAll(1,1);%CP_End();"},
      {"%CallScript(0,2);%Game_END(0);", "%CP_Start(2);%SetMessage(255,255,255,\"こんにちは\");"
                                         "%MoveAll();%CP_End();%ReleaseScript();"},
      {"", "text without commands", "%A(1,\"2;3\"4,-5-6,,7);%B", "%C(\"open"},
      {"%SetSelect(\"一\",\"二\");#%SetSelectEx(2,\"a\",\"b\",\"c\");#%SetSelectTM(1,3,\"a\",\"b\");",
       "%SetSelect++(0,0,0,10,\"a\",\"b\",\"c\",\"d\");%SetSelectEx+(0,3,1023,-1,5,9,\"a\",\"b\");"
       "%SetSelectSingle(7,5,\"x\");%SetSelectExM(4,\"a\",\"b\",\"c\",\"d\");"
       "%SetSelectCst(1,2,0,1,3,4,5,6,\"a\",\"b\");"},
  };
  int n = 0;
  for (const auto& scripts : archives) {
    // The fuzzer takes the first byte modulo 72 as the game mode and bit 0 of the second as the
    // archive choice, so {7, 1} runs mode 7 from the story archive.
    for (const kit::Bytes& header : {kit::Bytes{0, 1}, kit::Bytes{1, 0}, kit::Bytes{7, 1}}) {
      kit::Bytes seed = header;
      const kit::Bytes archive = kit::BuildScriptArchiveUtf8(scripts);
      seed.insert(seed.end(), archive.begin(), archive.end());
      if (!kit::WriteFile(out + "/seed-" + std::to_string(n++), seed)) return 1;
    }
  }
  return 0;
}
