#include "system/settings_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/files.h"
#include "state/game_config.h"
#include "state/settings.h"
#include "state/variables.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

// Byte positions of the settings file.
constexpr size_t kMusicLevelAt = 0;
constexpr size_t kEffectLevelAt = 1;
constexpr size_t kVoiceLevelAt = 2;  // 29 bytes
constexpr size_t kMusicOnAt = 31;
constexpr size_t kEffectOnAt = 32;
constexpr size_t kVoiceOnAt = 33;  // 29 bytes
constexpr size_t kAutoRankAt = 62;
constexpr size_t kFontFlagAt = 63;
constexpr size_t kFontRankAt = 64;
constexpr size_t kFontShadowAt = 65;
constexpr size_t kFullScreenAt = 66;
constexpr size_t kWideFullScreenAt = 67;
constexpr size_t kEffectFlagAt = 68;
constexpr size_t kSkipReadTextOnlyAt = 69;
constexpr size_t kAutoWaitAt = 70;
constexpr size_t kMovieModeAutoMaticAt = 71;
constexpr size_t kMovieMenuAt = 72;
constexpr size_t kModeFlagAt = 73;
constexpr size_t kQuickSaveExistsAt = 74;
constexpr size_t kWindowColorAt = 75;  // R, G, B, A

constexpr size_t kOmakeGroups = kOmakeEntries / 8;

uint8_t Low(int32_t value) { return static_cast<uint8_t>(value & 0xff); }

// Which key byte scrambles settings byte i (the last 8 bytes are plain).
int KeyIndexOf(size_t i) {
  if (i < kAutoRankAt) return 0;
  if (i < kFullScreenAt) return 1;
  if (i < kMovieModeAutoMaticAt) return 2;
  return -1;
}

class SettingsBytes {
 public:
  SettingsBytes(std::span<const uint8_t> file, const SettingsKey& key) : file_(file), key_(key) {}
  bool Has(size_t i) const { return i < file_.size(); }
  uint8_t Key(size_t i) const {
    const int k = KeyIndexOf(i);
    return k < 0 ? 0 : key_[static_cast<size_t>(k)];
  }
  // A value byte: stored XOR its key.
  uint8_t Value(size_t i) const { return static_cast<uint8_t>(file_[i] ^ Key(i)); }
  // A switch: on when the stored byte differs from its key byte.
  uint8_t Switch(size_t i) const { return file_[i] != Key(i) ? 1 : 0; }
  uint8_t Raw(size_t i) const { return file_[i]; }

 private:
  std::span<const uint8_t> file_;
  const SettingsKey& key_;
};

int32_t Held(int value, int high) { return std::clamp(value, 0, high); }

}  // namespace

SettingsKey CurrentSettingsKey() {
  return {GetSystemIniKeyByte(0), GetSystemIniKeyByte(1), GetSystemIniKeyByte(2),
          GetSystemIniKeyByte(3)};
}

std::vector<uint8_t> EncodeSystemData(const SettingsKey& key) {
  const UserSettingsRecord& s = UserSettings;
  std::vector<uint8_t> out(kSystemDataBytes, 0);
  out[kMusicLevelAt] = Low(s.MusicLevel);
  out[kEffectLevelAt] = Low(s.EffectLevel);
  for (int c = 0; c < kVoiceChannels; ++c) {
    out[kVoiceLevelAt + c] = Low(s.VoiceLevel[c]);
    out[kVoiceOnAt + c] = s.VoiceOn[c];
  }
  out[kMusicOnAt] = s.MusicOn;
  out[kEffectOnAt] = s.EffectOn;
  out[kAutoRankAt] = Low(s.AutoRank);
  out[kFontFlagAt] = Low(s.FontFlag);
  out[kFontRankAt] = Low(s.FontRank);
  out[kFontShadowAt] = s.FontShadow;
  out[kFullScreenAt] = s.FullScreen;
  out[kWideFullScreenAt] = s.WideFullScreen;
  out[kEffectFlagAt] = Low(s.EffectFlag);
  out[kSkipReadTextOnlyAt] = s.SkipReadTextOnly;
  out[kAutoWaitAt] = s.AutoWait;
  out[kMovieModeAutoMaticAt] = s.MovieModeAutoMatic;
  out[kMovieMenuAt] = s.MovieMenu;
  out[kModeFlagAt] = s.ModeFlag;
  out[kQuickSaveExistsAt] = Low(s.QuickSaveExists);
  out[kWindowColorAt + 0] = Low(GetWindowRed());
  out[kWindowColorAt + 1] = Low(GetWindowGreen());
  out[kWindowColorAt + 2] = Low(GetWindowBlue());
  out[kWindowColorAt + 3] = Low(GetWindowAlpha());
  for (size_t i = 0; i < out.size(); ++i) {
    const int k = KeyIndexOf(i);
    if (k >= 0) out[i] ^= key[static_cast<size_t>(k)];
  }
  return out;
}

