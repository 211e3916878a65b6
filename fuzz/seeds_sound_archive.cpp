// Writes the seed corpus of fuzz_sound_archive into the folder argv[1]:
// kit-made Ogg and PCM archives behind the fuzzer's 2-byte header.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sound.h"

namespace kit = tsumugi::kit;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const kit::Pcm mono = kit::SineTone(440.0, 0.5, 2000, 1);
  const kit::Pcm stereo = kit::StereoTones(330.0, 495.0, 0.5, 1500);
  const kit::Bytes ogg = kit::BuildOggSoundArchive(
      {kit::MakeOggSound(mono, 1), kit::MakeOggSound(stereo, 2), {kit::Bytes(40, 'x'), 100}});
  const kit::Bytes pcm = kit::BuildPcmSoundArchive({kit::PcmBytes(mono), kit::Bytes(7, 1)});
  int n = 0;
  auto write = [&](uint8_t index, uint8_t mode, const kit::Bytes& archive) {
    kit::Bytes seed = {index, mode};
    seed.insert(seed.end(), archive.begin(), archive.end());
    return kit::WriteFile(std::string(argv[1]) + "/seed-" + std::to_string(n++), seed);
  };
  bool ok = true;
  for (uint8_t index : {0, 1, 2, 3}) ok = ok && write(index, 0, ogg);
  for (uint8_t index : {0, 1, 2}) ok = ok && write(index, 1 | (3 << 1), pcm);
  ok = ok && write(0, 1 | (1 << 1), ogg);  // the Ogg table read as PCM entries
  return ok ? 0 : 1;
}
