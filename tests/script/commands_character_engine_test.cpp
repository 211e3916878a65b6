// The character commands on the running engine: SetCharactor, ChangeCharactor
// and EraseCharactor on an empty slot, on a slot showing the same picture and
// on one showing another, at fades 0, 1 and 9. At the fade's start, in its
// middle and at its end the composed frame is held pixel by pixel against
// the blend formula over the frame it was drawn on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kit/kit.h"
#include "kit/picture.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

int FloorDiv256(int x) { return x >= 0 ? x / 256 : -((-x + 255) / 256); }
uint8_t Plain(uint8_t d, uint8_t s, int a) { return uint8_t(d + FloorDiv256((s - d) * a)); }
uint8_t Masked(uint8_t d, uint8_t s, uint8_t m, int a) {
  const int t = d + FloorDiv256((s - d) * m);
  return uint8_t(d + FloorDiv256((t - d) * a));
}

enum class Op { Set, Change, Erase };
enum class Slot { Empty, SamePicture, OtherPicture };

struct Case {
  const char* name;
  Op op;
  Slot slot;
  int fade;
};

struct Point {
  int x, y;
};
// Inside the opaque middle of both characters, on the soft rim of picture 1,
// and where neither is drawn.
constexpr Point kProbes[] = {{400, 300}, {400, 300 - 150 + 4}, {400, 300 + 150 - 10}, {40, 40}};

class CharacterCommandsEngineTest : public EngineHarness,
                                    public ::testing::WithParamInterface<Case> {
 protected:
  CharacterCommandsEngineTest() {
    game.backgrounds = {kit::Picture(800, 600), kit::Picture(800, 600, {70, 120, 170})};
    for (int n = 0; n < 3; ++n) {
      kit::Picture sprite(800, 600, {}, 0);
      const kit::Bgr colour = n == 1 ? kit::Bgr{40, 200, 240} : kit::Bgr{230, 60, 90};
      kit::FillSoftEllipse(sprite, 400, 300, 120 + 30 * n, 150, colour, 24);
      game.sprites.push_back(sprite);
    }
  }

  std::string Script(const Case& c) const {
    std::string script = "%SetBackGround(1,0);";
    if (c.slot == Slot::SamePicture) script += "%SetCharactor(1,0,0,0,0,800,600,0,0);";
    if (c.slot == Slot::OtherPicture) script += "%SetCharactor(2,0,0,0,0,800,600,0,0);";
    char command[96];
    if (c.op == Op::Erase)
      std::snprintf(command, sizeof command, "%%EraseCharactor(%d,0);", c.fade);
    else
      std::snprintf(command, sizeof command, "%%%s(1,0,0,0,0,800,600,%d,0);",
                    c.op == Op::Set ? "SetCharactor" : "ChangeCharactor", c.fade);
    return script + command + "%MoveAll(1);";
  }

  // The frame composed now, against the model over the frame before it.
  void ExpectComposed(const char* when) {
    SCOPED_TRACE(when);
    const LayerRecord a = LayerTable[LayerCharacterA];
    const LayerRecord change = LayerTable[LayerCharacterChange];
    const int w = ScreenWidth;
    const int h = ScreenHeight;
    const PictureBuffer before = FrameBuffer;
    const PictureBuffer slotPicture = LayerPictureA;
    const PictureBuffer slotMask = LayerPictureAMask;
    const PictureBuffer changePicture = TransitionPicture;
    const std::vector<uint8_t> changeMask = TransitionMask;
    Render();
    ASSERT_FALSE(platform.frames.empty());
    for (const Point& p : kProbes) {
      const size_t at = PixelOffset(p.x, p.y, w, h);
      uint32_t expected = 0;
      for (int c = 0; c < 3; ++c) {
        uint8_t d = Plain(before[at + c], game.backgrounds[1].bgr[at + c], 255);
        if (a.state != 0) d = Masked(d, slotPicture[at + c], slotMask[at + c], a.alpha);
        if (change.state != 0)
          d = Masked(d, changePicture[at + c], changeMask[at + c], change.alpha);
        expected |= uint32_t{d} << (8 * c);
      }
      EXPECT_EQ(platform.frames.back().at(p.x, p.y) & 0xffffff, expected)
          << std::hex << "at " << std::dec << p.x << "," << p.y << " alpha " << a.alpha << " "
          << change.alpha;
    }
  }

  // Runs until the command under test has run: its wait, or the last click wait.
  bool RunToCommand() {
    for (int i = 0; i < 20; ++i) {
      if (WaitLayer != 0 || ClickWaitCount != 0) return true;
      if (!Turns(1)) return false;
    }
    return false;
  }
};

