// The strip of buttons SetWindow builds by its kind on both screen sizes,
// and the strip HideMessageWindow keeps and ShowMessageWindow brings back.
#include <gtest/gtest.h>

#include <string>

#include "script/commands_window.h"
#include "state/game_mode.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "state/window_layout.h"
#include "window_engine_fixture.h"

namespace tsumugi::test {
namespace {

// Runs SetWindow, HideMessageWindow and ShowMessageWindow on a started engine and compares the
// shared layer, layout and ModeFlagButton state with expected rows. The first test walks its table
// of kinds on one engine per screen size, so each pass first fills the records with known values
// and then calls the command directly. The second runs the commands from a script, stops it during
// the fade out to look at the saved strip, and lets it go on to see the strip return.
constexpr int kStrip = 16;
constexpr int kSidePiece = 17;
constexpr int kKind20Piece = 18;
constexpr int kQuickButtons = 25;
constexpr int32_t kKind20Picture = 6;

struct Rect {
  int32_t x, y, w, h, srcX, srcY;
};
// Six different values, so that a strip the command leaves alone can be told from one it places or
// clears.
constexpr Rect kUnset{1, 2, 3, 4, 5, 6};
// Starts 28 pixels right of the long strip both on the screen (524 + 28 = 552) and in the picture
// (0 + 28), so it leaves out the long strip's left end.
constexpr Rect kShortStrip{552, 353, 80, 24, 28, 183};  // before the screen's offsets
constexpr Rect kLongStrip{524, 353, 112, 24, 0, 183};

struct StripCase {
  const char* what;
  int32_t mode;
  int32_t kind;
  int32_t modeFlag;
  int32_t imageId;       // stored in record 16
  bool offsetRect;       // record 16 placed (with the offsets), else as it was
  Rect rect;
  bool sidePieceCleared;
  // The button sits 28 pixels left of its strip: 552 - 28 = 524 for kind 3 and 524 - 28 = 496 for
  // kind 4.
  int32_t modeFlagX;     // the ModeFlagButton's x before the offset; 0: disabled
  int32_t litOffset;     // the lit offset afterwards (7 was there before)
  bool quickButtons;     // record 25 shown
  bool kind20Piece;
  bool saveButtons;      // SAVE, LOAD, QSAVE, QLOAD enabled
};

// Kind 10 in ModeTextFree expects just what kind 11 does: image 11 and no save buttons. Kind 5
// gets no strip, yet its message window must still be shown.
constexpr StripCase kStripCases[] = {
    {"kind 1", ModeText, 1, 0, 1, true, kShortStrip, true, 0, 7, false, false, true},
    {"kind 2", ModeText, 2, 0, 2, true, kLongStrip, true, 0, 7, false, false, true},
    {"kind 3, ModeFlag off", ModeText, 3, 0, 4, true, kShortStrip, false, 524, 7, false, false, true},
    {"kind 3, ModeFlag on", ModeText, 3, 1, 4, true, kShortStrip, false, 524, 30, false, false, true},
    {"kind 4, ModeFlag on", ModeText, 4, 1, 8, true, kLongStrip, false, 496, 30, false, false, true},
    {"kind 10", ModeText, 10, 0, 10, false, kUnset, false, 0, 7, true, false, true},
    {"kind 10 in the free text mode", ModeTextFree, 10, 0, 11, false, kUnset, false, 0, 7, true,
     false, false},
    {"kind 11", ModeText, 11, 0, 11, false, kUnset, false, 0, 7, true, false, false},
    {"kind 20", ModeText, 20, 0, 20, false, kUnset, false, 0, 7, true, true, true},
    {"an unknown kind", ModeText, 5, 0, 0, false, kUnset, false, 0, 7, false, false, true},
};

void ExpectRect(const LayerRecord& r, const Rect& want, int dx, int dy) {
  EXPECT_EQ(r.x, want.x + dx);
  EXPECT_EQ(r.y, want.y + dy);
  EXPECT_EQ(r.width, want.w);
  EXPECT_EQ(r.height, want.h);
  EXPECT_EQ(r.srcX, want.srcX);
  EXPECT_EQ(r.srcY, want.srcY);
}

class StripByScreenTest : public WindowEngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StripByScreenTest, EachKindBuildsItsStrip) {
  const bool wide = GetParam();
  StartWith("", wide);
  RunToTheClickWait();
  const int dx = wide ? 114 : 0;
  const int dy = wide ? 102 : 0;
  for (const StripCase& c : kStripCases) {
    SCOPED_TRACE(c.what);
    // The engine is not restarted between rows, so what the last row left has to go first. A
    // cleared window also makes the shown state checked at the end the command's own work.
    LayerTable[LayerMessageWindow] = {};
    LayerRecord& strip = LayerTable[kStrip];
    // LayerRecord takes the source position before the size, while Rect has the size first, so the
    // fields are named one by one. Rect's order would swap 3, 4 with 5, 6.
    strip = {kUnset.x, kUnset.y, kUnset.srcX, kUnset.srcY, kUnset.w, kUnset.h, 0, 0, 0, 0};
    LayerTable[kSidePiece] = {9, 9, 9, 9, 9, 9, 9, 9, 1, 9};
    LayerTable[kKind20Piece] = {};
    LayerTable[kQuickButtons] = {};
    ModeFlagButton = {};
    ModeFlagButton.litOffset = 7;
    UserSettings.ModeFlag = c.modeFlag;
    GameMode = c.mode;
    EXPECT_EQ(CommandSetWindow(Args({0, c.kind, kKind20Picture})), StepContinue);
    EXPECT_EQ(strip.imageId, c.imageId);
    EXPECT_EQ(strip.state, c.imageId != 0 ? LayerStateShown : 0);
    ExpectRect(strip, c.rect, c.offsetRect ? dx : 0, c.offsetRect ? dy : 0);
    // Hiding record 17 is not enough: it starts with state 1 and x 9, and both must be 0 to count
    // as cleared.
    EXPECT_EQ(LayerTable[kSidePiece].state == 0 && LayerTable[kSidePiece].x == 0,
              c.sidePieceCleared);
    EXPECT_EQ(ModeFlagButton.enabled != 0, c.modeFlagX != 0);
    if (c.modeFlagX != 0) {
      EXPECT_EQ(ModeFlagButton.x, c.modeFlagX + dx);
      EXPECT_EQ(ModeFlagButton.y, 353 + dy);
      EXPECT_EQ(ModeFlagButton.w, 24);
      EXPECT_EQ(ModeFlagButton.srcX, 378);
      EXPECT_EQ(ModeFlagButton.srcY, 183);
    }
    EXPECT_EQ(ModeFlagButton.litOffset, c.litOffset);
    const LayerRecord& quick = LayerTable[kQuickButtons];
    EXPECT_EQ(quick.state != 0, c.quickButtons);
    // No offsets here, nor for record 18 below: both screens use the same place.
    if (c.quickButtons) ExpectRect(quick, {670, 479, 128, 22, 0, 270}, 0, 0);
    const LayerRecord& piece = LayerTable[kKind20Piece];
    EXPECT_EQ(piece.state != 0, c.kind20Piece);
    if (c.kind20Piece) {
      ExpectRect(piece, {416, 576, 72, 18, 469, 174}, 0, 0);
      EXPECT_EQ(piece.imageId, kKind20Picture);
      EXPECT_EQ(LayerTable[LayerMessageWindow].srcX, kKind20Picture);
    }
    // These flags are not reset between rows, so the order of the table matters: kind 20 follows
    // two rows that turn them off and has to turn them on again.
    for (int index : {LayoutSave, LayoutLoad, LayoutQuickSave, LayoutQuickLoad})
      EXPECT_EQ(WindowLayoutTable[index].enabled != 0, c.saveButtons) << index;
    EXPECT_EQ(LayerTable[LayerMessageWindow].state, LayerStateShown);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StripByScreenTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Wide" : "Narrow"; });

struct HideShowCase {
  const char* name;
  int32_t kind;
  int32_t imageId;
  int32_t modeFlagX;  // 0: none
  // False for kind 11, although SetWindow alone shows record 25 for that kind.
  bool quickButtons;
  bool kind20Piece;
  bool saveButtons;
};

class HideShowTest : public WindowEngineTest, public ::testing::WithParamInterface<HideShowCase> {};

TEST_P(HideShowTest, ShowAtOnceBringsBackTheHiddenStrip) {
  const HideShowCase& c = GetParam();
  // SetWindow gets picture 0 and ShowMessageWindow gets 6, so a 6 in record 18 at the end comes
  // from the show.
  StartWith("%SetMode(0);%SetWindow(0," + std::to_string(c.kind) + ",0);%HideMessageWindow(2);" +
            "%ShowMessageWindow(0," + std::to_string(kKind20Picture) + ");");
  // The fade out: the window, its name and text go together, the strip at once.
  ASSERT_TRUE(RunUntil([] { return LayerTable[LayerMessageWindow].state == LayerStateFadeOut; }));
  EXPECT_EQ(WaitLayer, WaitWindowGroupFade);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(LayerTable[kStrip].state, 0);
  EXPECT_EQ(LayerTable[kQuickButtons].state, 0);
  // The live strip is already off; its image number is kept in this aux record while the window
  // still fades.
  EXPECT_EQ(AuxLayerTable[AuxSavedWindowButtonB].imageId, c.imageId);
  RunToTheClickWait();
  EXPECT_EQ(LayerTable[LayerMessageWindow].state, LayerStateShown);
  EXPECT_EQ(LayerTable[LayerMessageWindow].alpha, 255);
  const LayerRecord& strip = LayerTable[kStrip];
  EXPECT_EQ(strip.imageId, c.imageId);
  EXPECT_EQ(strip.state, LayerStateShown);
  EXPECT_EQ(ModeFlagButton.enabled != 0, c.modeFlagX != 0);
  if (c.modeFlagX != 0) {
    EXPECT_EQ(ModeFlagButton.x, c.modeFlagX + 114);
  }
  EXPECT_EQ(LayerTable[kQuickButtons].state != 0, c.quickButtons);
  EXPECT_EQ(LayerTable[kKind20Piece].state != 0, c.kind20Piece);
  if (c.kind20Piece) {
    EXPECT_EQ(LayerTable[kKind20Piece].imageId, kKind20Picture);
  }
  for (int index : {LayoutSave, LayoutLoad, LayoutQuickSave, LayoutQuickLoad})
    EXPECT_EQ(WindowLayoutTable[index].enabled != 0, c.saveButtons) << index;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HideShowTest,
    ::testing::Values(HideShowCase{"Kind1", 1, 1, 0, false, false, true},
                      HideShowCase{"Kind3", 3, 4, 524, false, false, true},
                      HideShowCase{"Kind4", 4, 8, 496, false, false, true},
                      HideShowCase{"Kind10", 10, 10, 0, true, false, true},
                      // Its quick-save notice stays hidden.
                      HideShowCase{"Kind11", 11, 11, 0, false, false, false},
                      HideShowCase{"Kind20", 20, 20, 0, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi::test
