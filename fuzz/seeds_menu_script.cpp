// Writes the seed corpus of fuzz_menu_script into the folder argv[1]:
// kit-made definition archives behind the fuzzer's 7-byte header, with
// every keyword of the menu scripts and If blocks of every kind.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/definition_archive.h"
#include "kit/kit.h"

namespace kit = tsumugi::kit;

// Pairs five definition archives with two headers and writes the ten results as seed-0 to seed-9.
// The header picks the entry to run and sets the variables its conditions read, so headers and
// texts have to be changed together. It returns 2 without a folder argument and 1 at the first
// failed write.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  // The fourth archive nests If blocks three deep. The last one covers an empty text, a text with
  // no command, a $ inside an argument list and If blocks still open at the end.
  const std::vector<std::vector<std::string>> archives = {
      {"title menu\r\n%LoadFile(0,1);%SetObject(320,516,160,24,0,0,0);"
       "%SetMenu(320,516,160,24,200,0,1,0);%SetMenu_Flg(320,546,160,24,200,32,2,1,3);"
       "%SetMenu_Cnt(320,572,160,24,200,64,3,2,4,10);%SetRbutton(4);%QuickLoadMenu(2);$",
       "%SetValue(10,10,16,16,0,100,2,4,5);%SetObjectEx(1,2,3,4,5,6,7,8);"
       "%WriteObject(0,0,16,16,0,0,1);%LineSprite(0,0,799,599,255,0,0);"
       "%LineSpriteEx(799,0,0,599,0,255,0);%SetAnimeObject(100,100,64,32,0,0,8,5,1,9);$"},
      {"%SetLoadMenu(40,100,0,0);%SetLoadMenu(40,130,1,1);%SetPageButton(600,500,64,24,0,0,3,15);"
       "%IfFlag(1,0);%SetLoadMenu(40,160,2,2);%else;%SetLoadMenu(40,160,3,2);%endif;$",
       "%SetExtraMenu(1,2,3,4,5,6,7,8,1,9);%SetExtraSPMenu(1,2,3,4,5,6,7,9,2,3);"
       "%SetSysMenu(1,2,3,4,5,6,7,10,0,0);%LinkExtraMenu(0,5,1,0,300,400,0,0,8,16);"
       "%LinkPopUp(1,1,2,3,4,5,6);%RollLink(0,1,2,3,4,2);$"},
      {"%SetFrame(1,2,3,4,5,6,7,0);%SetFile(1,2,0);%Anime_SetFrame(1,0,4,1,2,3,4,5,6);$",
       "%RollAnime(0,1,2,100,50,0,0,12,0);%SelectAnime(1,1,2,100,50,700,0,3,1);"
       "%SetAnimeParts(1,2,3,4,0,0,0,0,0,1);%SetTitleAnime(0,2,3,4,5,6);"
       "%ObjectFrame(1,2,3,4,5,6,7,8,9,0,0);$"},
      {"%IfCounter(1,5,0);%IfOmake(0,1,0);%SetMenu(1,1,1,1,1,1,1,1);%else;"
       "%IfLCounter(0,0,0);%endif;%endif;%IfFlag(1,1);%SetSkip(1);%endif;$",
       "%SetMovieModeMenu(1,2,3,4,5,6,7,8);%SetSymtemMenu(1,2,3,4,5,6,8);"
       "%SetMovieModeAutoMatic(1,1,2,3,4,5,6,7,8,19);$"},
      {"", "no commands", "%A(1,$);%B", "%IfFlag(0,0);%IfFlag(0,0);$"},
  };
  int n = 0;
  for (const auto& texts : archives) {
    // Bytes in order: entry, channel, effect switch, flag index, counter index, counter value,
    // OmakeTable index. The first header runs entry 0 with GameFlags[1] = 1 and GameCounters[1] =
    // 5, the numbers used by IfFlag(1,1) and IfCounter(1,5,0). The second runs entry 1 on channel
    // 2 with the effect switch on.
    for (const kit::Bytes& header :
         {kit::Bytes{0, 0, 0, 1, 1, 5, 1}, kit::Bytes{1, 2, 1, 0, 4, 20, 2}}) {
      kit::Bytes seed = header;
      const kit::Bytes archive = kit::BuildDefinitionArchive(texts);
      seed.insert(seed.end(), archive.begin(), archive.end());
      if (!kit::WriteFile(out + "/seed-" + std::to_string(n++), seed)) return 1;
    }
  }
  return 0;
}
