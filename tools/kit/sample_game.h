#pragma once

#include <string>

#include "kit/game_folder.h"

namespace tsumugi::kit {

// Reads the sample game's recipes (sample/) into a game description, as
// BuildSampleGame writes it; the engine tests play it from there.
bool ReadSampleGame(const std::string& recipeFolder, GameSpec& spec);

// The sound archives of a sound recipe file (sample/sounds.txt): music,
// effects and voices, appended to `files`. A missing file gives no sounds;
// false on a bad line.
bool ReadSampleSounds(const std::string& recipeFile, std::vector<GameSpec::File>& files);

// Builds the sample game from its recipes (sample/) into a game folder.
bool BuildSampleGame(const std::string& recipeFolder, const std::string& outputFolder);

}  // namespace tsumugi::kit
