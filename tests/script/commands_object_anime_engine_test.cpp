// The frame animations of the character layers and the animation slots on
// the running engine: Anime_Setup / Anime_Srart / Anime_Wait played once, in
// a loop and cut short by a click, each composed frame looked at; the slot
// modes of StartAnime stepped on the virtual clock with a seeded generator,
// the raw variants' frames read into TransitionMask.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

#include "common/random.h"
#include "kit/archive.h"
#include "kit/picture.h"
#include "screen/anime_slots.h"
#include "screen/transition.h"
#include "state/animations.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

constexpr kit::Bgr kBackdrop{20, 20, 20};
// The pictures of frames 0, 1 and 2 (sprites 1-3) and the one shown first.
constexpr kit::Bgr kFrameColours[3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}};
constexpr kit::Bgr kFirstPicture{200, 200, 200};

// Frame 1 shows only a 200 x 100 cut at (100, 100); frames 0 and 2 the whole
// screen. Two composed frames per animation frame.
constexpr char kLayerAnimeDefinition[] =
    "%Anime_SetFrame(1,0,2,0,0,0,0,800,600);"
    "%Anime_SetFrame(2,1,2,100,100,100,100,200,100);"
    "%Anime_SetFrame(3,2,2,0,0,0,0,800,600);$";

// What a point of the composed frame shows: 0-2 an animation frame's
// picture, 3 the first picture, 4 the background, -1 anything else.
int Shown(uint32_t pixel) {
  auto near = [pixel](kit::Bgr c) {
    const int b = int(pixel & 0xff), g = int((pixel >> 8) & 0xff), r = int((pixel >> 16) & 0xff);
    return std::abs(b - c.b) <= 2 && std::abs(g - c.g) <= 2 && std::abs(r - c.r) <= 2;
  };
  for (int k = 0; k < 3; ++k)
    if (near(kFrameColours[k])) return k;
  if (near(kFirstPicture)) return 3;
  if (near(kBackdrop)) return 4;
  return -1;
}

class LayerAnimeEngineTest : public EngineHarness {
 protected:
  LayerAnimeEngineTest() {
    game.backgrounds = {kit::Picture(800, 600), kit::Picture(800, 600, kBackdrop)};
    game.sprites = {kit::Picture(800, 600, {}, 0), kit::Picture(800, 600, kFrameColours[0]),
                    kit::Picture(800, 600, kFrameColours[1]),
                    kit::Picture(800, 600, kFrameColours[2]), kit::Picture(800, 600, kFirstPicture)};
    game.definitions = {kLayerAnimeDefinition};
  }

  void StartScript(int loop) {
    char script[256];
    std::snprintf(script, sizeof script,
                  "%%SetMode(0);%%SetBackGround(1,0);%%SetCharactor(4,0,0,0,0,800,600,0,0);"
                  "%%Anime_Setup(0,0);%%Anime_Srart(0,%d,3);%%Anime_Wait(0);%%MoveAll(1);",
                  loop);
    game.systemScripts = {script};
    ASSERT_TRUE(Start().running);
    for (int i = 0; i < 30 && WaitLayer != LayerAnimeWait; ++i) ASSERT_TRUE(Turns(1));
    ASSERT_EQ(WaitLayer, LayerAnimeWait);
    ASSERT_EQ(ScriptRunning, 0);
  }

  // What the inside point (150, 150) and the outside point (50, 50) of
  // frame 1's cut show in the frame composed now.
  std::pair<int, int> RenderAndLook() {
    Render();
    const CapturedFrame& f = platform.frames.back();
    return {Shown(f.at(150, 150)), Shown(f.at(50, 50))};
  }

  // A click during the wait: the finisher itself, or a real click through
  // the event queue and the pointer input.
  void Click(bool byEvents) {
    if (!byEvents) {
      FinishTransitionOnClick();
      return;
    }
    platform.PushEvent({EventKind::LButtonDown, 400, 300});
    platform.PushEvent({EventKind::LButtonUp, 400, 300});
    ASSERT_TRUE(Turns(2));
  }
};

// The point outside frame 1's cut shows the background while frame 1 is up.
int Outside(int frame) { return frame == 1 ? 4 : frame; }

struct AnimeCase {
  const char* name;
  int loop;
  bool clickAfterFirst;
  // What each composed frame shows (the first shows the picture of
  // SetCharactor: the animation's first step runs after the composition).
  std::vector<int> shown;
  int endedAfter;  // the composed frame after which the play-once run ends; 0 never
  bool clickByEvents = false;
};

