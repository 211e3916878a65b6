#pragma once

#include <string>

namespace tsumugi::kit {

// Builds the sample game from its recipes (sample/) into a game folder.
bool BuildSampleGame(const std::string& recipeFolder, const std::string& outputFolder);

}  // namespace tsumugi::kit
