#include "kit/sample_game.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "kit/game_folder.h"

namespace tsumugi::kit {
namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ParseColour(const std::string& hex, Bgr& colour) {
  if (hex.size() != 6) return false;
  unsigned value = 0;
  if (std::sscanf(hex.c_str(), "%6x", &value) != 1) return false;
  colour = {static_cast<uint8_t>(value & 0xff), static_cast<uint8_t>((value >> 8) & 0xff),
            static_cast<uint8_t>((value >> 16) & 0xff)};
  return true;
}

// One recipe ("gradient ...", "rect ...") applied to the picture.
bool ApplyRecipe(std::istringstream& words, Picture& picture, int w, int h) {
  std::string kind;
  if (!(words >> kind)) return false;
  if (kind == "solid") {
    std::string c;
    Bgr colour;
    if (!(words >> c) || !ParseColour(c, colour)) return false;
    picture = Picture(w, h, colour);
    return true;
  }
  if (kind == "gradient") {
    std::string a, b, direction;
    int steps = 0;
    Bgr from, to;
    if (!(words >> a >> b >> direction >> steps) || !ParseColour(a, from) || !ParseColour(b, to))
      return false;
    const GradientDirection dir = direction == "horizontal" ? GradientDirection::LeftToRight
                                  : direction == "diagonal" ? GradientDirection::Diagonal
                                                            : GradientDirection::TopToBottom;
    picture = Gradient(w, h, from, to, dir, steps < 2 ? 2 : steps);
    return true;
  }
  if (kind == "checker") {
    int cell = 0;
    std::string a, b;
    Bgr first, second;
    if (!(words >> cell >> a >> b) || !ParseColour(a, first) || !ParseColour(b, second))
      return false;
    picture = Checkerboard(w, h, cell, first, second);
    return true;
  }
  if (kind == "rect") {
    int x, y, rw, rh;
    std::string c;
    Bgr colour;
    if (!(words >> x >> y >> rw >> rh >> c) || !ParseColour(c, colour)) return false;
    FillRect(picture, x, y, rw, rh, colour);
    return true;
  }
  if (kind == "circle") {
    int cx, cy, r;
    std::string c;
    Bgr colour;
    if (!(words >> cx >> cy >> r >> c) || !ParseColour(c, colour)) return false;
    FillCircle(picture, cx, cy, r, colour);
    return true;
  }
  return false;
}

std::vector<std::string> ReadScripts(const std::filesystem::path& folder) {
  std::map<int, std::string> byNumber;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".txt") continue;
    byNumber[std::stoi(entry.path().stem().string())] = ReadText(entry.path());
  }
  std::vector<std::string> scripts;
  for (const auto& [number, text] : byNumber) {
    scripts.resize(static_cast<size_t>(number) + 1);
    scripts[static_cast<size_t>(number)] = text;
  }
  return scripts;
}

}  // namespace

bool ReadSampleGame(const std::string& recipeFolder, GameSpec& spec) {
  const std::filesystem::path recipes(recipeFolder);
  spec = GameSpec{};
  std::istringstream game(ReadText(recipes / "game.txt"));
  for (std::string line; std::getline(game, line);) {
    if (line.rfind("title=", 0) == 0) spec.title = line.substr(6);
    if (line.rfind("screen=", 0) == 0) spec.wide = line.substr(7) != "640x480";
  }
  const int w = spec.wide ? 800 : 640;
  const int h = spec.wide ? 600 : 480;

  std::istringstream backgrounds(ReadText(recipes / "backgrounds.txt"));
  for (std::string line; std::getline(backgrounds, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int index = -1;
    if (!(words >> index) || index < 0 || index > 4096) {
      std::fprintf(stderr, "backgrounds.txt: bad line: %s\n", line.c_str());
      return false;
    }
    if (spec.backgrounds.size() <= static_cast<size_t>(index))
      spec.backgrounds.resize(static_cast<size_t>(index) + 1, Picture(w, h));
    Picture& picture = spec.backgrounds[static_cast<size_t>(index)];
    for (;;) {
      if (!ApplyRecipe(words, picture, w, h)) {
        std::fprintf(stderr, "backgrounds.txt: bad recipe: %s\n", line.c_str());
        return false;
      }
      std::string plus;
      if (!(words >> plus)) break;
      if (plus != "+") return false;
    }
  }
  spec.systemScripts = ReadScripts(recipes / "scripts" / "system");
  spec.storyScripts = ReadScripts(recipes / "scripts" / "story");
  return true;
}

bool BuildSampleGame(const std::string& recipeFolder, const std::string& outputFolder) {
  GameSpec spec;
  if (!ReadSampleGame(recipeFolder, spec)) return false;
  std::error_code ec;
  std::filesystem::create_directories(outputFolder, ec);
  return WriteGame(spec, outputFolder);
}

}  // namespace tsumugi::kit