std::vector<uint8_t> EncodeFlagData(const SettingsKey& key) {
  std::vector<uint8_t> out(kFlagFileBytes, 0);
  const uint8_t* readText = &ReadTextTable[0][0];
  for (size_t byte = 0; byte < kReadTextFlagBytes; ++byte) {
    uint8_t packed = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (readText[byte * 8 + bit] == 1) packed |= static_cast<uint8_t>(1u << bit);
    out[byte] = packed ^ key[0];
  }
  for (size_t g = 0; g < kOmakeGroups; ++g) {
    const uint8_t groupKey = static_cast<uint8_t>(key[3] + g);
    for (int row = 0; row < kOmakeRows; ++row) {
      uint8_t packed = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (OmakeTable[row][g * 8 + bit] == 1) packed |= static_cast<uint8_t>(1u << bit);
      out[kReadTextFlagBytes + g * 3 + row] = packed ^ groupKey;
    }
  }
  return out;
}

bool DecodeSystemData(std::span<const uint8_t> file, const SettingsKey& key,
                      UserSettingsRecord& settings, WindowColorRecord& colour) {
  if (file.size() < kSystemDataRequiredBytes) return false;
  const SettingsBytes in(file, key);
  // Fields past the end of a short file keep their start-up defaults.
  UserSettingsRecord s = StartupDefaultSettings();
  // A level is a step of the 0-20 volume scale and of its slider: one past
  // 20 would be louder than the buffer's full volume.
  s.MusicLevel = Held(in.Value(kMusicLevelAt), kMaxVolumeLevel);
  s.EffectLevel = Held(in.Value(kEffectLevelAt), kMaxVolumeLevel);
  for (int c = 0; c < kVoiceChannels; ++c) {
    s.VoiceLevel[c] = Held(in.Value(kVoiceLevelAt + c), kMaxVolumeLevel);
    s.VoiceOn[c] = in.Switch(kVoiceOnAt + c);
  }
  s.MusicOn = in.Switch(kMusicOnAt);
  s.EffectOn = in.Switch(kEffectOnAt);
  // The ranks and flags keep any stored value: their readers give every
  // value past the named ones a meaning (the slowest reveal, the quickest
  // auto speed, each flag reader's own test against 0 or 1), and the next
  // save writes it back unchanged.
  s.AutoRank = in.Value(kAutoRankAt);
  s.FontFlag = in.Value(kFontFlagAt);
  s.FontRank = in.Value(kFontRankAt);
  s.FontShadow = in.Switch(kFontShadowAt);
  if (in.Has(kFullScreenAt)) s.FullScreen = in.Switch(kFullScreenAt);
  if (in.Has(kWideFullScreenAt)) s.WideFullScreen = in.Switch(kWideFullScreenAt);
  if (in.Has(kEffectFlagAt)) s.EffectFlag = in.Value(kEffectFlagAt);
  if (in.Has(kSkipReadTextOnlyAt)) s.SkipReadTextOnly = in.Switch(kSkipReadTextOnlyAt);
  if (in.Has(kAutoWaitAt)) s.AutoWait = in.Switch(kAutoWaitAt);
  if (in.Has(kMovieModeAutoMaticAt)) s.MovieModeAutoMatic = in.Raw(kMovieModeAutoMaticAt) != 0;
  if (in.Has(kMovieMenuAt)) s.MovieMenu = in.Raw(kMovieMenuAt) != 0;
  if (in.Has(kModeFlagAt)) s.ModeFlag = in.Raw(kModeFlagAt) != 0;
  if (in.Has(kQuickSaveExistsAt)) s.QuickSaveExists = in.Raw(kQuickSaveExistsAt);
  int32_t* components[4] = {&colour.r, &colour.g, &colour.b, &colour.a};
  for (size_t c = 0; c < 4; ++c)
    if (in.Has(kWindowColorAt + c)) *components[c] = in.Raw(kWindowColorAt + c);
  settings = s;
  return true;
}

