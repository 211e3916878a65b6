// The frames the real program wrote on its input script's `shot` lines
// (binary PPM pictures), read back for the end-to-end tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_game_folder.h"

namespace tsumugi::test {

struct Rgb {
  int r, g, b;
};

struct Shot {
  int ms = 0;  // when it was taken, where the test keeps it
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  Rgb At(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
};

inline bool ReadPpm(const std::string& path, Shot& shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max = 0;
  if (!(in >> magic >> shot.width >> shot.height >> max) || magic != "P6" || max != 255)
    return false;
  in.get();
  shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(shot.rgb.data()),
                                   static_cast<std::streamsize>(shot.rgb.size())));
}

// Within 3 of a colour written as 0xRRGGBB (the recipes' colours after the
// blends of the composition).
inline bool Near(Rgb c, unsigned hex) {
  const Rgb want{int(hex >> 16) & 0xff, int(hex >> 8) & 0xff, int(hex) & 0xff};
  return std::abs(c.r - want.r) <= 3 && std::abs(c.g - want.g) <= 3 && std::abs(c.b - want.b) <= 3;
}

// Shots every `everyMs` from `fromMs` up to `untilMs`: the input script's
// lines that take them (into shot<ms>.ppm of the folder), and the pictures
// they left, in order (a shot the program never took is left out).
struct ShotTimes {
  int fromMs, untilMs, everyMs;
};
inline std::string ShotLines(const TempGameFolder& folder, ShotTimes t) {
  std::string lines;
  for (int ms = t.fromMs; ms < t.untilMs; ms += t.everyMs)
    lines += std::to_string(ms) + " shot " + folder.File("shot" + std::to_string(ms) + ".ppm") +
             "\n";
  return lines;
}
inline std::vector<Shot> ReadShots(const TempGameFolder& folder, ShotTimes t) {
  std::vector<Shot> shots;
  for (int ms = t.fromMs; ms < t.untilMs; ms += t.everyMs) {
    Shot shot;
    shot.ms = ms;
    if (ReadPpm(folder.File("shot" + std::to_string(ms) + ".ppm"), shot))
      shots.push_back(std::move(shot));
  }
  return shots;
}

// Events looked for one after another: each from the shot where the one
// before it was seen.
class ShotSequence {
 public:
  explicit ShotSequence(const std::vector<Shot>& shots) : shots_(shots) {}
  bool Next(const char* what, const std::function<bool(const Shot&)>& seen) {
    for (; at_ < shots_.size(); ++at_)
      if (seen(shots_[at_])) return true;
    ADD_FAILURE() << "never seen: " << what;
    return false;
  }
  // The shot the last event was seen in.
  const Shot& Current() const { return shots_[at_]; }

 private:
  const std::vector<Shot>& shots_;
  size_t at_ = 0;
};

}  // namespace tsumugi::test
