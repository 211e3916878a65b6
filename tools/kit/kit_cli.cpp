// tsumugi-kit: the fixture kit's command line.
//   tsumugi-kit sample <recipe folder> <output folder>       builds the sample game
//   tsumugi-kit definitions <text folder> <archive file>     builds a data06.pkd
//     from numbered UTF-8 text files (n.txt is entry n)
#include <cstdio>
#include <string>
#include <vector>

#include "kit/definition_archive.h"
#include "kit/sample_game.h"

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "sample") {
    if (!tsumugi::kit::BuildSampleGame(argv[2], argv[3])) {
      std::fprintf(stderr, "tsumugi-kit: could not build the sample game into %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "definitions") {
    std::vector<std::string> texts;
    if (!tsumugi::kit::ReadNumberedTexts(argv[2], texts) ||
        !tsumugi::kit::WriteFile(argv[3], tsumugi::kit::BuildDefinitionArchive(texts))) {
      std::fprintf(stderr, "tsumugi-kit: could not build %s from %s\n", argv[3], argv[2]);
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr,
               "usage: tsumugi-kit sample <recipe folder> <output folder>\n"
               "       tsumugi-kit definitions <text folder> <archive file>\n");
  return 2;
}
