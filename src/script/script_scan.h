// Reading commands out of script text for the scans of the archive (call
// points, the scene skip, the look back after a load). These scans read only
// names and simple arguments; the interpreter has its own argument rules.
// Every scan stops at the ends of the text it is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/byte_scan.h"

namespace tsumugi {

inline constexpr size_t kScanNameMax = 63;
inline constexpr size_t kScanIntSlots = 10;
inline constexpr size_t kScanStringSlots = 6;
inline constexpr size_t kScanStringMax = 199;

enum class ScanArgs {
  // Call points: digits accumulate, ',' applies a pending '-' to a non-zero
  // slot and moves on, '-' moves on with the sign pending, all else (quotes
  // too) is ignored.
  Signed,
  // Digits accumulate, ',' moves on, a quoted string fills the next string
  // slot; no sign.
  Plain,
};

struct ScannedCommand {
  size_t percent = 0;  // offset of the '%'
  size_t end = 0;      // offset of the ';', or the end of the text
  bool complete = false;  // false: the text ended inside the command
  std::string name;       // the bytes up to '(', at most kScanNameMax
  std::array<int32_t, kScanIntSlots> ints{};
  std::array<std::string, kScanStringSlots> strings;
};

// The command of the first '%' at or after pos; nullopt when no '%' is left.
std::optional<ScannedCommand> ReadCommandAt(std::span<const uint8_t> text, size_t pos,
                                            ScanArgs rule);

// The nearest command named `name` whose '%' stands at or before pos (the
// command pos stands in included), with its arguments; nullopt when the scan
// reaches the start of the text without one.
std::optional<ScannedCommand> FindCommandBefore(std::span<const uint8_t> text, size_t pos,
                                                std::string_view name,
                                                ScanArgs rule = ScanArgs::Plain);

}  // namespace tsumugi
