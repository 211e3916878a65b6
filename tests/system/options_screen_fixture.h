// A running game whose options page places every kind of control on a
// grid, over a sheet whose pictures each have a colour of their own, so that
// a frame tells which controls are lit.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/picture.h"
#include "platform/platform.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "support/engine_harness.h"

namespace tsumugi::test {

// Starts a game that goes straight to an options page, steers it with a simulated cursor and
// buttons, and reads the resulting frame back as colours. StartGame has to come first; the input
// helpers then each run the engine for a turn or more, so FrameBuffer can be sampled after them.
// The page's source coordinates and the rectangles painted on the two sheets must agree, because
// the colour at a control's grid point is what identifies its state.
inline constexpr kit::Bgr kBaseColour{30, 30, 30};
// Channels are in blue, green, red order, so the hover colour is blue. Any two of these colours
// differ in some channel by far more than the 2 that Near allows; a new one must too.
inline constexpr kit::Bgr kLitColour{0, 200, 0};
inline constexpr kit::Bgr kHoverColour{200, 0, 0};
inline constexpr kit::Bgr kLevelColour{0, 0, 200};
inline constexpr kit::Bgr kKnobColour{200, 200, 0};
inline constexpr kit::Bgr kMarkColour{0, 200, 200};
inline constexpr kit::Bgr kPortraitColour{120, 60, 180};

// Sprite 0 the base, 1 the sheet, 2 the voice panel's overlay.
inline kit::Picture OptionsSheet() {
  // The mask starts at 0, and the rectangles sit where the page's commands point: 0,500 for hover,
  // 0,520 for lit, 100,500 for level and 0,540 for the colour knobs.
  kit::Picture sheet(800, 600, {}, 0);
  kit::FillRect(sheet, 0, 500, 64, 16, kHoverColour);
  kit::FillRect(sheet, 0, 520, 64, 16, kLitColour);
  kit::FillRect(sheet, 100, 500, 64, 16, kLevelColour);
  kit::FillRect(sheet, 0, 540, 64, 16, kKnobColour);
  kit::FillRect(sheet, 0, 340, 184, 16, kMarkColour);
  return sheet;
}

inline kit::Picture OptionsOverlayPicture() {
  // Filled with the portrait colour first, so whatever is cut from outside the rectangles shows
  // it. The areas at 0,520 and 100,500 match the sheet's, but 0,500 is hover colour there and
  // portrait colour here.
  kit::Picture overlay(800, 600, kPortraitColour);
  kit::FillRect(overlay, 0, 400, 64, 64, kHoverColour);
  kit::FillRect(overlay, 0, 520, 64, 16, kLitColour);
  kit::FillRect(overlay, 100, 500, 64, 16, kLevelColour);
  return overlay;
}

// Rows (as the page places them) and the grid's points, the left top of
// each control plus 2.
inline constexpr const char* kOptionsPage =
    "%SetOptionState(0,1);"
    "%SetOptionEx(2);"
    "%SetBGMMute(8,8,40,10,0,500,0,520,0);"
    "%SetBGMVolume(64,8,16,10,100,500,4,1);"
    "%SetBGMVolume(88,8,16,10,100,500,8,2);"
    "%SetBGMVolume(112,8,16,10,100,500,12,3);"
    "%SetSEMute(8,32,40,10,0,500,0,520,4);"
    "%SetSEVolume(64,32,16,10,100,500,6,5,7);"
    "%SetSEVolume(88,32,16,10,100,500,14,6,7);"
    "%SetCVMute(8,56,40,10,0,500,0,520,2,7);"
    "%SetCVVolume(64,56,16,10,100,500,9,2,8,3);"
    "%SetFontRank(8,80,16,10,0,500,0,520,0,9);"
    "%SetFontRank(32,80,16,10,0,500,0,520,1,10);"
    "%SetFontRank(56,80,16,10,0,500,0,520,2,11);"
    "%SetFontRank(80,80,16,10,0,500,0,520,3,12);"
    "%SetFontRank(104,80,16,10,0,500,0,520,4,13);"
    "%SetFontFlag(8,104,16,10,0,500,0,520,0,14);"
    "%SetFontFlag(32,104,16,10,0,500,0,520,1,15);"
    "%SetSkipFlag(56,104,16,10,0,500,0,520,0,16);"
    "%SetSkipFlag(80,104,16,10,0,500,0,520,1,17);"
    "%SetAutoRank(8,128,16,10,0,500,0,520,0,18);"
    "%SetAutoRank(32,128,16,10,0,500,0,520,1,19);"
    "%SetAutoRank(56,128,16,10,0,500,0,520,2,20);"
    "%SetFontShadow(8,152,16,10,0,500,0,520,21);"
    "%SetAutoWait(32,152,16,10,0,500,0,520,22);"
    "%SetEffectFlag(56,152,16,10,0,500,0,520,23);"
    "%SetMovieMenu(80,152,16,10,0,500,0,520,24);"
    "%SetScreenMode(8,176,16,10,0,500,0,520,25);"
    "%SetFullMode(32,176,16,10,0,500,0,520,26);"
    "%SetTitleBack(8,200,16,10,0,500,27);"
    "%SetGameExit(32,200,16,10,0,500,28);"
    "%SetReturn(56,200,16,10,0,500,29);"
    "%SetReset(80,200,16,10,0,500,30);"
    "%SetDefaultButton(8,224,16,10,0,500);"
    "%SetHelp(32,224,16,10,0,500);"
    "%SetFontRank(56,224,16,10,0,500,0,520,3,200);"
    "%SetWindowColor_R(300,8,48,10,0,540);"
    "%SetWindowColor_G(300,32,48,10,0,540);"
    "%SetWindowColor_B(300,56,48,10,0,540);"
    "%SetWindowColor_A(300,80,48,10,0,540);"
    "%SetWindowSample(300,104,256,20,300,300);"
    "%SetCvSystem_Parts(0,0,0,0,0,300,64,16,0);"
    "%SetCvSystem_Base(400,300,64,64,400,380,64,16);"
    "%SetCvSystem_Roll(0,500,0,0,0,400,0,0);"
    "%SetCvSelect(480,300,16,10,0,520,0,11);"
    "%SetCvSelect(504,300,16,10,0,520,1,12);"
    "%SetCvSelectAll(560,300,16,10,0,500,0,520,19);"
    "%SetCvSystem_Volume(480,340,16,10,100,500,5,0);"
    "%SetCvSystem_Volume(504,340,16,10,100,500,10,1);"
    "%SetPopUp(2,600,8,64,16,0,520);"
    "$";

// The constructor does not start the game, which leaves a test room to fill game.sprites before
// calling StartGame.
class OptionsScreenTest : public EngineHarness {
 protected:
  // The title script opens the options at once, after the commands of
  // `before`.
  void StartGame(const char* page = kOptionsPage, const std::string& before = "") {
    game.title = kit::UniqueTitle("options-screen");
    // The text of `before` is joined on directly, so its last command needs its own semicolon.
    game.systemScripts = {before +
                          "%SetOptionSetup(0,1);%SetOptionSetting();%MoveAll(1);%Game_END(0);"};
    game.backgrounds.assign(30, kit::Picture(800, 600));
    kit::Picture base(800, 600, kBaseColour);
    // A list supplied by the test replaces all three pictures, and the order matters because
    // scripts name sprites by index.
    if (game.sprites.empty()) game.sprites = {base, OptionsSheet(), OptionsOverlayPicture()};
    game.definitions = {page};
    ASSERT_TRUE(Start().running);
    // Stops on the first turn in the options mode. The limit of 100 makes a script that never gets
    // there fail on the next line instead of looping forever. A failed ASSERT leaves only
    // StartGame, not the calling test.
    for (int turn = 0; turn < 100 && GameMode != ModeOptions; ++turn) Turns(1);
    ASSERT_EQ(GameMode, ModeOptions);
  }

