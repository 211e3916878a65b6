// A game folder with its data folder and a System.ini title whose first four
// bytes key the settings and flag files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/settings.h"
#include "kit/system_ini.h"
#include "shell/system_ini.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

class SettingsTest : public HeadlessTest {
 protected:
  SettingsTest() { std::filesystem::create_directory(folder.File("data")); }

  // Reads a System.ini with this title (CP932).
  void UseTitle(const std::string& titleCp932) {
    kit::SystemIniSpec spec;
    spec.title = titleCp932;
    ParseSystemIni(kit::BuildSystemIni(spec));
    key = kit::KeyOfTitle(titleCp932);
  }

  std::string SettingsPath() const { return folder.File("data/System.pkd"); }
  std::string FlagPath() const { return folder.File("data/Flag.pkd"); }

  kit::SettingsKeyBytes key{};
};

}  // namespace tsumugi::test
