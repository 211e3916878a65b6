/*
 * Turns script texts into scrambled archives in stages: UTF-8 is converted to CP932, the texts are
 * packed behind an index, and the finished file is scrambled as a whole. Each stage is a function
 * that the next one calls, so a caller can enter with either encoding or stop before the scramble.
 */
#include "kit/script_archive.h"

#include "kit/archive.h"

namespace tsumugi::kit {

Bytes Scramble(Bytes bytes) {
  // The mask depends on the position in the file: bytes 0, 1 and 255 take 255, 254 and 0, and byte
  // 256 starts again at 255.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(bytes[i] ^ (0xff - (i % 256)));
  return bytes;
}

Bytes BuildPlainScriptArchive(const std::vector<std::string>& scriptsCp932) {
  std::vector<Bytes> items;
  items.reserve(scriptsCp932.size());
  for (const std::string& script : scriptsCp932) items.emplace_back(script.begin(), script.end());
  return BuildArchive(items, OffsetBase::AfterIndex);
}

Bytes BuildScriptArchive(const std::vector<std::string>& scriptsCp932) {
  return Scramble(BuildPlainScriptArchive(scriptsCp932));
}

Bytes BuildScriptArchiveUtf8(const std::vector<std::string>& scriptsUtf8) {
  std::vector<std::string> cp932;
  cp932.reserve(scriptsUtf8.size());
  for (const std::string& script : scriptsUtf8) cp932.push_back(ToCp932(script));
  return BuildScriptArchive(cp932);
}

bool WriteScriptArchives(const std::string& folder, const std::vector<std::string>& systemUtf8,
                         const std::vector<std::string>& storyUtf8) {
  // If the first write fails, the second file is not attempted.
  return WriteFile(folder + "/data02.pkd", BuildScriptArchiveUtf8(systemUtf8)) &&
         WriteFile(folder + "/data03.pkd", BuildScriptArchiveUtf8(storyUtf8));
}

std::string BuildNameList(const std::vector<std::string>& names, std::string_view lineEnd) {
  std::string out;
  for (const std::string& name : names) {
    out += name;
    out += lineEnd;
  }
  return out;
}

}  // namespace tsumugi::kit
