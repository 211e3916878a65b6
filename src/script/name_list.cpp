#include "script/name_list.h"

#include <cstdio>
#include <string>

#include "platform/files.h"

namespace tsumugi {
namespace {

std::string_view UpToZero(std::string_view s) {
  const size_t zero = s.find('\0');
  return zero == std::string_view::npos ? s : s.substr(0, zero);
}

// The next line without its '\n'; bytes past kNameListLineMax are dropped.
// False at the end of the file.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (line.size() < kNameListLineMax) line.push_back(static_cast<char>(c));
    c = std::fgetc(file);
  }
  return true;
}

}  // namespace

int FindNameInList(std::string_view name, std::string_view listFile, int base) {
  GameFile file(listFile, "rb");
  if (!file) return -1;
  const std::string_view wanted = UpToZero(name);
  std::string line;
  for (int number = 0; number < kNameListLines && ReadLine(file.get(), line); ++number)
    if (UpToZero(line) == wanted) return base + number;
  return -1;
}

}  // namespace tsumugi
