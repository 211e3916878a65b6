// The definition archive data06.pkd: an ArchiveIndex whose offsets count
// from the byte after the terminator, then the definition texts (commands
// `%Name(args);` in free text, each entry ended by '$'), the whole file
// scrambled like the scenario archives.
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"

namespace tsumugi::kit {

// Texts as CP932 bytes, text n at entry n, before scrambling (for tests
// that spoil an index or an offset).
Bytes BuildPlainDefinitionArchive(const std::vector<std::string>& textsCp932);
// The archive as the game reads it, from UTF-8 texts (written as CP932).
Bytes BuildDefinitionArchive(const std::vector<std::string>& textsUtf8);

}  // namespace tsumugi::kit
