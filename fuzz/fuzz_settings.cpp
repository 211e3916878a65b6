// The settings and flag readers over arbitrary bytes: every held value lands
// in its range, and what the writers make of it reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "state/settings.h"
#include "state/variables.h"
#include "system/settings_files.h"
#include "system/user_settings.h"

using namespace tsumugi;

namespace {

bool InRange(const UserSettingsRecord& s) {
  auto level = [](int32_t v) { return v >= 0 && v <= kMaxVolumeLevel; };
  auto flag = [](int32_t v) { return v == 0 || v == 1; };
  if (!level(s.MusicLevel) || !level(s.EffectLevel)) return false;
  for (int c = 0; c < kVoiceChannels; ++c)
    if (!level(s.VoiceLevel[c]) || !flag(s.VoiceOn[c])) return false;
  // The ranks and FontFlag/EffectFlag keep whatever was stored.
  return flag(s.FontShadow) && flag(s.FullScreen) &&
         flag(s.WideFullScreen) && flag(s.SkipReadTextOnly) && flag(s.AutoWait) &&
         flag(s.MovieModeAutoMatic) && flag(s.MovieMenu) && flag(s.ModeFlag) &&
         flag(s.MusicOn) && flag(s.EffectOn);
}

}  // namespace

// Input: four key bytes, one selector byte (bit 0: flag file), then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const SettingsKey key = {data[0], data[1], data[2], data[3]};
  const std::span<const uint8_t> file(data + 5, size - 5);

  if ((data[4] & 1) == 0) {
    UserSettingsRecord settings;
    WindowColorRecord colour{1, 2, 3, 4};
    const bool ok = DecodeSystemData(file, key, settings, colour);
    if (ok != (file.size() >= kSystemDataRequiredBytes)) __builtin_trap();
    if (!ok) return 0;
    if (!InRange(settings)) __builtin_trap();
    UserSettings = settings;
    SetUserWindowColor(colour.r, colour.g, colour.b, colour.a);
    const std::vector<uint8_t> again = EncodeSystemData(key);
    if (again.size() != kSystemDataBytes) __builtin_trap();
    UserSettingsRecord reread;
    WindowColorRecord recolour{};
    if (!DecodeSystemData(again, key, reread, recolour)) __builtin_trap();
    if (!(reread == settings) || !(recolour == colour)) __builtin_trap();
    return 0;
  }

  std::memset(ReadTextTable, 0, sizeof ReadTextTable);
  std::memset(OmakeTable, 0, sizeof OmakeTable);
  ApplyFlagData(file, key);
  const std::vector<uint8_t> again = EncodeFlagData(key);
  if (again.size() != kFlagFileBytes) __builtin_trap();
  // The bytes the file had come back unchanged.
  const size_t common = file.size() < again.size() ? file.size() : again.size();
  if (std::memcmp(again.data(), file.data(), common) != 0) __builtin_trap();
  return 0;
}