  // Moves the cursor without a button event and runs one turn. The control placed at 64,8 is
  // reached with 66,10.
  void PointAt(int x, int y) {
    platform.cursorX = x;
    platform.cursorY = y;
    Turns(1);
  }
  // The event is given only its kind, so the cursor must already be in place.
  void Push(EventKind kind) {
    platform.AdvanceMs(100);  // past any click guard
    PlatformEvent event;
    event.kind = kind;
    platform.PushEvent(event);
    Turns(1);
  }
  // Takes three turns, so hovering, pressing and releasing are each handled in a separate one.
  void ClickAt(int x, int y) {
    PointAt(x, y);
    Push(EventKind::LButtonDown);
    Push(EventKind::LButtonUp);
  }
  // A move with the left button held.
  void DragTo(int x, int y) {
    // Sets the held state of the key and sends no button-down event. It stays held over further
    // DragTo calls until Release.
    platform.SetKey(VkLButton, true);
    PointAt(x, y);
  }
  // The key goes up before the turn runs, so the engine sees the final position with the button
  // already released.
  void Release(int x, int y) {
    platform.SetKey(VkLButton, false);
    PointAt(x, y);
  }

  static kit::Bgr FramePixel(int x, int y) {
    // Takes coordinates from the top left and does no range check: x must be below 800 and y below
    // 600.
    const size_t at = PixelOffset(x, y, 800, 600);
    return {FrameBuffer[at], FrameBuffer[at + 1], FrameBuffer[at + 2]};
  }
  // The blends at 255 land a step below the source.
  static bool Near(kit::Bgr got, kit::Bgr want) {
    // Compares per channel: 199 passes for 200, while 197 does not.
    return std::abs(got.b - want.b) <= 2 && std::abs(got.g - want.g) <= 2 &&
           std::abs(got.r - want.r) <= 2;
  }
};

}  // namespace tsumugi::test
