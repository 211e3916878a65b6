// The save and load screens on the running engine: a story waiting at its
// first message, two pages of slots over a plain picture, a sheet whose
// every part has a colour of its own, and slot files written by the kit.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/picture.h"
#include "kit/save.h"
#include "screen/text_render.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "support/engine_harness.h"
#include "system/game_commands.h"
#include "system/save_screen.h"
#include "system/save_screen_internal.h"

namespace tsumugi::test {

// Builds a small game for the save and load screens, starts it through the engine harness and
// drives it with a simulated cursor and mouse. The scripts from Page name rectangles that
// SaveSheet paints, so those numbers and the button constants must change together. StartStory
// fills in the game description, starts the engine and runs it to its first click wait; Open and
// the mouse helpers then act on that running engine. Rendered and Band give the expected and
// actual label bytes of a slot, Over and FramePixel the expected and actual screen colours.
inline constexpr kit::Bgr kPageColour{30, 60, 90};
inline constexpr int kPagePicture = 5;
inline constexpr int kSheet = 1;
// Where the sample pages' parts lie in the sheet.
inline constexpr kit::Bgr kObjectColour{200, 10, 10};
inline constexpr kit::Bgr kOtherObjectColour{10, 200, 10};
inline constexpr kit::Bgr kSlotHighlightColour{90, 90, 200};
inline constexpr kit::Bgr kButtonColour{220, 220, 20};
inline constexpr kit::Bgr kPageHoverColour{20, 220, 220};
constexpr kit::Bgr DigitColour(int d) { return {static_cast<uint8_t>(20 * d + 5), 150, 60}; }

// The slots: files 0-13 on the first page at y = 60 + 34 k, 14-27 on the
// second; the buttons along the top.
inline constexpr int kSlotX = 60;
// Records count from 1: SlotY(1) is 60, and SlotY(14), the last slot of a page, is 60 + 34 * 13 =
// 502.
constexpr int SlotY(int record) { return 60 + 34 * (record - 1); }
inline constexpr int kCloseX = 740, kCloseY = 10;
inline constexpr int kModeX = 600, kModeY = 10;
inline constexpr int kPageX = 680, kPageY = 560;
inline constexpr int kYesX = 300, kYesY = 317;

inline kit::Picture SaveSheet() {
  kit::Picture sheet(800, 600, {}, 255);
  kit::FillRect(sheet, 0, 200, 64, 24, kObjectColour);
  kit::FillRect(sheet, 0, 230, 64, 24, kOtherObjectColour);
  kit::FillRect(sheet, 240, 520, 440, 32, kSlotHighlightColour);
  kit::FillRect(sheet, 0, 100, 80, 24, kButtonColour);
  // Page gives its page button a 40 pixel wide source at (0, 130). This patch starts one button
  // width to the right of it, and the source itself stays unpainted.
  kit::FillRect(sheet, 40, 130, 40, 24, kPageHoverColour);
  // The ten digit cells end flush with the sheet's corner: digit 9 covers x 784 to 799 and y 584
  // to 599.
  for (int d = 0; d < 10; ++d) kit::FillRect(sheet, 640 + 16 * d, 584, 16, 16, DigitColour(d));
  return sheet;
}

inline std::string Page(int firstFile, bool save, bool secondObject) {
  std::string text = "%SetSaveSysState(5,1,0,0,800,600,0,0,0);\n";
  for (int k = 0; k < 14; ++k)
    text += "%SetLoadMenu(" + std::to_string(kSlotX) + "," + std::to_string(SlotY(k + 1)) + "," +
            std::to_string(firstFile + k) + "," + std::to_string(k) + ");\n";
  // The literals repeat kModeX and kModeY, as the next two lines repeat the page and close button
  // constants.
  text += save ? "%ChangeMode(1,600,10,80,24,0,100);\n" : "%ChangeMode(0,600,10,80,24,0,100);\n";
  text += "%SetPageButton(680,560,40,24,0,130,2,30);\n";
  text += "%CloseSaveSystem(740,10,40,24,0,100);\n";
  text += "%SetObject(10,560,64,24,0,200,0);\n";
  if (secondObject) text += "%SetObject(90,560,64,24,0,230,1);\n";
  return text + "$";
}

// A thumbnail that differs in every pixel.
inline kit::Bytes Thumbnail(int seed) {
  kit::Bytes t(kit::kSaveThumbnailFileBytes);
  // A row is 768 bytes, and 768 * 7 is 21 * 256, so without the i / 768 term each row would wrap
  // round to the same bytes and a reader that mixed up rows would go unnoticed.
  for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<uint8_t>(i * 7 + seed * 31 + i / 768);
  return t;
}

class SaveScreenTest : public EngineHarness {
 protected:
  void StartStory(bool wide = true) {
    game.title = kit::UniqueTitle("save-screen");
    game.wide = wide;
    const int w = wide ? 800 : 640, h = wide ? 600 : 480;
    game.systemScripts = {"%SetSaveSysSetup(0,1);%LoadAdvScript(0);"};
    game.storyScripts = {
        "%SetMode(0);%SetBackGround(3,0);%SetTitle(\"first scene\");"
        "%SetMessage(255,255,255,0,0,\"one\");%MoveAll(1,0);"
        "%SetTitle(\"second scene\");"
        "%SetMessage(255,255,255,0,0,\"two\");%MoveAll(1,0);"
        "%SetMessage(255,255,255,0,0,\"three\");%MoveAll(1,0);"};
    game.backgrounds.assign(30, kit::Picture(w, h));
    game.backgrounds[3] = kit::Gradient(w, h, {10, 40, 90}, {200, 150, 30},
                                        kit::GradientDirection::Diagonal, 16);
    game.backgrounds[kPagePicture] = kit::Picture(w, h, kPageColour);
    // The small picture at index 0 is there so that the sheet lands at index 1, which is kSheet.
    game.sprites = {kit::Picture(8, 8), SaveSheet()};
    // The order matters, as pages are told apart by index: 0 saves files 0-13, 1 loads them, 2
    // saves files 14-27, 3 has a lone slot for file 99, and 4 has parts that run off the screen,
    // such as a page button from x = 790 to 830 on an 800 pixel width.
    game.definitions = {Page(0, true, true), Page(0, false, true), Page(14, true, false),
                        "%SetLoadMenu(60,60,99,0);$",
                        "%SetPageButton(790,590,40,24,0,130,2,200);%SetLoadMenu(60,60,5,14);"
                        "%CloseSaveSystem(790,595,40,24,0,100);"
                        "%SetObject(700,500,400,300,0,200,120);"
                        "%SetObject(600,500,400,300,0,200,50);$"};
    ASSERT_TRUE(Start().running);
    ASSERT_TRUE(RunUntil([] { return GameMode == ModeText && ClickWaitCount != 0; }));
  }

