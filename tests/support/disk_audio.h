// The real program's sound as SDL's disk audio driver writes it: the
// environment that selects the driver, and the levels found in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tsumugi::test {

// The dummy drivers, with the audio going to `outputFile` instead.
std::vector<std::pair<std::string, std::string>> DiskAudioEnv(const std::string& outputFile);

struct AudioLevels {
  size_t frames = 0;
  int32_t peak[2] = {0, 0};  // left, right
  size_t loudFrames = 0;     // frames with a side above `loudLevel`
};
// Reads 16-bit stereo frames as the device took them.
AudioLevels ReadDiskAudio(const std::string& file, int32_t loudLevel = 300);

// The stderr text without the disk driver's own announcement lines.
std::string WithoutDiskDriverNotes(const std::string& stderrText);

}  // namespace tsumugi::test
