#include "kit/kit.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text.h"

namespace tsumugi::kit {

bool WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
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

std::string ToCp932(std::string_view utf8) { return Utf8ToCp932(utf8); }

}  // namespace tsumugi::kit
