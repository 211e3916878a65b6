#pragma once

#include <string>

#include "kit/game_folder.h"

namespace tsumugi::kit {

// Reads the sample game's recipes (sample/) into a game description, as
// BuildSampleGame writes it; the engine tests play it from there.
bool ReadSampleGame(const std::string& recipeFolder, GameSpec& spec);

// Builds the sample game from its recipes (sample/) into a game folder.
bool BuildSampleGame(const std::string& recipeFolder, const std::string& outputFolder);

}  // namespace tsumugi::kit
