// The blink tables of the character slots, read from the definition archive.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/definition_item.h"
#include "common/missing_file.h"
#include "common/render_lock.h"
#include "screen/chara_mode.h"

namespace tsumugi {
namespace {

constexpr size_t kBlinkItemChars = 3;

// The list between the first pair of quotes after the first command's '(',
// never past its ';'.
void ParseBlinkList(const std::vector<uint8_t>& text, int8_t (&table)[kBlinkTableSize]) {
  size_t at = 0;
  const size_t end = text.size();
  while (at < end && text[at] != '%') ++at;
  while (at < end && text[at] != '(') ++at;
  while (at < end && text[at] != '"' && text[at] != ';') ++at;
  if (at >= end || text[at] != '"') return;
  ++at;
  for (int item = 0; item < kBlinkTableSize; ++item) {
    char digits[kBlinkItemChars + 1] = {};
    size_t kept = 0;
    while (at < end && text[at] != ',' && text[at] != '"' && text[at] != ';') {
      if (kept < kBlinkItemChars) digits[kept++] = static_cast<char>(text[at]);
      ++at;
    }
    // At most three characters: the value fits an int long before atoi's limits.
    table[item] = static_cast<int8_t>(std::atoi(digits));
    if (at >= end || text[at] != ',') return;
    ++at;
  }
}

}  // namespace

bool LoadBlinkTable(int32_t entry, int32_t slot) {
  if (slot < 0 || slot >= kCharaModeSlots) return false;
  const bool callerHoldsLock = RenderLock.HeldByThisThread();
  std::vector<uint8_t> text;
  const DefinitionReadStatus status = ReadDefinitionItem(entry, text);
  if (status == DefinitionReadStatus::Missing)
    return ReportMissingFile(MissingDefinitionArchive, callerHoldsLock);
  RenderLockGuard lock(RenderLock);
  BlinkStateRecord& blink = BlinkState[slot];
  blink.tableEntry = entry;
  std::memset(blink.intervals, 0, sizeof blink.intervals);
  if (status == DefinitionReadStatus::Ok) ParseBlinkList(text, blink.intervals);
  return true;
}

}  // namespace tsumugi
