// scripts/check-layers on small generated source trees: one clean tree with a
// file on every floor, then one planted include per case that must pass or
// be reported with its place and the two floors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_game_folder.h"

namespace tsumugi::test {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Every floor including the one below it; no state/ yet, as on a tree that
// has not grown it.
const Files kCleanTree = {
    {"main.cpp", "#include \"shell/loop.h\"\n"},
    {"shell/loop.h", "#include \"system/menu.h\"\n#include \"platform/platform.h\"\n"},
    {"system/menu.h", "#include \"script/run.h\"\n"},
    {"script/run.h", "#include \"system/menu.h\"\n#include \"screen/layers.h\"\n"},
    {"screen/layers.h", "#include \"media/sound.h\"\n#include \"layers_draw.h\"\n"},
    {"screen/layers_draw.h", "#include <cstdint>\n"},
    {"media/sound.h", "#include \"common/archive.h\"\n"},
    {"common/archive.h", "#include \"platform/platform.h\"\n#include <string>\n"},
    {"platform/platform.h", "#include <cstdint>\n"},
    {"platform/sdl/sdl_audio.cpp", "#include <SDL.h>\n#include \"platform/platform.h\"\n"},
    {"platform/font.cpp", "#include <ft2build.h>\n#include <fontconfig/fontconfig.h>\n"},
};

// What one run of the check left behind. The status stays -1 unless the command exits normally, so
// it can't be taken for the 0 or 1 the test expects.
struct Result {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs the check through the shell on the tree at src. Error output is merged into standard
// output, so both kinds of line arrive in one list; the single quotes keep a path with spaces as
// one argument.
Result RunCheck(const std::string& src) {
  Result result;
  const std::string command = std::string("'") + TSUMUGI_CHECK_LAYERS + "' '" + src + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::string text;
  char chunk[4096];
  // fread returns 0 at the end of the output, which comes once the command has closed its end of
  // the pipe.
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
  // pclose waits for the command and gives a wait status, not the exit code: exit 1 has to be
  // unpacked with WEXITSTATUS, and an end by a signal becomes -1.
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.lines.push_back(line);
  return result;
}

// Writes each file under src, creating its folders first because ofstream makes none.
void WriteTree(const std::string& src, const Files& files) {
  for (const auto& [name, text] : files) {
    const std::filesystem::path path = src + "/" + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::app) << text;
  }
}

// One tree to check: the files added to the clean tree and the report they must cause. The name
// also ends the test's name, so it must be unique and hold only letters, digits or underscores.
struct PlantCase {
  const char* name;
  Files planted;
  // The offender lines expected before the summary; none: the tree passes.
  std::vector<std::string> offenders;
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const PlantCase& c, std::ostream* out) { *out << c.name; }

class CheckLayers : public ::testing::TestWithParam<PlantCase> {
 protected:
  // Each case gets a new fixture and so a folder of its own; appended files could otherwise pile
  // up from case to case.
  TempGameFolder folder;
};

TEST_P(CheckLayers, ReportsExactlyTheIncludesAboveTheirFloor) {
  const PlantCase& c = GetParam();
  // The expected offender lines begin with src/, so the root of the tree bears that name.
  const std::string src = folder.File("src");
  WriteTree(src, kCleanTree);
  // Must follow the clean tree, as the expected line numbers count the clean lines first.
  WriteTree(src, c.planted);

  const Result result = RunCheck(src);
  // The last line is the summary and is cut off below; without any line, end() - 1 would be
  // invalid.
  ASSERT_FALSE(result.lines.empty());
  const std::vector<std::string> offenders(result.lines.begin(), result.lines.end() - 1);
  // Compares order as well as text, so a missing, extra or rearranged line fails.
  EXPECT_EQ(offenders, c.offenders);
  if (c.offenders.empty()) {
    EXPECT_EQ(result.status, 0) << result.lines.back();
  } else {
    EXPECT_EQ(result.status, 1);
    // rfind from position 0 is a test of the beginning only: with two offenders the summary must
    // start "check-layers: 2 offending includes", and whatever follows is free.
    EXPECT_EQ(result.lines.back().rfind("check-layers: " + std::to_string(c.offenders.size()) +
                                            " offending includes",
                                        0),
              0u)
        << result.lines.back();
  }
}

const PlantCase kCases[] = {
    {"CleanTree", {}, {}},
    {"ScriptAndSystemIncludeEachOther",
     {{"script/open_menu.cpp", "#include \"system/menu.h\"\n"},
      {"system/menu_run.cpp", "#include \"script/run.h\"\n"}},
     {}},
    {"StateBelowMediaBeforeItExists", {{"media/lines.cpp", "#include \"state/sound_records.h\"\n"}}, {}},
    {"MainIncludesAnyFloor", {{"main.cpp", "#include \"platform/platform.h\"\n"}}, {}},
    {"CommonIncludesScreen",
     {{"common/archive.h", "// index\n#include \"screen/layers.h\"\n"}},
     {"src/common/archive.h:4: #include \"screen/layers.h\" (floor 1 common/ includes floor 4 screen/)"}},
    {"PlatformIncludesCommonFromASubfolder",
     {{"platform/headless/clock.cpp", "#include \"common/archive.h\"\n"}},
     {"src/platform/headless/clock.cpp:1: #include \"common/archive.h\" "
      "(floor 0 platform/ includes floor 1 common/)"}},
    {"CommonIncludesStateThatDoesNotExistYet",
     {{"common/flags.h", "#include \"state/game_mode.h\"\n"}},
     {"src/common/flags.h:1: #include \"state/game_mode.h\" (floor 1 common/ includes floor 2 state/)"}},
    {"StateIncludesMedia",
     {{"state/sound_records.h", "#include \"common/archive.h\"\n#  include \"media/sound.h\"\n"}},
     {"src/state/sound_records.h:2: #include \"media/sound.h\" "
      "(floor 2 state/ includes floor 3 media/)"}},
    {"ScreenIncludesScriptAndShell",
     {{"screen/update.cpp", "#include \"script/run.h\"\n#include \"shell/loop.h\"\n"}},
     {"src/screen/update.cpp:1: #include \"script/run.h\" (floor 4 screen/ includes floor 5 script/)",
      "src/screen/update.cpp:2: #include \"shell/loop.h\" (floor 4 screen/ includes floor 7 shell/)"}},
    {"ScreenReachesShellByARelativePath",
     {{"screen/fade.cpp", "#include \"../shell/loop.h\"\n"}},
     {"src/screen/fade.cpp:1: #include \"../shell/loop.h\" (floor 4 screen/ includes floor 7 shell/)"}},
    {"SystemIncludesShell",
     {{"system/settings.cpp", "#include \"shell/loop.h\"\n"}},
     {"src/system/settings.cpp:1: #include \"shell/loop.h\" (floor 6 system/ includes floor 7 shell/)"}},
    {"LibraryHeadersOutsidePlatform",
     {{"media/ogg.h", "#include <vorbis/codec.h>\n#include <iconv.h>\n"},
      {"screen/movie.cpp", "#include <SDL2/SDL.h>\n# include <libavcodec/avcodec.h>\n"}},
     {"src/media/ogg.h:2: #include <iconv.h> (library header outside platform/)",
      "src/screen/movie.cpp:1: #include <SDL2/SDL.h> (library header outside platform/)",
      "src/screen/movie.cpp:2: #include <libavcodec/avcodec.h> (library header outside platform/)"}},
    {"FolderWithoutAFloor",
     {{"util/strings.h", "#include \"common/archive.h\"\n"}},
     {"src/util/strings.h: folder util/ has no floor in the layer table"}},
};

INSTANTIATE_TEST_SUITE_P(Trees, CheckLayers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlantCase>& info) {
                           // Puts the case's name in place of the default index, as in
                           // Trees/CheckLayers.ReportsExactlyTheIncludesAboveTheirFloor/CleanTree.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tsumugi::test