TEST_P(CharacterCommandsEngineTest, ComposesTheSlotAtTheFadesKeyTimes) {
  const Case& c = GetParam();
  game.systemScripts = {Script(c)};
  ASSERT_TRUE(Start().running);
  ASSERT_TRUE(RunToCommand());
  const LayerRecord& layer = LayerTable[LayerCharacterA];
  const bool unchanged = c.op == Op::Set && c.slot == Slot::SamePicture;
  const bool hidden = c.op == Op::Erase && c.slot == Slot::Empty;
  const bool crossFade = c.op == Op::Change && c.slot != Slot::Empty && c.fade != 0;
  const bool timed = c.fade != 0 && !unchanged && !hidden;
  if (!timed) {
    EXPECT_EQ(WaitLayer, 0);
  } else {
    EXPECT_EQ(WaitLayer, crossFade ? LayerCharacterChange : LayerCharacterA);
    EXPECT_EQ(ScriptRunning, 0);
    const LayerRecord& fading = crossFade ? LayerTable[LayerCharacterChange] : layer;
    EXPECT_EQ(fading.speed, c.fade == 1 ? 1593 : 6200);
    ExpectComposed("start");
    // The middle: some turns on, the fade neither begun nor done.
    ASSERT_TRUE(Turns(c.fade == 1 ? 20 : 5));
    EXPECT_GT(fading.alpha, 0);
    EXPECT_LT(fading.alpha, 255);
    ExpectComposed("middle");
    for (int i = 0; i < 80 && WaitLayer != 0; ++i) ASSERT_TRUE(Turns(1));
    ASSERT_EQ(WaitLayer, 0);
  }
  ExpectComposed("end");
  ExpectComposed("end, again");
  if (c.op == Op::Erase) {
    EXPECT_EQ(layer.state, 0);
    EXPECT_EQ(layer.imageId, 0);
  } else {
    EXPECT_EQ(layer.state, LayerStateShown);
    EXPECT_EQ(layer.alpha, 255);
    EXPECT_EQ(layer.imageId, 1);
    EXPECT_EQ(LayerTable[LayerCharacterChange].state, 0);
    // The slot shows picture 1 whatever it showed before.
    const kit::Bytes mask = game.sprites[1].MaskBytes();
    EXPECT_TRUE(std::equal(mask.begin(), mask.end(), LayerPictureAMask.begin()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CharacterCommandsEngineTest,
    ::testing::Values(Case{"SetEmpty0", Op::Set, Slot::Empty, 0},
                      Case{"SetEmpty1", Op::Set, Slot::Empty, 1},
                      Case{"SetEmpty9", Op::Set, Slot::Empty, 9},
                      Case{"SetSame0", Op::Set, Slot::SamePicture, 0},
                      Case{"SetSame1", Op::Set, Slot::SamePicture, 1},
                      Case{"SetSame9", Op::Set, Slot::SamePicture, 9},
                      Case{"SetOther0", Op::Set, Slot::OtherPicture, 0},
                      Case{"SetOther1", Op::Set, Slot::OtherPicture, 1},
                      Case{"SetOther9", Op::Set, Slot::OtherPicture, 9},
                      Case{"ChangeEmpty0", Op::Change, Slot::Empty, 0},
                      Case{"ChangeEmpty1", Op::Change, Slot::Empty, 1},
                      Case{"ChangeEmpty9", Op::Change, Slot::Empty, 9},
                      Case{"ChangeSame0", Op::Change, Slot::SamePicture, 0},
                      Case{"ChangeSame1", Op::Change, Slot::SamePicture, 1},
                      Case{"ChangeSame9", Op::Change, Slot::SamePicture, 9},
                      Case{"ChangeOther0", Op::Change, Slot::OtherPicture, 0},
                      Case{"ChangeOther1", Op::Change, Slot::OtherPicture, 1},
                      Case{"ChangeOther9", Op::Change, Slot::OtherPicture, 9},
                      Case{"EraseEmpty0", Op::Erase, Slot::Empty, 0},
                      Case{"EraseEmpty1", Op::Erase, Slot::Empty, 1},
                      Case{"EraseEmpty9", Op::Erase, Slot::Empty, 9},
                      Case{"EraseSame0", Op::Erase, Slot::SamePicture, 0},
                      Case{"EraseSame1", Op::Erase, Slot::SamePicture, 1},
                      Case{"EraseSame9", Op::Erase, Slot::SamePicture, 9},
                      Case{"EraseOther0", Op::Erase, Slot::OtherPicture, 0},
                      Case{"EraseOther1", Op::Erase, Slot::OtherPicture, 1},
                      Case{"EraseOther9", Op::Erase, Slot::OtherPicture, 9}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi::test

namespace tsumugi::test {
namespace {

class MissingSpritesEngineTest : public EngineHarness {};

// Two pictures of one command from a missing archive: one box, shown by the
// main loop once the command has let go of RenderLock, and the program ends.
TEST_F(MissingSpritesEngineTest, OneBoxFromTheMainLoopAndTheProgramEnds) {
  game.systemScripts = {"%SetCharaMode();%SetCharactorEx(1,2,0,0,8,2,0,0,0);%MoveAll(1);"};
  ASSERT_TRUE(Start().running);
  int turns = 0;
  while (Turns(1) && turns < 20) ++turns;
  EXPECT_LT(turns, 20) << "the loop went on";
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, kit::ToCp932("エラーコード[0x18569501]"));
  EXPECT_EQ(LayerTable[40].imageId, 1);
}

}  // namespace
}  // namespace tsumugi::test
