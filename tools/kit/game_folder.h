// A whole game folder for the engine tests, the end-to-end tests and the
// sample game: System.ini, the scenario archives and the picture archives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/picture.h"

namespace tsumugi::kit {

struct GameSpec {
  std::string title = "tsumugi test";  // UTF-8; written as CP932
  bool wide = true;                    // 800x600 (false: 640x480)
  // Script texts in UTF-8, script n of data02.pkd / data03.pkd.
  std::vector<std::string> systemScripts{"%Game_END(0);"};
  std::vector<std::string> storyScripts{"%Game_END(0);"};
  // Data00.pkd. Padded with black pictures to at least 30 items: the
  // confirmation box art is picture 29 and the blank background picture 8.
  std::vector<Picture> backgrounds;
  // A name-plate archive (offsets from the start of the file, Rle32Picture
  // items: entry 0 the plate, entry n the name of speaker n), written when
  // the file name is not empty.
  std::string namePlateArchive;
  std::vector<Picture> namePlates;
  // data01.pkd (offsets from the start of the file, Rle32Picture items),
  // written when not empty: the character pictures of SetCharactor.
  std::vector<Picture> sprites;
  // data06.pkd, written when not empty: definition texts in UTF-8 (written
  // as CP932), item n = entry n, the whole file scrambled.
  std::vector<std::string> definitions;
  // Further files written byte for byte, by a path relative to the folder
  // ("data04.pkd", "snd/data00.pkd"): the sound archives.
  struct File {
    std::string path;
    Bytes bytes;
  };
  std::vector<File> files;
  bool writeSystemScripts = true;
  bool writeStoryScripts = true;
  bool writeSystemIni = true;
  bool writeBackgrounds = true;
};

bool WriteGame(const GameSpec& spec, const std::string& folder);

// A title no other test of this run uses (the single-instance lock is keyed
// by the title).
std::string UniqueTitle(std::string_view prefix);

}  // namespace tsumugi::kit
