/*
 * Turns definition texts into archive bytes, converting to CP932 before the index is built, since
 * offsets count encoded bytes, and scrambling last so that the index is covered too.
 */
#include "kit/definition_archive.h"

#include "kit/archive.h"
#include "kit/script_archive.h"

namespace tsumugi::kit {

Bytes BuildPlainDefinitionArchive(const std::vector<std::string>& textsCp932) {
  std::vector<Bytes> items;
  items.reserve(textsCp932.size());
  for (const std::string& text : textsCp932) items.emplace_back(text.begin(), text.end());
  return BuildArchive(items, OffsetBase::AfterIndex);
}

Bytes BuildDefinitionArchive(const std::vector<std::string>& textsUtf8) {
  std::vector<std::string> cp932;
  cp932.reserve(textsUtf8.size());
  for (const std::string& text : textsUtf8) cp932.push_back(ToCp932(text));
  return Scramble(BuildPlainDefinitionArchive(cp932));
}

}  // namespace tsumugi::kit
