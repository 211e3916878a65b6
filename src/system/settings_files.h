// The settings file data\System.pkd (79 bytes) and the flag file
// data\Flag.pkd (65,920 bytes): the user settings, the read-text table and
// the extras table, scrambled with four key bytes from the System.ini title.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "state/settings.h"

namespace tsumugi {

inline constexpr char kSystemDataFile[] = "data\\System.pkd";
inline constexpr char kFlagFile[] = "data\\Flag.pkd";
inline constexpr size_t kSystemDataBytes = 79;
// A settings file shorter than this is refused; the fields after it may be
// missing and then take their start-up defaults.
inline constexpr size_t kSystemDataRequiredBytes = 66;
inline constexpr size_t kReadTextFlagBytes = 65536;
inline constexpr size_t kFlagFileBytes = 65920;

// K0-K3: the first four bytes of SystemIniTitle.
using SettingsKey = std::array<uint8_t, 4>;
SettingsKey CurrentSettingsKey();

// Reads each file on its own: the settings file's values and window colour,
// the flag file's set bits, are taken over from the file that loads. A file
// that is missing, a settings file that ends before byte 66, or a file that
// exists but cannot be read (said on stderr) leaves its own fields as they
// were. True when both loaded. Levels are held to 0-20; the other values
// are kept as stored.
bool LoadSystemData();
// Start-up's reading: LoadSystemData, then the start-up defaults for the
// fields of each file that did not load; the other keeps what it read.
void LoadSystemDataOrDefaults();
// Writes both files, each atomically; both are attempted. A file that
// existed but could not be read at loading is never written. False when
// either was not written (that file is then left as it was); a failing
// write is said on stderr, once per file until one succeeds.
bool SaveSystemData();

// The encodings behind the two, over bytes.
std::vector<uint8_t> EncodeSystemData(const SettingsKey& key);
std::vector<uint8_t> EncodeFlagData(const SettingsKey& key);
// Decodes a settings file into `settings` and `colour` (which hold the
// values to keep for fields past a short file's end). False when it is
// shorter than kSystemDataRequiredBytes.
bool DecodeSystemData(std::span<const uint8_t> file, const SettingsKey& key,
                      UserSettingsRecord& settings, WindowColorRecord& colour);
// Sets to 1 the table entries whose bits are set; a short file sets nothing
// past its end.
void ApplyFlagData(std::span<const uint8_t> file, const SettingsKey& key);

}  // namespace tsumugi
