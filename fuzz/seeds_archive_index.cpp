// Writes the seed corpus of fuzz_archive_index into the folder argv[1]:
// kit-made archives of both offset bases behind the fuzzer's 3-byte header.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/archive.h"
#include "kit/kit.h"

namespace kit = tsumugi::kit;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  const std::vector<kit::Bytes> items = {
      {1, 2, 3}, {}, kit::Bytes(40, 0x61), {9}, kit::Bytes(300, 0x7e)};
  int n = 0;
  for (kit::OffsetBase base : {kit::OffsetBase::AfterIndex, kit::OffsetBase::FileStart}) {
    const kit::Bytes archive = kit::BuildArchive(items, base, {"bg000", "bg001"});
    for (uint8_t index : {0, 2, 4, 5}) {
      kit::Bytes seed = {index, 0, static_cast<uint8_t>(base == kit::OffsetBase::FileStart)};
      seed.insert(seed.end(), archive.begin(), archive.end());
      if (!kit::WriteFile(std::string(argv[1]) + "/seed-" + std::to_string(n++), seed)) return 1;
    }
  }
  // An index and nothing else.
  kit::Bytes bare = {0, 0, 0};
  const kit::Bytes terminator = kit::ArchiveTerminator();
  bare.insert(bare.end(), terminator.begin(), terminator.end());
  return kit::WriteFile(std::string(argv[1]) + "/seed-bare", bare) ? 0 : 1;
}
