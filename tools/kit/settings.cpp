/*
 * Packs settings and flags into their two file formats and unpacks them again, with key bytes from
 * the title XORed over most values. For the settings file, one table of offsets and key indexes
 * drives both directions through a visitor. The flag file is handled by two mirrored loops, which
 * must be changed together.
 */
#include "kit/settings.h"

namespace tsumugi::kit {
namespace {

// Plain value bytes in file order with the key byte index each uses
// (-1: plain).
struct Field {
  size_t at;
  int key;
};

// Image is const when building and mutable when reading, so the visitor gets a matching reference.
// A new field needs just one line here, plus room in kSystemPkdBytes.
template <class Image, class Visit>
void ForEachField(Image& image, Visit visit) {
  visit(image.musicLevel, Field{0, 0});
  visit(image.effectLevel, Field{1, 0});
  for (size_t c = 0; c < 29; ++c) visit(image.voiceLevels[c], Field{2 + c, 0});
  visit(image.musicOn, Field{31, 0});
  visit(image.effectOn, Field{32, 0});
  for (size_t c = 0; c < 29; ++c) visit(image.voiceOn[c], Field{33 + c, 0});
  visit(image.autoRank, Field{62, 1});
  visit(image.fontFlag, Field{63, 1});
  visit(image.fontRank, Field{64, 1});
  visit(image.fontShadow, Field{65, 1});
  visit(image.fullScreen, Field{66, 2});
  visit(image.wideFullScreen, Field{67, 2});
  visit(image.effectFlag, Field{68, 2});
  visit(image.skipReadTextOnly, Field{69, 2});
  visit(image.autoWait, Field{70, 2});
  visit(image.movieModeAutoMatic, Field{71, -1});
  visit(image.movieMenu, Field{72, -1});
  visit(image.modeFlag, Field{73, -1});
  visit(image.quickSaveExists, Field{74, -1});
  for (size_t c = 0; c < 4; ++c) visit(image.windowColor[c], Field{75 + c, -1});
}

uint8_t KeyByte(const SettingsKeyBytes& key, int index) {
  // Index -1 gives 0, and XOR with 0 leaves a plain value as it is.
  return index < 0 ? 0 : key[static_cast<size_t>(index)];
}

constexpr size_t kReadTextBytes = 65536;

}  // namespace

SettingsKeyBytes KeyOfTitle(std::string_view titleCp932) {
  SettingsKeyBytes key{};
  for (size_t i = 0; i < 4 && i < titleCp932.size(); ++i) key[i] = static_cast<uint8_t>(titleCp932[i]);
  return key;
}

Bytes BuildSystemPkd(const SettingsImage& image, const SettingsKeyBytes& key) {
  Bytes out(kSystemPkdBytes, 0);
  ForEachField(image, [&](const uint8_t& value, Field f) {
    out[f.at] = static_cast<uint8_t>(value ^ KeyByte(key, f.key));
  });
  return out;
}

SettingsImage ReadSystemPkd(const Bytes& file, const SettingsKeyBytes& key) {
  SettingsImage image;
  ForEachField(image, [&](uint8_t& value, Field f) {
    // A missing byte must give 0 itself; XORing the key into it would yield the key byte instead.
    value = f.at < file.size() ? static_cast<uint8_t>(file[f.at] ^ KeyByte(key, f.key)) : 0;
  });
  return image;
}

Bytes BuildFlagPkd(const FlagImage& image, const SettingsKeyBytes& key) {
  Bytes out(kFlagPkdBytes, 0);
  for (size_t byte = 0; byte < kReadTextBytes; ++byte) {
    uint8_t packed = 0;
    // Entry 10 lands in byte 1, bit 2. Any non-zero value sets the bit, so an entry of 5 reads
    // back as 1.
    for (int bit = 0; bit < 8; ++bit)
      if (image.readText[byte * 8 + bit] != 0) packed |= static_cast<uint8_t>(1 << bit);
    out[byte] = packed ^ key[0];
  }
  // Groups interleave the three rows: entry 19 of row 2 is group 2, bit 3, in byte 65536 + 2 * 3 +
  // 2 = 65544.
  for (size_t g = 0; g < 128; ++g) {
    for (size_t row = 0; row < 3; ++row) {
      uint8_t packed = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (image.omake[row * 1024 + g * 8 + bit] != 0) packed |= static_cast<uint8_t>(1 << bit);
      // The mask changes with the group, not the row, and wraps: key byte 240 with group 20 gives
      // 260 mod 256 = 4.
      out[kReadTextBytes + g * 3 + row] = packed ^ static_cast<uint8_t>((key[3] + g) % 256);
    }
  }
  return out;
}

FlagImage ReadFlagPkd(const Bytes& file, const SettingsKeyBytes& key) {
  FlagImage image;
  for (size_t byte = 0; byte < kReadTextBytes && byte < file.size(); ++byte) {
    const uint8_t packed = file[byte] ^ key[0];
    for (int bit = 0; bit < 8; ++bit) image.readText[byte * 8 + bit] = (packed >> bit) & 1;
  }
  for (size_t g = 0; g < 128; ++g) {
    for (size_t row = 0; row < 3; ++row) {
      const size_t at = kReadTextBytes + g * 3 + row;
      // The file may end inside a group; entries without a byte keep their initial 0.
      if (at >= file.size()) continue;
      const uint8_t packed = file[at] ^ static_cast<uint8_t>((key[3] + g) % 256);
      for (int bit = 0; bit < 8; ++bit) image.omake[row * 1024 + g * 8 + bit] = (packed >> bit) & 1;
    }
  }
  return image;
}

}  // namespace tsumugi::kit
