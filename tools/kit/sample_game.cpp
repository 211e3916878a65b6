#include "kit/sample_game.h"

namespace tsumugi::kit {

bool BuildSampleGame(const std::string& recipeFolder, const std::string& outputFolder) {
  (void)recipeFolder;
  (void)outputFolder;
  return true;  // filled in once the format writers exist
}

}  // namespace tsumugi::kit
