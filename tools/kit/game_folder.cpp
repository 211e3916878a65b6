/*
 * Writes a game folder from a spec, building each archive in memory and writing it under its fixed
 * or given name. Parts are skipped when their flag is off or their list or name is empty, and the
 * result tells whether every attempted write succeeded.
 */
#include "kit/game_folder.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "kit/archive.h"
#include "kit/definition_archive.h"
#include "kit/script_archive.h"
#include "kit/system_ini.h"

namespace tsumugi::kit {

namespace {
constexpr size_t kMinBackgrounds = 30;
}

bool WriteGame(const GameSpec& spec, const std::string& folder) {
  bool ok = true;
  if (spec.writeSystemIni) {
    SystemIniSpec ini;
    ini.title = ToCp932(spec.title);
    ini.screenSize = spec.wide ? 1 : 0;
    // The write stands before `&& ok` here and below, so short-circuiting cannot skip it: after
    // one failure the remaining files are still attempted and the result stays false.
    ok = WriteSystemIni(folder, ini) && ok;
  }
  if (spec.writeSystemScripts)
    ok = WriteFile(folder + "/data02.pkd", BuildScriptArchiveUtf8(spec.systemScripts)) && ok;
  if (spec.writeStoryScripts)
    ok = WriteFile(folder + "/data03.pkd", BuildScriptArchiveUtf8(spec.storyScripts)) && ok;
  if (spec.writeBackgrounds) {
    const int w = spec.wide ? 800 : 640;
    const int h = spec.wide ? 600 : 480;
    std::vector<Bytes> items;
    for (const Picture& picture : spec.backgrounds) items.push_back(EncodeRle24(picture));
    // Padding goes after the given pictures, so their numbers do not shift: 3 pictures get 27
    // black ones behind them, while 30 or more get none.
    const Bytes black = EncodeRle24(Picture(w, h));
    while (items.size() < kMinBackgrounds) items.push_back(black);
    ok = WriteFile(folder + "/Data00.pkd", BuildArchive(items, OffsetBase::AfterIndex)) && ok;
  }
  if (!spec.namePlateArchive.empty()) {
    std::vector<Bytes> items;
    for (const Picture& picture : spec.namePlates) items.push_back(EncodeRle32(picture));
    ok = WriteFile(folder + "/" + spec.namePlateArchive, BuildArchive(items, OffsetBase::FileStart)) && ok;
  }
  if (!spec.sprites.empty()) {
    std::vector<Bytes> items;
    for (const Picture& picture : spec.sprites) items.push_back(EncodeRle32(picture));
    ok = WriteFile(folder + "/data01.pkd", BuildArchive(items, OffsetBase::FileStart)) && ok;
  }
  if (!spec.definitions.empty())
    ok = WriteFile(folder + "/data06.pkd", BuildDefinitionArchive(spec.definitions)) && ok;
  for (const GameSpec::File& file : spec.files)
    ok = WriteFile(folder + "/" + file.path, file.bytes) && ok;
  return ok;
}

// The process id separates programs running at once and the atomic counter separates calls within
// one, even from several threads. The prefix is cut at 24 bytes, so the result fits the buffer;
// its copy into a string supplies the NUL that a string_view need not have.
std::string UniqueTitle(std::string_view prefix) {
  static std::atomic<int> counter{0};
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.24s-%d-%d", std::string(prefix).c_str(),
                static_cast<int>(::getpid()), counter++);
  return buffer;
}

}  // namespace tsumugi::kit
