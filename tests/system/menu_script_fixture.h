// Menu scripts run from a kit-made definition archive in a temporary game
// folder, over the screen buffers of an 800x600 (or 640x480) screen, with
// every menu table cleared first.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "kit/definition_archive.h"
#include "kit/kit.h"
#include "kit/scripted_glyphs.h"
#include "screen/buffers.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "state/animations.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/variables.h"
#include "state/window_layout.h"
#include "support/temp_game_folder.h"
#include "system/menu_scripts.h"

namespace tsumugi::test {

class MenuScriptTest : public HeadlessTest {
 protected:
  explicit MenuScriptTest(bool wide = true) {
    ScreenWidth = wide ? 800 : 640;
    ScreenHeight = wide ? 600 : 480;
    AllocateScreenBuffers();
    SetTextLayoutMetrics(wide);
    const int side = wide ? 32 : 24;
    UseTextGlyphSource(std::make_unique<kit::ScriptedGlyphSource>(
        side, kit::BlockGlyph(side / 2, side / 2, side, 16)));
    QuitFlag = 0;
    std::memset(MenuSlot, 0, sizeof MenuSlot);
    std::memset(MenuObject, 0, sizeof MenuObject);
    std::memset(MenuObjectSlide, 0, sizeof MenuObjectSlide);
    std::memset(MenuLink, 0, sizeof MenuLink);
    std::memset(TitleAnime, 0, sizeof TitleAnime);
    std::memset(WindowLayoutTable, 0, sizeof WindowLayoutTable);
    std::memset(AnimeSlot, 0, sizeof AnimeSlot);
    std::memset(LayerTable, 0, sizeof LayerTable);
    std::memset(GameFlags, 0, sizeof GameFlags);
    std::memset(GameCounters, 0, sizeof GameCounters);
    std::memset(LongCounters, 0, sizeof LongCounters);
    std::memset(OmakeTable, 0, sizeof OmakeTable);
    UserSettings.EffectFlag = 0;
  }
  ~MenuScriptTest() override {
    FreeTextFont();
    FreeScreenBuffers();
  }

  // Writes the archive with these texts (UTF-8), entry n = text n.
  void WriteDefinitions(const std::vector<std::string>& texts) {
    ASSERT_TRUE(kit::WriteFile(folder.File("data06.pkd"), kit::BuildDefinitionArchive(texts)));
  }
  // The text as entry 0 of a fresh archive, run for `channel`.
  bool RunText(const std::string& text, int32_t channel = 0) {
    WriteDefinitions({text});
    return RunMenuScript(0, channel);
  }

  // The slots that hold an item, in order.
  static std::vector<int> FilledSlots() {
    std::vector<int> slots;
    for (int i = 0; i < kMenuTableSize; ++i)
      if (MenuSlot[i].kind != 0) slots.push_back(i);
    return slots;
  }

 public:
  // A command that fills slot k and nothing else, to see which parts ran.
  static std::string Mark(int k) { return "%SetMenu(0,0,0,0,0,0,0," + std::to_string(k) + ");"; }
};

}  // namespace tsumugi::test
