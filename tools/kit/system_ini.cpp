/*
 * Builds the System.ini image in memory by appending each field in file order, then writes it out
 * in one call.
 */
#include "kit/system_ini.h"

#include <cstdio>

#include "common/masks.h"

namespace tsumugi::kit {
namespace {

void PutCount(Bytes& out, const std::optional<std::string>& text, size_t length) {
  std::string count;
  if (text) {
    count = *text;
  } else {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04zu", length);
    count = digits;
  }
  // Forces override text to four characters: "12" becomes "1200", "12345" becomes "1234".
  count.resize(4, '0');
  out.insert(out.end(), count.begin(), count.end());
}

void PutMasked(Bytes& out, const std::string& text) {
  for (char c : text) out.push_back(static_cast<uint8_t>(c) ^ kSystemIniMask);
}

}  // namespace

Bytes BuildSystemIni(const SystemIniSpec& spec) {
  Bytes out;
  PutCount(out, spec.firstCountText, spec.firstName.size());
  PutMasked(out, spec.firstName);
  PutCount(out, spec.titleCountText, spec.title.size());
  PutMasked(out, spec.title);
  // Without a screen size, the digit and voice labels are left out too.
  if (!spec.screenSize) return out;
  out.push_back(*spec.screenSize);
  out.push_back(static_cast<uint8_t>(spec.digit));
  // Short labels are zero-filled and bytes past 48 dropped, so this block is always 144 bytes.
  for (size_t k = 0; k < 48; ++k)
    for (const std::string& label : spec.voiceLabels)
      out.push_back(k < label.size() ? static_cast<uint8_t>(label[k]) : 0);
  return out;
}

bool WriteSystemIni(const std::string& folder, const SystemIniSpec& spec) {
  return WriteFile(folder + "/System.ini", BuildSystemIni(spec));
}

}  // namespace tsumugi::kit
