// tsumugi-kit: the fixture kit's command line.
//   tsumugi-kit sample <recipe folder> <output folder>   builds the sample game
#include <cstdio>
#include <string>

#include "kit/sample_game.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "sample") {
    if (!tsumugi::kit::BuildSampleGame(argv[2], argv[3])) {
      std::fprintf(stderr, "tsumugi-kit: could not build the sample game into %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "usage: tsumugi-kit sample <recipe folder> <output folder>\n");
  return 2;
}