void ApplyFlagData(std::span<const uint8_t> file, const SettingsKey& key) {
  uint8_t* readText = &ReadTextTable[0][0];
  const size_t readTextBytes = std::min(file.size(), kReadTextFlagBytes);
  for (size_t byte = 0; byte < readTextBytes; ++byte) {
    const uint8_t packed = file[byte] ^ key[0];
    for (int bit = 0; bit < 8; ++bit)
      if ((packed >> bit) & 1) readText[byte * 8 + bit] = 1;
  }
  for (size_t i = kReadTextFlagBytes; i < file.size() && i < kFlagFileBytes; ++i) {
    const size_t g = (i - kReadTextFlagBytes) / 3;
    const size_t row = (i - kReadTextFlagBytes) % 3;
    const uint8_t packed = file[i] ^ static_cast<uint8_t>(key[3] + g);
    for (int bit = 0; bit < 8; ++bit)
      if ((packed >> bit) & 1) OmakeTable[row][g * 8 + bit] = 1;
  }
}

namespace {

// How the last LoadSystemData found one of the two files, and whether its
// failing save was already reported.
enum class FileFound { Missing, Loaded, Refused, Unreadable };

struct SettingsFileRecord {
  const char* gamePath;
  FileFound found = FileFound::Missing;
  bool saveFailureReported = false;
};
SettingsFileRecord SettingsFileState{kSystemDataFile};
SettingsFileRecord FlagFileState{kFlagFile};

// A file that is there but cannot be read (no permission, a folder in its
// place) is told apart from a missing one: it is never written over.
std::optional<std::vector<uint8_t>> ReadSettingsFile(SettingsFileRecord& file) {
  auto bytes = ReadGameFile(file.gamePath);
  if (bytes) return bytes;
  file.found = GameFileExists(file.gamePath) ? FileFound::Unreadable : FileFound::Missing;
  if (file.found == FileFound::Unreadable)
    std::fprintf(stderr,
                 "tsumugi: %s exists but cannot be read; the defaults are used and the file "
                 "is not written\n",
                 ResolveGamePath(file.gamePath).c_str());
  return std::nullopt;
}

bool LoadSettingsFile(const SettingsKey& key) {
  const auto file = ReadSettingsFile(SettingsFileState);
  if (!file) return false;
  UserSettingsRecord settings;
  WindowColorRecord colour = UserWindowColor;
  if (!DecodeSystemData(*file, key, settings, colour)) {
    SettingsFileState.found = FileFound::Refused;
    return false;
  }
  UserSettings = settings;
  SetUserWindowColor(colour.r, colour.g, colour.b, colour.a);
  SettingsFileState.found = FileFound::Loaded;
  return true;
}

bool LoadFlagFile(const SettingsKey& key) {
  const auto file = ReadSettingsFile(FlagFileState);
  if (!file) return false;
  ApplyFlagData(*file, key);
  FlagFileState.found = FileFound::Loaded;
  return true;
}

// A save happens only at start-up and at shutdown, and a folder that cannot
// be written at one usually cannot at the other: one line per file says it
// until a save of that file succeeds again.
bool SaveSettingsFile(SettingsFileRecord& file, std::span<const uint8_t> bytes) {
  if (file.found == FileFound::Unreadable) return false;  // already said at loading
  // Start-up saves what it has just loaded, and a session that changed
  // nothing saves the same bytes at its end: the file already says it, and
  // the flushes of a rewrite would hold up the first frame.
  if (const auto onDisk = ReadGameFile(file.gamePath);
      onDisk && std::equal(onDisk->begin(), onDisk->end(), bytes.begin(), bytes.end())) {
    file.saveFailureReported = false;
    return true;
  }
  if (WriteGameFileAtomic(file.gamePath, bytes)) {
    file.saveFailureReported = false;
    return true;
  }
  const int failure = errno;
  if (!file.saveFailureReported)
    std::fprintf(stderr, "tsumugi: %s could not be saved: %s\n",
                 ResolveGamePath(file.gamePath).c_str(), std::strerror(failure));
  file.saveFailureReported = true;
  return false;
}

}  // namespace

bool LoadSystemData() {
  const SettingsKey key = CurrentSettingsKey();
  // Each file on its own: a bad one must not cost the other its values.
  const bool settingsLoaded = LoadSettingsFile(key);
  const bool flagsLoaded = LoadFlagFile(key);
  return settingsLoaded && flagsLoaded;
}

void LoadSystemDataOrDefaults() {
  LoadSystemData();
  if (SettingsFileState.found != FileFound::Loaded) StartupSettingDefaults();
  if (FlagFileState.found != FileFound::Loaded) StartupFlagDefaults();
}

bool SaveSystemData() {
  const SettingsKey key = CurrentSettingsKey();
  const bool settingsOk = SaveSettingsFile(SettingsFileState, EncodeSystemData(key));
  const bool flagsOk = SaveSettingsFile(FlagFileState, EncodeFlagData(key));
  return settingsOk && flagsOk;
}

}  // namespace tsumugi
