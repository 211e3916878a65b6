// SetWindowEx on the running engine: the layout its window definition
// writes keyword by keyword, the window drawn from its own picture, the fade
// in, the missing definition archive; and the side menu that the pointer
// opens over its area, edges included, and that its lock keeps open.
#include <gtest/gtest.h>

#include <string>

#include "common/loop_flags.h"
#include "kit/picture.h"
#include "script/commands_window.h"
#include "script/side_menu.h"
#include "state/messages.h"
#include "state/screen_layout.h"
#include "state/window_layout.h"
#include "window_engine_fixture.h"

namespace tsumugi::test {
namespace {

// Runs SetWindowEx on a live engine against definition texts built here, then compares the layout
// and layer tables and rendered pixels with fixed values. The fixture supplies a background, a
// window picture and two definition entries; a test starts the script, runs it to the click wait
// and only then reads the shared global tables. The pointer tests go on from there by moving the
// platform cursor and running turns, because the side menu's records change as the engine turns.
// One test calls the command directly, with the archive gone.
constexpr int kWindowPicture = 1;
constexpr kit::Bgr kWindowColour{40, 160, 220};
constexpr kit::Bgr kBackgroundColour{20, 30, 40};

// Every keyword once, with a few that must write nothing: a part number
// past 7, a name that is no keyword.
constexpr char kFullDefinition[] =
    "%SetWindowPos(0,440,800,160,0,441,5,7);"
    "%SetWindowSub(10,20,30,40,50,61,70,81);"
    "%SetWindowMenu_SAVE(492,574,72,20,160,173,161,195,0);"
    "%SetWindowMenu_LOAD(569,574,72,20,237,173,238,195,1);"
    "%SetWindowMenu_QSAVE(735,479,64,20,0,173,68,173,1);"
    "%SetWindowMenu_LOG(100,574,72,20,1,2,3,4,1);"
    "%SetQSaveMessage(670,479,128,22,0,270);"
    "%SetWindowMenu_ICON(760,560,24,24,100,200,3);"
    "%SetFontPosition(60,90);"
    "%SetNamePosition(40,440);"
    "%SetWindowParts(1,2,3,4,5,6,7);"
    "%SetWindowParts(9,9,9,9,9,9,8);"
    "%SetWindowParts(9,9,9,9,9,9,4000000000);"
    "%CreateSideMenu(600,100,100,200,300,0,1);"
    "%CreateSideParts(610,110,20,20,300,210);"
    "%SetSideMenu_Lock(700,320,24,24,400,0,448,0);"
    "%SideMenu_LOAD();"
    "%SideMenu_QSAVE();"
    "%NoSuchKeyword(1,2,3);"
    "$";

// The index is a row of WindowLayoutTable, and the wanted values stand in the order in which
// ExpectRecord reads the fields.
struct RecordCase {
  int index;
  LayoutRecord want;
};

// For the window, the sub window and the buttons the source rows are stored one lower than
// written, so 441 becomes 440 and a hover row of 7 becomes 6; the icon, side menu, side parts and
// lock keep theirs. The font row is turned round: 90 gives 600 - 24 - 90 = 486. The empty rows
// prove that nothing stray was written, also for part number 4000000000, which wraps to -294967296
// as a 32-bit integer.
constexpr RecordCase kRecords[] = {
    {LayoutWindow, {0, 440, 800, 160, 0, 440, 5, 6, 1, 0, 0, 0}},
    {LayoutSubWindow, {10, 20, 30, 40, 50, 60, 70, 80, 1, 0, 0, 0}},
    // a8 0 defines a disabled button; the rows come one lower.
    {LayoutSave, {492, 574, 72, 20, 160, 172, 161, 194, 0, 0, 0, 0}},
    // The side menu's own: disabled until the pointer opens it.
    {LayoutLoad, {569, 574, 72, 20, 237, 172, 238, 194, 0, 0, 0, 0}},
    {LayoutQuickSave, {735, 479, 64, 20, 0, 172, 68, 172, 0, 0, 0, 0}},
    {LayoutLog, {100, 574, 72, 20, 1, 1, 3, 3, 1, 0, 0, 0}},
    {LayoutIcon, {760, 560, 24, 24, 100, 200, 3, 0, 1, 0, 0, 4}},
    {LayoutFontPosition, {60, 600 - 24 - 90, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    {LayoutNamePosition, {40, 440, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    {LayoutSideMenu, {600, 100, 100, 200, 300, 0, 0, 0, 1, 0, 0, 1}},
    {LayoutSideParts, {610, 110, 20, 20, 300, 210, 0, 0, 1, 0, 0, 0}},
    {LayoutSideMenuLock, {700, 320, 24, 24, 400, 0, 448, 0, 1, 0, 0, 0}},
    {LayoutWindowParts + 7, {1, 2, 3, 4, 5, 6, 0, 0, 1, 0, 0, 0}},
    {LayoutWindowParts + 0, {}},
    {28, {}},
    {29, {}},
    {LayoutOption, {}},
};

// Compared field by field, so that a failure names the field, while the caller's trace names the
// record.
void ExpectRecord(const LayoutRecord& got, const LayoutRecord& want) {
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.height, want.height);
  EXPECT_EQ(got.srcX, want.srcX);
  EXPECT_EQ(got.srcY, want.srcY);
  EXPECT_EQ(got.hoverSrcX, want.hoverSrcX);
  EXPECT_EQ(got.hoverSrcY, want.hoverSrcY);
  EXPECT_EQ(got.enabled, want.enabled);
  EXPECT_EQ(got.w9, want.w9);
  EXPECT_EQ(got.w10, want.w10);
  EXPECT_EQ(got.w11, want.w11);
}

class WindowDefinitionTest : public WindowEngineTest {
 protected:
  // Entry 0 is the definition handed in. Entry 1 marks SAVE as a side menu button but creates no
  // side menu, for the test that starts with entry 1.
  explicit WindowDefinitionTest(std::string definition = kFullDefinition) {
    game.backgrounds = {kit::Picture(800, 600, kBackgroundColour)};
    kit::Picture window(800, 600, {}, 0);
    kit::FillRect(window, 0, 440, 800, 160, kWindowColour);
    // Sprite 0 stays blank and sprite 1 is the window picture, matching kWindowPicture; changing
    // the order would change what SetWindowEx(1, ...) shows.
    game.sprites = {kit::Picture(800, 600, {}, 0), window};
    game.definitions = {std::move(definition), "%SetWindowMenu_SAVE(1,1,9,9,0,1,0,1,1);%SideMenu_SAVE();$"};
  }
  // The speed comes first here but last in the script command, after the picture and the
  // definition entry.
  void StartWindowEx(int speed, int entry = 0) {
    StartWith("%SetMode(0);%SetBackGround(0,0);%SetWindowEx(" + std::to_string(kWindowPicture) + "," +
              std::to_string(entry) + "," + std::to_string(speed) + ");");
  }
  // Renders a new frame before reading it, so the pixel reflects the present tables; blue is the
  // lowest byte.
  kit::Bgr Shown(int x, int y) {
    Render();
    const uint32_t p = platform.frames.back().at(x, y);
    return {static_cast<uint8_t>(p & 0xff), static_cast<uint8_t>((p >> 8) & 0xff),
            static_cast<uint8_t>((p >> 16) & 0xff)};
  }
  void ExpectWindowComesUp(int speed);
  // One turn must follow the move, since the engine looks at the cursor during a turn. A failed
  // assertion leaves only this helper, not the calling test.
  void PointAt(int x, int y) {
    platform.cursorX = x;
    platform.cursorY = y;
    ASSERT_TRUE(Turns(1));
  }
};

TEST_F(WindowDefinitionTest, EveryKeywordWritesItsRecord) {
  StartWindowEx(0);
  RunToTheClickWait();
  EXPECT_TRUE(platform.boxes.empty());
  for (const RecordCase& c : kRecords) {
    SCOPED_TRACE(c.index);
    ExpectRecord(WindowLayoutTable[c.index], c.want);
  }
  // Only LOAD and QSAVE are named by a SideMenu_ keyword in the definition, so every other flag
  // has to stay 0.
  for (int k = 0; k < kSideMenuFlagBytes; ++k)
    EXPECT_EQ(SideMenuFlags[k], k == LayoutLoad || k == LayoutQuickSave ? 1 : 0) << k;
  // Two keywords meet in this record: SetQSaveMessage gives the place and the source, while the
  // last argument of SetWindowMenu_QSAVE gives the state.
  const LayerRecord& notice = LayerTable[25];
  EXPECT_EQ(notice.x, 670);
  EXPECT_EQ(notice.y, 479);
  EXPECT_EQ(notice.width, 128);
  EXPECT_EQ(notice.srcY, 270);
  EXPECT_EQ(notice.state, 1) << "QSAVE's a8";
  // The font position is kept in three places, the layout record, FontPosition and the text layer,
  // and they have to agree.
  EXPECT_EQ(FontPosition.set, 1);
  EXPECT_EQ(FontPosition.x, 60);
  EXPECT_EQ(FontPosition.y, 600 - 24 - 90);
  EXPECT_EQ(LayerTable[LayerMessageText].x, 60);
  EXPECT_EQ(LayerTable[LayerMessageText].y, 600 - 24 - 90);
  EXPECT_EQ(LayerTable[LayerNameWindow].x, 40);
  EXPECT_EQ(LayerTable[LayerNameWindow].y, 440);
}

void WindowDefinitionTest::ExpectWindowComesUp(int speed) {
  StartWindowEx(speed);
  // Stops at the first turn that shows the geometry record, early enough to find a fade still
  // under way.
  ASSERT_TRUE(RunUntil([] { return AuxLayerTable[AuxWindowGeometry].state != 0; }));
  const LayerRecord& geometry = AuxLayerTable[AuxWindowGeometry];
  EXPECT_EQ(geometry.imageId, 0);
  // In this record the speed field carries the picture number, not a rate; the rate of the fade is
  // in the window's own layer.
  EXPECT_EQ(geometry.speed, kWindowPicture);
  EXPECT_EQ(geometry.x, 0);
  EXPECT_EQ(geometry.y, 440);
  EXPECT_EQ(geometry.width, 800);
  EXPECT_EQ(geometry.height, 160);
  EXPECT_EQ(geometry.srcY, 440);
  EXPECT_EQ(LayerTable[16].state, LayerStateShown);
  EXPECT_EQ(LayerTable[16].imageId, 255);
  const LayerRecord& window = LayerTable[LayerMessageWindow];
  if (speed == 0) {
    EXPECT_EQ(window.state, LayerStateShown);
    EXPECT_EQ(window.alpha, 255);
  } else {
    EXPECT_EQ(window.state, LayerStateFadeIn);
    EXPECT_EQ(window.speed, 2800);
    // During the fade the script is held and WaitLayer names the layer it waits for; the click
    // wait below is reached only after that.
    EXPECT_EQ(WaitLayer, LayerMessageWindow);
    EXPECT_EQ(ScriptRunning, 0);
  }
  RunToTheClickWait();
  // The reference still points into the live table, so this reads the state after the fade.
  EXPECT_EQ(window.state, LayerStateShown);
  // The body comes from the window picture, not from the parts sheet.
  const kit::Bgr body = Shown(400, 500);
  // A few steps of tolerance, because blending at 255 does not reproduce a colour exactly.
  EXPECT_NEAR(body.b, kWindowColour.b, 3);
  EXPECT_NEAR(body.g, kWindowColour.g, 3);
  EXPECT_NEAR(body.r, kWindowColour.r, 3);
  const kit::Bgr above = Shown(400, 100);
  EXPECT_NEAR(above.b, kBackgroundColour.b, 3);
  EXPECT_NEAR(above.g, kBackgroundColour.g, 3);
  EXPECT_NEAR(above.r, kBackgroundColour.r, 3);
}

TEST_F(WindowDefinitionTest, TheWindowComesUpAtOnce) { ExpectWindowComesUp(0); }
TEST_F(WindowDefinitionTest, TheWindowFadesIn) { ExpectWindowComesUp(2); }

TEST_F(WindowDefinitionTest, AMissingDefinitionArchiveIsReportedWithoutTheLock) {
  game.definitions.clear();
  StartWith("");
  RunToTheClickWait();
  // The command is called from the test, not from the script, so the error box can be checked
  // right after it returns. It reports StepContinue even though it failed, and QuitFlag carries
  // the request to stop.
  EXPECT_EQ(CommandSetWindowEx(Args({kWindowPicture, 0, 0})), StepContinue);
  ASSERT_EQ(platform.boxes.size(), 1u) << "shown at once, not left waiting under the lock";
  EXPECT_EQ(platform.boxes[0].text, kit::ToCp932("エラーコード[0x17854606]"));
  EXPECT_EQ(platform.boxes[0].caption, kit::ToCp932("ファイルが存在しません。"));
  EXPECT_EQ(QuitFlag, 1);
  EXPECT_EQ(WindowLayoutTable[LayoutWindow].enabled, 0);
}

struct PointerCase {
  const char* what;
  int x, y;
  bool open;
};

// The area is 600 to 700 across and 100 to 300 down with both ends counted, so 700 and 300 still
// open the menu while 701 and 301 do not.
constexpr PointerCase kPointer[] = {
    {"inside", 650, 200, true},
    {"on the left edge", 600, 200, true},
    {"on the right edge", 700, 200, true},
    {"on the bottom edge", 650, 300, true},
    {"past the right edge", 701, 200, false},
    {"below it", 650, 301, false},
    {"far away", 100, 100, false},
};

TEST_F(WindowDefinitionTest, TheSideMenuOpensUnderThePointer) {
  StartWindowEx(0);
  RunToTheClickWait();
  // The cases share one running engine, so the first outside point also shows that an open menu
  // closes again.
  for (const PointerCase& c : kPointer) {
    SCOPED_TRACE(c.what);
    PointAt(c.x, c.y);
    EXPECT_EQ(WindowLayoutTable[LayoutSideMenu].w10, c.open ? 1 : 0);
    EXPECT_EQ(WindowLayoutTable[LayoutLoad].enabled, c.open ? 1 : 0);
    EXPECT_EQ(WindowLayoutTable[LayoutQuickSave].enabled, c.open ? 1 : 0);
    EXPECT_EQ(WindowLayoutTable[LayoutLog].enabled, 1) << "not one of the side menu's";
  }
}

TEST_F(WindowDefinitionTest, TheLockKeepsTheSideMenuOpen) {
  StartWindowEx(0);
  RunToTheClickWait();
  // A click on the lock toggles it and counts for nothing.
  PointAt(710, 330);
  platform.PushEvent({EventKind::LButtonDown, 710, 330});
  platform.PushEvent({EventKind::LButtonUp, 710, 330});
  ASSERT_TRUE(Turns(2));
  EXPECT_EQ(WindowLayoutTable[LayoutSideMenuLock].w11, 1);
  // The script is still waiting: the click was used up by the lock and did not move it on.
  EXPECT_NE(ClickWaitCount, 0);
  // The same points as in the unlocked test, now with one result for all, even for those outside
  // the area.
  for (const PointerCase& c : kPointer) {
    SCOPED_TRACE(c.what);
    PointAt(c.x, c.y);
    EXPECT_EQ(WindowLayoutTable[LayoutSideMenu].w10, 1);
    EXPECT_EQ(WindowLayoutTable[LayoutLoad].enabled, 1);
  }
}

TEST_F(WindowDefinitionTest, ASideMenuButtonWithoutASideMenuStaysOff) {
  StartWindowEx(0, 1);
  RunToTheClickWait();
  // The button does carry the side menu's flag, so it is the absent side menu that keeps it off
  // below.
  EXPECT_EQ(SideMenuFlags[LayoutSave], 1);
  for (const PointerCase& c : kPointer) {
    SCOPED_TRACE(c.what);
    PointAt(c.x, c.y);
    EXPECT_EQ(WindowLayoutTable[LayoutSave].enabled, 0);
  }
  EXPECT_FALSE(UpdateSideMenu(1, 1));
  EXPECT_EQ(WindowLayoutTable[LayoutSave].enabled, 0);
}

}  // namespace
}  // namespace tsumugi::test
