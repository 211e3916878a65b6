/*
 * Turns a folder of plain text recipes into a GameSpec and, for BuildSampleGame, into a game
 * folder on disk. ReadSampleGame takes the screen size from game.txt first, because backgrounds
 * and characters are drawn at that size. Picture files then go through ReadPictures, which hands
 * the words of a line to ApplyRecipe one recipe at a time. Numbered texts and sounds follow. The
 * first failure stops the reading and leaves the spec partly filled.
 */
#include "kit/sample_game.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "kit/game_folder.h"

namespace tsumugi::kit {
namespace {

// A file that cannot be opened reads as empty text, so a missing recipe file means no pictures or
// settings rather than an error.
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
  // The digits are red, green, blue, with blue in the lowest byte: ff8000 gives r 255, g 128, b 0.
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
    // Replaces the picture, so whatever earlier recipes on the line drew is lost and the result is
    // wholly opaque. The gradient and checker recipes do the same, so these belong first on a
    // line; the other kinds draw onto what is there.
    picture = Picture(w, h, colour);
    return true;
  }
  if (kind == "gradient") {
    std::string a, b, direction;
    int steps = 0;
    Bgr from, to;
    if (!(words >> a >> b >> direction >> steps) || !ParseColour(a, from) || !ParseColour(b, to))
      return false;
    // A direction other than horizontal or diagonal means top to bottom, without an error.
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
  if (kind == "rects") {  // a row of equal rectangles, each DX further right
    int x, y, rw, rh, dx, count;
    std::string c;
    Bgr colour;
    if (!(words >> x >> y >> rw >> rh >> dx >> count >> c) || !ParseColour(c, colour) ||
        count < 0 || count > 800)
      return false;
    // With x = 10, dx = 20 and count = 3, the rectangles start at 10, 30 and 50.
    for (int k = 0; k < count; ++k) FillRect(picture, x + k * dx, y, rw, rh, colour);
    return true;
  }
  if (kind == "frame") {  // the outline of a rectangle, T pixels thick
    int x, y, rw, rh, t;
    std::string c;
    Bgr colour;
    if (!(words >> x >> y >> rw >> rh >> t >> c) || !ParseColour(c, colour) || t <= 0)
      return false;
    // The four bars overlap at the corners, which does not show because they share one opaque
    // colour. For y = 10, rh = 50 and t = 2, the bottom bar starts at 58 and ends level with the
    // sides.
    FillRect(picture, x, y, rw, t, colour);
    FillRect(picture, x, y + rh - t, rw, t, colour);
    FillRect(picture, x, y, t, rh, colour);
    FillRect(picture, x + rw - t, y, t, rh, colour);
    return true;
  }
  if (kind == "clear") {  // a transparent rectangle
    int x, y, rw, rh;
    if (!(words >> x >> y >> rw >> rh)) return false;
    // Alpha 0 also matters to later recipes: soft ellipses and text laid here keep their own
    // colour instead of mixing with black.
    FillRect(picture, x, y, rw, rh, {}, 0);
    return true;
  }
  if (kind == "soft") {  // an ellipse with a soft, partly transparent rim
    int cx, cy, rx, ry, edge;
    std::string c;
    Bgr colour;
    if (!(words >> cx >> cy >> rx >> ry >> c >> edge) || !ParseColour(c, colour)) return false;
    FillSoftEllipse(picture, cx, cy, rx, ry, colour, edge);
    return true;
  }
  if (kind == "text") {  // full-width characters in square cells
    int x, y, cell;
    std::string c, text;
    Bgr colour;
    // The text is read as one word, so a plain space ends it and the next word must then be a plus
    // sign.
    if (!(words >> x >> y >> cell >> c >> text) || !ParseColour(c, colour) || cell <= 0)
      return false;
    DrawText(picture, x, y, cell, colour, text);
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

// Lines "<index> <recipe> [+ <recipe> ...]" into pictures of w x h; missing
// indices are black, or wholly transparent when `alphaFill` is 0.
bool ReadPictures(const std::string& text, const char* fileName, int w, int h,
                  std::vector<Picture>& pictures, uint8_t alphaFill = 255) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    int index = -1;
    // The upper limit keeps a mistyped index from allocating a huge list of pictures.
    if (!(words >> index) || index < 0 || index > 4096) {
      std::fprintf(stderr, "%s: bad line: %s\n", fileName, line.c_str());
      return false;
    }
    // A first line with index 3 makes four pictures, 0 to 2 staying blank until a line names them.
    // Lines may come in any order, and a repeated index draws on the picture already there.
    if (pictures.size() <= static_cast<size_t>(index))
      pictures.resize(static_cast<size_t>(index) + 1, Picture(w, h, {}, alphaFill));
    // Taken after the resize, which may move the pictures and would leave an earlier reference
    // dangling.
    Picture& picture = pictures[static_cast<size_t>(index)];
    // Recipes apply from left to right. Each reads just its own words, so what follows must be a
    // plus sign or the end of the line; a plus sign with nothing after it fails as a bad recipe.
    for (;;) {
      if (!ApplyRecipe(words, picture, w, h)) {
        std::fprintf(stderr, "%s: bad recipe: %s\n", fileName, line.c_str());
        return false;
      }
      std::string plus;
      if (!(words >> plus)) break;
      if (plus != "+") return false;
    }
  }
  return true;
}

}  // namespace

