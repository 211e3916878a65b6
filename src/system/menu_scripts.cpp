#include "system/menu_scripts.h"

#include "common/missing_file.h"
#include "platform/files.h"

namespace tsumugi {
namespace {

constexpr char kDefinitionArchive[] = "data06.pkd";

}  // namespace

bool RunMenuScript(int32_t /*entry*/, int32_t /*channel*/) {
  if (!GameFile(kDefinitionArchive, "rb")) return MissingFileError(MissingDefinitionArchive);
  // The keyword interpreter comes with the screen definitions' reader; until
  // then no menu script runs and the tables keep what they hold.
  return false;
}

}  // namespace tsumugi
