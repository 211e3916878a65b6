/*
 * Moves whole files between disk and memory, and turns a folder of numbered texts into a list
 * indexed by number. The text writer goes through the byte writer. A failed write returns false,
 * while ReadFile gives empty bytes for a file it cannot open, so its callers cannot tell that from
 * an empty file.
 */
#include "kit/kit.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/text.h"

namespace tsumugi::kit {

bool WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent to create. An error here is not reported by itself; it shows
  // when the file fails to open.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteFile(const std::string& path, std::string_view text) {
  return WriteFile(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()),
                                                  text.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ReadNumberedTexts(const std::string& folder, std::vector<std::string>& texts) {
  std::map<int, std::string> byNumber;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".txt") continue;
    const std::string stem = entry.path().stem().string();
    // At most four digits, so std::stoi cannot overflow and the list stays within 10,000 entries.
    if (stem.empty() || stem.size() > 4) return false;
    for (const char c : stem)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    byNumber[std::stoi(stem)] = text.str();
  }
  // A folder that does not exist holds no texts.
  texts.clear();
  for (const auto& [number, text] : byNumber) {
    // The map is in ascending order, so this only grows: files 0 and 2 give sizes 1 and 3, leaving
    // text 1 empty.
    texts.resize(static_cast<size_t>(number) + 1);
    texts[static_cast<size_t>(number)] = text;
  }
  return true;
}

std::string ToCp932(std::string_view utf8) { return Utf8ToCp932(utf8); }

}  // namespace tsumugi::kit
