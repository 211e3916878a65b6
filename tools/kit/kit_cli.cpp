// tsumugi-kit: the fixture kit's command line.
//   tsumugi-kit sample <recipe folder> <output folder>     builds the sample game
//   tsumugi-kit still <recipe folder> <output folder>      the sample's story at once:
//       its first message, then a click wait that nothing answers
//   tsumugi-kit fades <recipe folder> <output folder>      the sample's pictures
//       cross-fading into each other for about twenty seconds
//   tsumugi-kit definitions <text folder> <archive file>   builds a data06.pkd
//       from numbered UTF-8 text files (n.txt is entry n)
// still and fades are the games scripts/measure-idle runs the program on.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/definition_archive.h"
#include "kit/game_folder.h"
#include "kit/sample_game.h"

namespace {

bool WriteMeasureGame(const std::string& recipes, const std::string& output, bool fades) {
  tsumugi::kit::GameSpec game;
  if (!tsumugi::kit::ReadSampleGame(recipes, game)) return false;
  game.title = fades ? "tsumugi fades" : "tsumugi still";
  std::string script = "%LoadAdvScript(0);";
  if (fades) {
    script = "%SetBGM(1);\n%SetBackGround(1,0);\n";
    for (int i = 0; i < 6; ++i) script += "%ChangeBackGround(2,1,0);\n%ChangeBackGround(1,1,0);\n";
    script += "%Game_END(0);\n";
  }
  game.systemScripts = {script};
  return tsumugi::kit::WriteGame(game, output);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc == 4 ? argv[1] : "";
  bool written = false;
  if (command == "sample") {
    written = tsumugi::kit::BuildSampleGame(argv[2], argv[3]);
  } else if (command == "still" || command == "fades") {
    written = WriteMeasureGame(argv[2], argv[3], command == "fades");
  } else if (command == "definitions") {
    std::vector<std::string> texts;
    written = tsumugi::kit::ReadNumberedTexts(argv[2], texts) &&
              tsumugi::kit::WriteFile(argv[3], tsumugi::kit::BuildDefinitionArchive(texts));
  } else {
    std::fprintf(stderr,
                 "usage: tsumugi-kit sample|still|fades <recipe folder> <output folder>\n"
                 "       tsumugi-kit definitions <text folder> <archive file>\n");
    return 2;
  }
  if (written) return 0;
  std::fprintf(stderr, "tsumugi-kit: could not write %s\n", argv[3]);
  return 1;
}
