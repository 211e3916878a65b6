// Scenario archives (data02.pkd, data03.pkd): an ArchiveIndex whose offsets
// count from the byte after the terminator, then the script texts, the whole
// file scrambled (byte i XOR (255 - i mod 256)). Name lists: one name per
// line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace tsumugi::kit {

// The scramble of the scenario and definition archives; applying it twice
// gives the bytes back.
Bytes Scramble(Bytes bytes);

// Scripts as CP932 bytes, script n at index entry n.
Bytes BuildScriptArchive(const std::vector<std::string>& scriptsCp932);
// The same from UTF-8 texts.
Bytes BuildScriptArchiveUtf8(const std::vector<std::string>& scriptsUtf8);
// The index and texts before scrambling, for tests that spoil an index.
Bytes BuildPlainScriptArchive(const std::vector<std::string>& scriptsCp932);

// Writes data02.pkd (system) and data03.pkd (story) into folder.
bool WriteScriptArchives(const std::string& folder, const std::vector<std::string>& systemUtf8,
                         const std::vector<std::string>& storyUtf8);

// Names (CP932) one per line, each followed by lineEnd.
std::string BuildNameList(const std::vector<std::string>& names, std::string_view lineEnd = "\n");

}  // namespace tsumugi::kit
