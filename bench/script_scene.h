// A game of ten drawn-looking backgrounds and one story script, set up in a
// temporary folder on the headless backend for the benchmarks that run a
// script through the interpreter or the fast-forward loop.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "kit/archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "kit/script_archive.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "script/scenario_archive.h"
#include "shell/screen_buffers.h"
#include "state/game_mode.h"
#include "state/screen_layout.h"
#include "state/script_position.h"

namespace tsumugi::bench {

inline constexpr int kScenePictures = 10;

// Each different: a banded gradient with shapes.
inline kit::Picture SceneBackground(int n) {
  kit::Picture picture =
      kit::Gradient(800, 600, {uint8_t(20 * n), 120, 40}, {40, uint8_t(90 + 10 * n), 220},
                    kit::GradientDirection::Diagonal, 120);
  kit::FillRect(picture, 0, 430, 800, 170, {30, uint8_t(30 + n), 40});
  kit::FillCircle(picture, 200 + 40 * n, 200, 90, {20, 200, 240});
  return picture;
}

// The backgrounds in their archive and `script` as story script 0, jumped
// to, in a text mode; everything undone at the end.
class ScriptScene {
 public:
  explicit ScriptScene(const std::string& script) {
    char pattern[] = "/tmp/tsumugi-bench-XXXXXX";
    folder_ = mkdtemp(pattern) != nullptr ? pattern : "";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    SetPlatform(&platform_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    CreateScreenBuffers();
    std::vector<kit::Bytes> items;
    for (int n = 0; n < kScenePictures; ++n)
      items.push_back(kit::EncodeRle24(SceneBackground(n)));
    kit::WriteFile(BackgroundArchive, kit::BuildArchive(items, kit::OffsetBase::AfterIndex));
    if (!InstallScriptArchive(true, kit::BuildScriptArchive({script}))) std::abort();
    SelectScriptArchive(1);
    JumpToScript(0);
    GameMode = ModeText;
  }
  ~ScriptScene() {
    FreeScriptArchives();
    DestroyScreenBuffers();
    SetPlatform(nullptr);
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  ScriptScene(const ScriptScene&) = delete;
  ScriptScene& operator=(const ScriptScene&) = delete;

 private:
  HeadlessPlatform platform_;
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

}  // namespace tsumugi::bench
