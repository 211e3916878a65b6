// An 800 x 600 (or 640 x 480) screen with the text sheets, the name sheet and
// the picture read buffer made, the scene and the history empty, and a
// script that is running. The rasteriser uses a fake font whose glyphs are
// solid squares, so that cell counts and placements are known.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "kit/kit.h"
#include "kit/scripted_glyphs.h"
#include "screen/layer_table.h"
#include "screen/text_font.h"
#include "screen/text_render.h"
#include "script/script_command.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/window_layout.h"
#include "support/temp_game_folder.h"
#include "system/user_settings.h"

namespace tsumugi::test {

// True when another thread can take RenderLock now.
inline bool LockIsFreeForOthers() {
  std::atomic<bool> free{false};
  std::thread([&] {
    if (RenderLock.try_lock()) {
      free = true;
      RenderLock.unlock();
    }
  }).join();
  return free;
}

// Records whether RenderLock was free for the render thread while each box
// was up.
struct LockWatchingPlatform : HeadlessPlatform {
  bool lockFreeDuringBox = false;
  void ShowMessageBox(std::string_view caption, std::string_view text, BoxIcon icon,
                      bool owned) override {
    lockFreeDuringBox = LockIsFreeForOthers();
    HeadlessPlatform::ShowMessageBox(caption, text, icon, owned);
  }
};

class MessageCommandTest : public HeadlessTest {
 protected:
  explicit MessageCommandTest(bool wide = true) { SetScreen(wide); }
  ~MessageCommandTest() override { FreeTextFont(); }

  void SetScreen(bool wide) {
    ScreenWidth = wide ? 800 : 640;
    ScreenHeight = wide ? 600 : 480;
    TextPitch = wide ? 24 : 20;
    QuitFlag = 0;
    GameMode = ModeText;
    SetTextLayoutMetrics(wide);
    // Every code a full square of level 16.
    const int side = wide ? 24 : 20;
    UseTextGlyphSource(
        std::make_unique<kit::ScriptedGlyphSource>(side, kit::BlockGlyph(side, side, side, 16)));
    TextSheetColor.assign(kTextSheetBytes, 0);
    TextSheetGlyphs.assign(kTextSheetBytes, 0);
    NameSheet.assign(PictureBufferBytes(), 0);
    NameSheetMask.assign(PictureBufferBytes(), 0);
    PictureReadBuffer.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight * 4 + 10000, 0);
    ClearLayerTable();
    std::memset(&MessageHistory, 0, sizeof MessageHistory);
    std::memset(WindowLayoutTable, 0, sizeof WindowLayoutTable);
    std::memset(TextLineStarts, 0, sizeof TextLineStarts);
    std::memset(TextWaitPoints, 0, sizeof TextWaitPoints);
    FontPosition = {};
    NamePlateEnabled = 0;
    NameTemplateLoaded = 0;
    HistoryPosition = 0;
    WaitLayer = 0;
    TransitionStart = 0;
    ScriptRunning = 1;
    SkipMode = 0;
    AutoMode = 0;
    CallFrame = {};
    MessageIndex = 0;
    CurrentScriptNumber = 0;
    StartupDefaults();
    UserSettings.FontRank = 2;
    UserSettings.FontFlag = 1;
  }

  // Arguments of one command: integers, then the first string in UTF-8.
  static ScriptCommandArgs Args(std::initializer_list<int32_t> ints, const std::string& text = "") {
    ScriptCommandArgs args{};
    size_t k = 0;
    for (int32_t v : ints) args.i[k++] = v;
    const std::string cp932 = kit::ToCp932(text);
    std::memcpy(args.s[0], cp932.data(), std::min(cp932.size(), kCommandStringSize - 1));
    return args;
  }

  static std::string Repeat(const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
  }

  const LayerRecord& Text() const { return LayerTable[LayerMessageText]; }
  const LayerRecord& Name() const { return LayerTable[LayerNameWindow]; }
};

}  // namespace tsumugi::test
