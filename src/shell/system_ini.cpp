#include "shell/system_ini.h"

#include <cstdio>
#include <cstring>

#include "common/masks.h"
#include "platform/files.h"
#include "state/game_config.h"
#include "state/screen_layout.h"

namespace tsumugi {

namespace {

constexpr size_t kStringKeep = sizeof SystemIniTitle - 1;  // 47 characters
constexpr size_t kLabelBytes = 48;

// Reads the fields in file order; every read is bounded by the bytes left.
class FieldReader {
 public:
  explicit FieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Byte(uint8_t& value) {
    if (pos_ >= bytes_.size()) return false;
    value = bytes_[pos_++];
    return true;
  }

  // Four ASCII bytes taken as decimal digits without checking them. The
  // result stays within -53,328..229,977, so it cannot overflow; a count
  // that ends with the file is cut off there.
  bool Count(int32_t& count) {
    count = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!Byte(b)) return false;
      count = count * 10 + (static_cast<int32_t>(b) - '0');
    }
    return true;
  }

  // `count` masked bytes; the first 47 are kept, the rest are read and
  // dropped so that the next field is read from its place.
  bool MaskedString(int32_t count, char (&dst)[48]) {
    std::memset(dst, 0, sizeof dst);
    if (count <= 0) return true;
    const size_t wanted = static_cast<size_t>(count);
    const size_t available = bytes_.size() - pos_;
    const size_t taken = wanted < available ? wanted : available;
    for (size_t i = 0; i < taken && i < kStringKeep; ++i)
      dst[i] = static_cast<char>(bytes_[pos_ + i] ^ kSystemIniMask);
    pos_ += taken;
    return taken == wanted;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace

bool ParseSystemIni(std::span<const uint8_t> file) {
  std::memset(SystemIniFirstName, 0, sizeof SystemIniFirstName);
  std::memset(SystemIniTitle, 0, sizeof SystemIniTitle);
  std::memset(VoiceLabel, 0, sizeof VoiceLabel);
  ScreenWidth = 640;
  ScreenHeight = 480;

  FieldReader reader(file);
  int32_t count = 0;
  uint8_t screenSize = 0;
  uint8_t digit = 0;
  const bool titleRead = reader.Count(count) &&
                         reader.MaskedString(count, SystemIniFirstName) &&
                         reader.Count(count) && reader.MaskedString(count, SystemIniTitle);
  bool ok = titleRead && reader.Byte(screenSize);
  if (ok && screenSize != 0) {
    ScreenWidth = 800;
    ScreenHeight = 600;
  }
  ok = ok && reader.Byte(digit);
  // The labels are stored interleaved: byte k of label 1, 2, 3, then k + 1.
  for (size_t k = 0; ok && k < kLabelBytes; ++k) {
    for (int label = 0; ok && label < 3; ++label) {
      uint8_t b;
      ok = reader.Byte(b);
      if (ok) VoiceLabel[label][k] = static_cast<char>(b);
    }
  }

  std::memset(WindowClassName, 0, sizeof WindowClassName);
  std::memcpy(WindowClassName, SystemIniTitle, sizeof SystemIniTitle);
  // A title cut by the end of the file would key the settings with the
  // wrong bytes; an empty one with none.
  return titleRead && SystemIniTitle[0] != '\0';
}

bool ReadSystemIni() {
  const auto bytes = ReadGameFile("System.ini");
  if (!bytes) return false;
  if (!ParseSystemIni(*bytes)) {
    std::fputs("tsumugi: System.ini holds no title\n", stderr);
    return false;
  }
  return true;
}

}  // namespace tsumugi