bool ReadSampleGame(const std::string& recipeFolder, GameSpec& spec) {
  const std::filesystem::path recipes(recipeFolder);
  // Starts from the defaults, so nothing from an earlier read remains in the caller's spec.
  spec = GameSpec{};
  std::istringstream game(ReadText(recipes / "game.txt"));
  for (std::string line; std::getline(game, line);) {
    if (line.rfind("title=", 0) == 0) spec.title = line.substr(6);
    // Only 640x480 selects the small screen; another value selects 800x600. Without this line the
    // default of GameSpec stands.
    if (line.rfind("screen=", 0) == 0) spec.wide = line.substr(7) != "640x480";
  }
  const int w = spec.wide ? 800 : 640;
  const int h = spec.wide ? 600 : 480;

  if (!ReadPictures(ReadText(recipes / "backgrounds.txt"), "backgrounds.txt", w, h,
                    spec.backgrounds))
    return false;
  // The name plates: "archive=NAME" and "size=WxH", then one picture a line
  // (entry 0 the plate, entry n the name of speaker n).
  const std::string plates = ReadText(recipes / "nameplates.txt");
  if (!plates.empty()) {
    std::istringstream lines(plates);
    std::string pictures;
    int plateW = 256;
    int plateH = 32;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("archive=", 0) == 0) {
        spec.namePlateArchive = line.substr(8);
      } else if (line.rfind("size=", 0) == 0) {
        if (std::sscanf(line.c_str() + 5, "%dx%d", &plateW, &plateH) != 2 || plateW <= 0 ||
            plateH <= 0)
          return false;
      } else {
        // Picture lines are collected and drawn after the loop, so size= holds for the whole file
        // even when it comes after them.
        pictures += line + "\n";
      }
    }
    if (!ReadPictures(pictures, "nameplates.txt", plateW, plateH, spec.namePlates)) return false;
  }
  // The character pictures of data01.pkd: screen-sized, transparent where
  // no recipe draws.
  if (!ReadPictures(ReadText(recipes / "characters.txt"), "characters.txt", w, h, spec.sprites,
                    0))
    return false;
  // A missing folder gives an empty list and passes; a .txt file with a name that is not a number
  // stops the reading.
  if (!ReadNumberedTexts((recipes / "definitions").string(), spec.definitions) ||
      !ReadNumberedTexts((recipes / "scripts" / "system").string(), spec.systemScripts) ||
      !ReadNumberedTexts((recipes / "scripts" / "story").string(), spec.storyScripts))
    return false;
  // Sound archives are added to the spec as ready-made files, unlike the pictures and scripts,
  // which stay in editable form.
  if (!ReadSampleSounds((recipes / "sounds.txt").string(), spec.files)) return false;
  return true;
}

bool BuildSampleGame(const std::string& recipeFolder, const std::string& outputFolder) {
  GameSpec spec;
  if (!ReadSampleGame(recipeFolder, spec)) return false;
  std::error_code ec;
  // An error here is not checked; the result rests on WriteGame.
  std::filesystem::create_directories(outputFolder, ec);
  return WriteGame(spec, outputFolder);
}

}  // namespace tsumugi::kit
