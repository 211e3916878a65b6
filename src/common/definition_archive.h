// The definition archive data06.pkd: the screen definitions of every system
// screen. The whole file is read anew at each opening and unscrambled; an
// entry's text starts at its offset in the data area (after the index's
// terminator entry) and runs to its own end mark, so the reader keeps the
// whole buffer and stops only at its end.
//
// A broken archive never fails the reader: an entry number outside the
// index, an index without a terminator, or an offset that is negative or
// lies past the file gives an empty script (the read position at the end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tsumugi {

inline constexpr char DefinitionArchive[] = "data06.pkd";

// One opened entry: the unscrambled archive and the read position in it.
struct ScreenDefinition {
  std::vector<uint8_t> buffer;
  size_t position = 0;

  std::span<const uint8_t> bytes() const { return buffer; }
  bool AtEnd() const { return position >= buffer.size(); }
};

// What the opener does when the archive cannot be opened.
enum class MissingDefinitionReport {
  Report,  // MissingFileError (the box waits when the caller holds RenderLock)
  Silent,  // false only
};

// Reads data06.pkd whole and places the read position on `entry`. False
// when the file cannot be opened (reported as asked); a broken archive opens
// as an empty script.
bool OpenScreenDefinition(int32_t entry, ScreenDefinition& definition,
                          MissingDefinitionReport report = MissingDefinitionReport::Report);
// The same over the file's bytes as they are stored (scrambled).
void OpenScreenDefinitionBytes(std::vector<uint8_t> file, int32_t entry,
                               ScreenDefinition& definition);
// Releases the buffer.
void CloseScreenDefinition(ScreenDefinition& definition);

// An index offset: 8 characters, each read as c - 48, or c - 87 when that
// is above 48 (so only '0'-'9' and 'a'-'f' give their hexadecimal value),
// most significant first, wrapping as 32 bits.
int32_t DecodeDefinitionOffset(std::span<const uint8_t, 8> digits);

}  // namespace tsumugi