  // The condition is tested before each turn, so one that already holds costs no turn. If Turns
  // reports false or the limit runs out, the condition is tested a last time and that result is
  // returned.
  template <class Done>
  bool RunUntil(Done done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!Turns(1)) return done();
    }
    return done();
  }

  // The path is relative, so the file lands under the current folder; file 7 becomes
  // data/save07.pkd.
  static void WriteSlot(int file, const std::string& title, const kit::SaveDate& date,
                        int seed = 1) {
    kit::SaveFields fields;
    fields.title = kit::SaveText<48>(title);
    char path[32];
    std::snprintf(path, sizeof path, "data/save%02d.pkd", file);
    ASSERT_TRUE(kit::WriteFile(path, kit::BuildSlotSave(fields, date, Thumbnail(seed))));
  }

  void Open(bool save) {
    ASSERT_TRUE(RunGameCommand(save ? CommandSaveScreen : CommandLoadScreen));
    ASSERT_EQ(GameMode, save ? ModeSaveScreen : ModeLoadScreen);
  }

  void PointAt(int x, int y) {
    platform.cursorX = x;
    platform.cursorY = y;
    Turns(1);
  }
  // PointAt runs a turn of its own, so the screen has seen the cursor at its new place before the
  // press and release are queued.
  void ClickAt(int x, int y) {
    PointAt(x, y);
    platform.AdvanceMs(100);
    platform.PushEvent({EventKind::LButtonDown});
    platform.PushEvent({EventKind::LButtonUp});
    Turns(2);
  }
  void RightClick() {
    platform.AdvanceMs(100);
    platform.PushEvent({EventKind::RButtonDown});
    platform.PushEvent({EventKind::RButtonUp});
    Turns(2);
  }

  // What the label sheet's band of a slot should hold: the text drawn by
  // the rasteriser into a band of its own.
  static std::vector<uint8_t> Rendered(std::string text, int bandRows) {
    std::vector<uint8_t> band(static_cast<size_t>(bandRows) * kTextSheetRowBytes, 0);
    // The span takes in the string's closing zero, hence size() + 1. The text is passed by value
    // because the span is writable.
    RenderTextToSheet(std::span<char>(text.data(), text.size() + 1), band, 0);
    return band;
  }
  static std::vector<uint8_t> Band(int record) {
    const std::vector<uint8_t>& labels = save_screen::Screen.sheets.labels;
    const size_t bytes = static_cast<size_t>(save_screen::LabelBandRows()) * kTextSheetRowBytes;
    // Records count from 1 here too, so record 3 starts two whole bands into the label sheet.
    const auto start = labels.begin() + static_cast<ptrdiff_t>((record - 1) * bytes);
    return std::vector<uint8_t>(start, start + static_cast<ptrdiff_t>(bytes));
  }

  static kit::Bgr FramePixel(int x, int y) {
    const size_t at = PixelOffset(x, y, ScreenWidth, ScreenHeight);
    return {FrameBuffer[at], FrameBuffer[at + 1], FrameBuffer[at + 2]};
  }
  // A sheet colour laid over the page through a full mask at full strength.
  static kit::Bgr Over(kit::Bgr under, kit::Bgr over) {
    // One blend at 255, rounded down in both directions. From 200 to 100 the product is -25500 and
    // the step -100, giving 100; plain division would cut towards zero, step -99 and give 101.
    const auto step = [](int d, int s) {
      const int product = (s - d) * 255;
      return d + (product >= 0 ? product / 256 : -((-product + 255) / 256));
    };
    // The blend runs twice, once for the mask and once for the strength, and each pass rounds.
    // Blue 200 over 30 becomes 199, then 198, not 200.
    const auto byte = [&](uint8_t d, uint8_t s) {
      return static_cast<uint8_t>(step(d, step(d, s)));
    };
    return {byte(under.b, over.b), byte(under.g, over.g), byte(under.r, over.r)};
  }
};

}  // namespace tsumugi::test