class LayerAnimeCaseTest : public LayerAnimeEngineTest,
                           public ::testing::WithParamInterface<AnimeCase> {};

TEST_P(LayerAnimeCaseTest, EachComposedFrameShowsItsAnimationFrame) {
  const AnimeCase& c = GetParam();
  StartScript(c.loop);
  const LayerRecord& layer = LayerTable[LayerCharacterA];
  for (size_t r = 0; r < c.shown.size(); ++r) {
    SCOPED_TRACE("composed frame " + std::to_string(r + 1));
    const auto [inside, outside] = RenderAndLook();
    EXPECT_EQ(inside, c.shown[r]);
    EXPECT_EQ(outside, c.shown[r] == 3 ? 3 : Outside(c.shown[r]));
    const bool ended = c.endedAfter != 0 && int(r + 1) >= c.endedAfter;
    EXPECT_EQ(layer.state, ended ? LayerStateAnimeEnded
                                 : (c.loop ? LayerStateLayerAnimeAlt : LayerStateLayerAnime));
    EXPECT_EQ(ScriptRunning, ended ? 1 : 0);
    if (r == 0 && c.clickAfterFirst) Click(c.clickByEvents);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LayerAnimeCaseTest,
    ::testing::Values(
        AnimeCase{"PlayOnceEndsOnItsLastFrame", 0, false, {3, 0, 0, 1, 1, 2, 2, 2, 2}, 6},
        AnimeCase{"LoopStartsOver", 1, false, {3, 0, 0, 1, 1, 2, 2, 0, 0, 1}, 0},
        // The click moves the run to the last frame, which ends it within
        // the frame's two ticks.
        AnimeCase{"AClickSkipsToTheEnd", 0, true, {3, 0, 2, 2}, 2},
        AnimeCase{"AClickThroughTheEventsSkipsToTheEnd", 0, true, {3, 0, 2, 2}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerAnimeEngineTest, TheLayerTakesEachFramesCutAndTheScriptGoesOnAtTheEnd) {
  StartScript(0);
  Render();
  Render();
  Render();  // frame 1 stepped
  const LayerRecord& layer = LayerTable[LayerCharacterA];
  EXPECT_EQ(std::vector<int32_t>({layer.x, layer.y, layer.srcX, layer.srcY, layer.width,
                                  layer.height}),
            std::vector<int32_t>({100, 100, 100, 100, 200, 100}));
  EXPECT_EQ(LayerTable[LayerCharacterA].imageId, 0) << "Anime_Setup names its entry";
  for (int i = 0; i < 3; ++i) Render();
  ASSERT_EQ(ScriptRunning, 1);
  for (int i = 0; i < 10 && ClickWaitCount == 0; ++i) ASSERT_TRUE(Turns(1));
  EXPECT_EQ(ClickWaitCount, 1) << "the MoveAll after Anime_Wait ran";
}

TEST_F(LayerAnimeEngineTest, OutOfTableNumbersChangeNothing) {
  game.systemScripts = {
      "%Anime_Srart(0,0,129);%Anime_Setup(3,0);%Anime_Wait(2);"
      "%StartAnime(5,1,0);%LoadAnimeFile(0,1,32);%MoveAll(1);"};
  ASSERT_TRUE(Start().running);
  for (int i = 0; i < 30 && ClickWaitCount == 0; ++i) ASSERT_TRUE(Turns(1));
  ASSERT_EQ(ClickWaitCount, 1) << "no command waited";
  EXPECT_EQ(LayerTable[LayerCharacterA].state, 0);
  EXPECT_EQ(LayerTable[LayerAnimeWait].state, 0);
  EXPECT_EQ(LayerAnimation[0].endCount, 0);
  EXPECT_EQ(AnimeSlot[1].lastFrame, 0);
}

TEST_F(LayerAnimeEngineTest, AnimationTwoLoopsTheSecondCharacter) {
  game.systemScripts = {
      "%SetCharactor(4,0,0,0,0,800,600,0,0);%Anime_Srart(2,1,30);%MoveAll(1);"};
  ASSERT_TRUE(Start().running);
  for (int i = 0; i < 30 && ClickWaitCount == 0; ++i) ASSERT_TRUE(Turns(1));
  EXPECT_EQ(LayerTable[LayerCharacterB].state, LayerStateLayerAnimeAlt);
  EXPECT_EQ(LayerTable[LayerCharacterA].state, LayerStateShown);
  EXPECT_EQ(LayerAnimation[2].endCount, 30);
}

// ---- the animation slots ----

constexpr int32_t kDelays[3] = {100, 200, 300};
// The raw frames the slot's frames name.
constexpr int32_t kRawPictures[3] = {2, 0, 1};
constexpr uint8_t kRawFill[3] = {11, 22, 33};

struct SlotStep {
  uint32_t at;       // ms after the slot's base (after the pause when afterPause)
  bool afterPause;
  int32_t frame;
  int32_t mode;
  int raw;           // the raw frame TransitionMask holds then; -1 not looked at
};

struct SlotCase {
  const char* name;
  int32_t mode;  // StartAnime's i1
  int32_t raw;   // StartAnime's i2
  std::vector<SlotStep> steps;
  bool randomPause;
};

class AnimeSlotEngineTest : public EngineHarness, public ::testing::WithParamInterface<SlotCase> {
 protected:
  AnimeSlotEngineTest() {
    game.wide = false;  // smaller raw frames
    game.backgrounds = {kit::Picture(640, 480, {1, 2, 3})};
    std::string frames;
    for (int k = 0; k < 3; ++k)
      frames += "%SetFile(" + std::to_string(kRawPictures[k]) + "," + std::to_string(kDelays[k]) +
                "," + std::to_string(k) + ");";
    game.definitions = {"$", frames + "$"};
    std::vector<kit::Picture> raw;
    for (uint8_t fill : kRawFill) raw.push_back(kit::Picture(640, 480, {fill, fill, fill}));
    game.files.push_back({"data05.pkd", kit::BuildRawFrameArchive(raw)});
  }
};

TEST_P(AnimeSlotEngineTest, StepsByTheClock) {
  const SlotCase& c = GetParam();
  game.systemScripts = {"%LoadAnimeFile(1,2,2);%StartAnime(2," + std::to_string(c.mode) + "," +
                        std::to_string(c.raw) + ");%MoveAll(1);"};
  ASSERT_TRUE(Start().running);
  for (int i = 0; i < 30 && ClickWaitCount == 0; ++i) ASSERT_TRUE(Turns(1));
  ASSERT_EQ(ClickWaitCount, 1);
  const AnimeSlotRecord& s = AnimeSlot[2];
  EXPECT_EQ(LayerTable[LayerAnimeSheet].state, LayerStateShown);
  EXPECT_EQ(s.entry, 1);
  EXPECT_EQ(s.lastFrame, 2);
  // The turns since LoadAnimeFile may have stepped it already: start from
  // a fresh frame 0.
  AnimeSlot[2].frame = 0;
  const uint32_t base = platform.NowMs();
  AnimeSlot[2].lastChange = static_cast<int32_t>(base);
  constexpr uint32_t kSeed = 4321;
  SeedRandom(kSeed);
  const int32_t random = static_cast<int32_t>(
      static_cast<float>(Random15() / 32767.0 * 3000.0 + 32.0));
  SeedRandom(kSeed);
  int32_t pause = 0;
  uint32_t pauseStart = 0;
  for (const SlotStep& step : c.steps) {
    const uint32_t at = (step.afterPause ? pauseStart + static_cast<uint32_t>(pause) : base) + step.at;
    SCOPED_TRACE("at " + std::to_string(at - base));
    platform.clock = at;
    const int32_t before = s.mode;
    StepAnimeSlots();
    if ((before & (AnimeSlotOnce | AnimeSlotRawOnce | AnimeSlotRawOnceFixed)) &&
        (s.mode & (AnimeSlotPausing | AnimeSlotRawPausing | AnimeSlotRawFixedPausing))) {
      pause = s.pause;
      pauseStart = at;
      EXPECT_EQ(static_cast<uint32_t>(s.lastChange), at);
      if (c.randomPause) {
        EXPECT_EQ(pause, random);
        EXPECT_GE(pause, 32);
        EXPECT_LE(pause, 3032);
      } else {
        EXPECT_EQ(pause, c.mode) << "the fixed pause of StartAnime";
      }
    }
    EXPECT_EQ(s.frame, step.frame);
    EXPECT_EQ(s.mode, step.mode);
    if (step.raw >= 0) {
      const uint8_t fill = kRawFill[kRawPictures[step.raw]];
      EXPECT_EQ(TransitionMask[0], fill);
      EXPECT_EQ(TransitionMask[ScreenPictureBytes() - 1], fill);
    }
  }
}

constexpr int32_t kLoop = AnimeSlotLoop, kOnce = AnimeSlotOnce, kPausing = AnimeSlotPausing;
constexpr int32_t kRawLoop = AnimeSlotRawLoop, kRawOnce = AnimeSlotRawOnce;
constexpr int32_t kRawPausing = AnimeSlotRawPausing, kRawFixed = AnimeSlotRawOnceFixed;
constexpr int32_t kRawFixedPausing = AnimeSlotRawFixedPausing;

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimeSlotEngineTest,
    ::testing::Values(
        SlotCase{"Loop",
                 1,
                 0,
                 {{99, false, 0, kLoop, -1},
                  {100, false, 1, kLoop, -1},
                  {299, false, 1, kLoop, -1},
                  {300, false, 2, kLoop, -1},
                  {600, false, 0, kLoop, -1},
                  {700, false, 1, kLoop, -1}},
                 false},
        SlotCase{"OnceThenARandomPause",
                 0,
                 0,
                 {{100, false, 1, kOnce, -1},
                  {300, false, 2, kOnce, -1},
                  {600, false, 0, kPausing, -1},
                  {0, true, 0, kOnce, -1},
                  {100, true, 1, kOnce, -1}},
                 true},
        SlotCase{"HeldIsNotStepped", 5, 0, {{5000, false, 0, AnimeSlotHeld, -1}}, false},
        // The raw loop never shows the frame with the last index.
        SlotCase{"RawLoop",
                 1,
                 1,
                 {{100, false, 1, kRawLoop, 0},
                  {300, false, 0, kRawLoop, 1},
                  {400, false, 1, kRawLoop, 0}},
                 false},
        SlotCase{"RawOnceThenARandomPause",
                 0,
                 1,
                 {{100, false, 1, kRawOnce, 0},
                  {300, false, 2, kRawOnce, 1},
                  {600, false, 0, kRawPausing, 2},
                  {0, true, 0, kRawOnce, 2},
                  {100, true, 1, kRawOnce, 0}},
                 true},
        SlotCase{"RawOnceThenTheFixedPause",
                 7,
                 1,
                 {{100, false, 1, kRawFixed, 0},
                  {300, false, 2, kRawFixed, 1},
                  {600, false, 0, kRawFixedPausing, 2},
                  {0, true, 0, kRawOnce, 2}},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerAnimeEngineTest, ALoopSlotWithOneFrameKeepsFrameZeroAndMovesItsTime) {
  game.definitions = {kLayerAnimeDefinition, "%SetFile(0,50,0);$"};
  game.systemScripts = {"%LoadAnimeFile(1,0,0);%StartAnime(0,1,0);%StopAnime(3);%MoveAll(1);"};
  ASSERT_TRUE(Start().running);
  for (int i = 0; i < 30 && ClickWaitCount == 0; ++i) ASSERT_TRUE(Turns(1));
  const uint32_t base = platform.NowMs();
  AnimeSlot[0].lastChange = static_cast<int32_t>(base);
  for (uint32_t at : {50u, 100u, 150u}) {
    platform.clock = base + at;
    StepAnimeSlots();
    EXPECT_EQ(AnimeSlot[0].frame, 0);
    EXPECT_EQ(static_cast<uint32_t>(AnimeSlot[0].lastChange), base + at);
  }
}

TEST_F(LayerAnimeEngineTest, StopAnimeClearsTheWholeSlot) {
  game.definitions = {kLayerAnimeDefinition, "%SetFile(9,50,0);%SetFile(8,50,1);$"};
  game.systemScripts = {"%LoadAnimeFile(1,3,1);%StartAnime(3,1,0);%StopAnime(3);%MoveAll(1);"};
  ASSERT_TRUE(Start().running);
  for (int i = 0; i < 30 && ClickWaitCount == 0; ++i) ASSERT_TRUE(Turns(1));
  const std::vector<uint8_t> slot(reinterpret_cast<const uint8_t*>(&AnimeSlot[3]),
                                  reinterpret_cast<const uint8_t*>(&AnimeSlot[3] + 1));
  EXPECT_EQ(slot, std::vector<uint8_t>(sizeof(AnimeSlotRecord), 0));
}

}  // namespace
}  // namespace tsumugi::test
