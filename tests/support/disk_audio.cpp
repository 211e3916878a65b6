/*
 * Lets a test measure the sound of a child program. The environment built here sends SDL's audio
 * to a file, which is then read back as interleaved 16-bit stereo to find each side's peak and the
 * number of loud frames.
 */
#include "support/disk_audio.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "kit/kit.h"
#include "support/process.h"

namespace tsumugi::test {

std::vector<std::pair<std::string, std::string>> DiskAudioEnv(const std::string& outputFile) {
  auto env = DummyDriverEnv();
  for (auto& [name, value] : env)
    if (name == "SDL_AUDIODRIVER") value = "disk";
  env.emplace_back("SDL_DISKAUDIOFILE", outputFile);
  return env;
}

AudioLevels ReadDiskAudio(const std::string& file, int32_t loudLevel) {
  AudioLevels levels;
  const kit::Bytes raw = kit::ReadFile(file);
  // Four bytes make a frame; an incomplete one at the end is not counted.
  levels.frames = raw.size() / 4;
  for (size_t at = 0; at + 4 <= raw.size(); at += 4) {
    bool loud = false;
    for (int side = 0; side < 2; ++side) {
      int16_t sample;
      std::memcpy(&sample, &raw[at + 2 * side], 2);
      // Widening before abs keeps -32768 representable, as 32768.
      const int32_t level = std::abs(static_cast<int32_t>(sample));
      if (level > levels.peak[side]) levels.peak[side] = level;
      loud |= level > loudLevel;
    }
    if (loud) ++levels.loudFrames;
  }
  return levels;
}

std::string WithoutDiskDriverNotes(const std::string& stderrText) {
  // SDL's disk driver warns on stderr that it is in use.
  std::istringstream lines(stderrText);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("CRITICAL:", 0) != 0) kept += line + "\n";
  return kept;
}

}  // namespace tsumugi::test
