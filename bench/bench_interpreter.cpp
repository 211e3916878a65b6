// ExecuteScriptCommand over a long script of variable and jump commands:
// commands per second (the goal is at least 1,000,000), against the plain
// byte scan that finds the same commands.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/script_archive.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "script/interpreter.h"
#include "script/scenario_archive.h"
#include "state/game_mode.h"
#include "state/script_position.h"

namespace {

namespace kit = tsumugi::kit;
using namespace tsumugi;

// A scene's worth of bookkeeping: stores, counter arithmetic, conditions
// with both branches and in-script skips, and at the end a jump back to the
// start of the script, so the loop never runs out of commands.
std::string VariableScript(int blocks) {
  std::string text = "%SetCount(1,0);%SetLCount(2,0);\r\n";
  for (int b = 0; b < blocks; ++b) {
    const std::string n = std::to_string(b % 90 + 1);
    text += "%SetFlag(" + n + ");%AddCount(1,3);%SumCount(2,1);\r\n";
    text += "%GetFlag(" + n + ",1);#%SetCount(" + n + ",7);#%EraseFlag(" + n + ");\r\n";
    text += "%CheckCount(1,200);#%SkipScript(1);#%AddLCount(2,5);%SubCount(3,1,2,2);\r\n";
    text += "%GetCount(" + n + ",3);#%SetCount(4,9);#%SetCount(4,1);\r\n";
  }
  text += "%LoadScript(0);";
  return text;
}

void InstallStory(const std::string& script) {
  std::vector<uint8_t> file = kit::BuildScriptArchive({script});
  if (!InstallScriptArchive(true, std::move(file))) std::abort();
  SelectScriptArchive(1);
  JumpToScript(0);
}

void BM_ExecuteVariableCommands(benchmark::State& state) {
  HeadlessPlatform platform;
  SetPlatform(&platform);
  const std::string script = VariableScript(static_cast<int>(state.range(0)));
  InstallStory(script);
  GameMode = ModeTextFree;
  CommandCounter = 0;
  int64_t commands = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ExecuteScriptCommand());
    ++commands;
  }
  state.SetItemsProcessed(commands);
  state.counters["commands_per_second"] =
      benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
  FreeScriptArchives();
  SetPlatform(nullptr);
}
BENCHMARK(BM_ExecuteVariableCommands)->Arg(250)->Arg(2500);

// The floor: finding each '%' and its ';' with memchr, no arguments, no
// dispatch.
void BM_ScanCommandsBaseline(benchmark::State& state) {
  const std::string script = VariableScript(static_cast<int>(state.range(0)));
  size_t at = 0;
  int64_t commands = 0;
  for (auto _ : state) {
    const char* percent = static_cast<const char*>(std::memchr(script.data() + at, '%', script.size() - at));
    if (percent == nullptr) {
      at = 0;
      continue;
    }
    const size_t from = static_cast<size_t>(percent - script.data());
    const char* semicolon =
        static_cast<const char*>(std::memchr(percent, ';', script.size() - from));
    at = semicolon != nullptr ? static_cast<size_t>(semicolon - script.data()) : 0;
    benchmark::DoNotOptimize(at);
    ++commands;
  }
  state.SetItemsProcessed(commands);
}
BENCHMARK(BM_ScanCommandsBaseline)->Arg(2500);

}  // namespace
