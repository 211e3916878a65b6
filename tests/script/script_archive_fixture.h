// A temporary game folder holding kit-made scenario archives, loaded the way
// start-up loads them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/archive.h"
#include "kit/script_archive.h"
#include "script/scenario_archive.h"
#include "state/script_position.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

class ScriptArchiveTest : public HeadlessTest {
 protected:
  // Writes both archives (UTF-8 texts) and loads them; the system archive is
  // then current.
  void Load(const std::vector<std::string>& system, const std::vector<std::string>& story) {
    systemScripts = system;
    storyScripts = story;
    ASSERT_TRUE(kit::WriteScriptArchives(folder.path(), system, story));
    ASSERT_TRUE(LoadScriptArchives());
  }
  // Loads the story scripts and makes the story archive current at script 0.
  void LoadStory(const std::vector<std::string>& story) {
    Load({"%Game_END(0);"}, story);
    SelectScriptArchive(1);
    ASSERT_TRUE(JumpToScript(0));
  }

  // Where script n begins in an archive of these scripts.
  static size_t ScriptStart(const std::vector<std::string>& scripts, size_t n) {
    std::vector<kit::Bytes> items;
    for (const std::string& s : scripts) {
      const std::string cp932 = kit::ToCp932(s);
      items.emplace_back(cp932.begin(), cp932.end());
    }
    return kit::ArchiveItemAt(items, n);
  }
  size_t StoryScriptStart(size_t n) const { return ScriptStart(storyScripts, n); }

  // The text from ScriptPointer to the end of the current archive.
  static std::string Rest() {
    const auto text = ScriptArchiveBase();
    if (ScriptPointer >= text.size()) return {};
    return std::string(text.begin() + static_cast<std::ptrdiff_t>(ScriptPointer), text.end());
  }

  std::vector<std::string> systemScripts;
  std::vector<std::string> storyScripts;
};

}  // namespace tsumugi::test
