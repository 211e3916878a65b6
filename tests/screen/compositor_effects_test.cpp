// The post effects of the finished frame (shakes, jitter, inversion) and the
// telop's text effects.
#include <gtest/gtest.h>

#include <vector>

#include "screen/compositor_fixture.h"
#include "screen/post_effects.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

using test::ModelFrame;
using test::ModelPicture;
using test::SameFrame;
using test::ScreenPicture;
using test::TextSheet;

// Start-up hides the layers and fills FrameBuffer with a pattern, so a test that sets only
// LayerEffect sees that pattern altered by the effect and nothing else.
class PostEffects : public test::CompositorHarness {
 protected:
  void SetUp() override { StartScene(true); }

  // The frame as it stood before the effect, moved dx right and dy down on
  // screen, black where nothing lands.
  std::vector<uint8_t> Shifted(const std::vector<uint8_t>& before, int dx, int dy) {
    // Starting from zeros makes the uncovered strip black without a second pass.
    std::vector<uint8_t> out(ScreenPictureBytes(), 0);
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        // The loop runs over target pixels and looks back to the source. With dy = 8, screen row 8
        // takes old row 0, while rows 0 to 7 would need negative rows and stay black.
        const int sx = x - dx;
        const int sy = y - dy;
        if (sx < 0 || sy < 0 || sx >= ScreenWidth || sy >= ScreenHeight) continue;
        for (int c = 0; c < 3; ++c)
          out[PixelOffset(x, y, ScreenWidth, ScreenHeight) + c] =
              before[PixelOffset(sx, sy, ScreenWidth, ScreenHeight) + c];
      }
    return out;
  }
};

struct ShakeCase {
  const char* what;
  int32_t state;
  int32_t amplitude;
  int32_t counter;
  int dx, dy;
};

class Shake : public PostEffects, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, MovesTheFrameByItsPhase) {
  const ShakeCase& c = GetParam();
  // The effect layer reuses the common record: the amplitude sits in the x field and the frame
  // counter in speed, the last field.
  LayerTable[LayerEffect] = {c.amplitude, 0, 0, 0, 0, 0, 0, 0, c.state, c.counter};
  // The effect rewrites FrameBuffer in place, so the copy has to be taken before Render.
  const std::vector<uint8_t> before(FrameBuffer.begin(), FrameBuffer.end());
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, Shifted(before, c.dx, c.dy)));
  // The counter advances by one per rendered frame, even in the case whose negative amplitude
  // moves nothing.
  EXPECT_EQ(LayerTable[LayerEffect].speed, c.counter + 1);
}

constexpr int32_t kVertical = LayerStateShakeVertical;
constexpr int32_t kHorizontal = LayerStateShakeHorizontal;

// The phase is the counter modulo the cycle length: phase 0 moves by plus the amplitude, phase 2
// by minus the amplitude. Amplitude 8 with counter 6 gives 6 mod 4 = 2, so -8; amplitude 9 with
// counter 6 gives 6 mod 3 = 0, so +9. A shift of 600 on the 600-row screen leaves a wholly black
// frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, Shake,
    ::testing::Values(
        // Amplitude 8 cycles over four phases, 9 over three.
        ShakeCase{"narrowPhase0", kVertical, 8, 4, 0, 8},
        ShakeCase{"narrowPhase1", kVertical, 8, 5, 0, 0},
        ShakeCase{"narrowPhase2", kVertical, 8, 6, 0, -8},
        ShakeCase{"narrowPhase3", kVertical, 8, 7, 0, 0},
        ShakeCase{"widePhase0", kVertical, 9, 3, 0, 9},
        ShakeCase{"widePhase2", kVertical, 9, 5, 0, -9},
        ShakeCase{"widePhase0Again", kVertical, 9, 6, 0, 9},
        ShakeCase{"horizontalRight", kHorizontal, 12, 0, 12, 0},
        ShakeCase{"horizontalLeft", kHorizontal, 12, 2, -12, 0},
        ShakeCase{"verticalWinsOverHorizontal", kVertical | kHorizontal, 5, 0, 0, 5},
        ShakeCase{"amplitudeBeyondTheScreen", kVertical, 5000, 0, 0, 600},
        ShakeCase{"negativeAmplitudeStaysStill", kHorizontal, -40, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ShakeCase>& info) { return info.param.what; });

// The jitter never repeats the last frame's direction.
struct JitterCase {
  int32_t counter;
  int32_t last;
  int32_t direction;
};

class Jitter : public PostEffects, public ::testing::WithParamInterface<JitterCase> {};

TEST_P(Jitter, MovesDiagonally) {
  const JitterCase& c = GetParam();
  constexpr int a = 6;
  LayerTable[LayerEffect] = {a, 0, 0, 0, 0, 0, 0, 0, LayerStateJitter, c.counter};
  // The last direction lives in a global that Render both reads and replaces, so it must be set
  // before the call and checked after it.
  LastJitterDirection = c.last;
  const std::vector<uint8_t> before(FrameBuffer.begin(), FrameBuffer.end());
  Render();
  // 0 right and up, 1 right and down, 2 left and up, 3 left and down.
  const int dx = c.direction < 2 ? a : -a;
  // Shifted counts dy downwards, so the even directions, which go up, need a negative value.
  const int dy = c.direction % 2 == 0 ? -a : a;
  EXPECT_TRUE(SameFrame(FrameBuffer, Shifted(before, dx, dy)));
  EXPECT_EQ(LastJitterDirection, c.direction);
  EXPECT_EQ(LayerTable[LayerEffect].speed, c.counter + 1);
}

// The rows fit counter mod 4, with 2 added (again mod 4) when that would repeat the last
// direction. Counter 5 gives 1; after a last direction of 1 it becomes 3. Counter 6 gives 2; after
// 2 it becomes 4 mod 4 = 0.
INSTANTIATE_TEST_SUITE_P(Cases, Jitter,
                         ::testing::Values(JitterCase{4, 3, 0}, JitterCase{5, 0, 1},
                                           JitterCase{5, 1, 3}, JitterCase{6, 2, 0},
                                           JitterCase{7, 2, 3}, JitterCase{3, 3, 1}));

// Unlike shake and jitter, inversion has no phase, so the counter of 17 must come through
// unchanged.
TEST_F(PostEffects, InversionKeepsTheCounter) {
  LayerTable[LayerEffect] = {4, 0, 0, 0, 0, 0, 0, 0, LayerStateInvert, 17};
  std::vector<uint8_t> expected(FrameBuffer.begin(),
                                FrameBuffer.begin() + static_cast<std::ptrdiff_t>(ScreenPictureBytes()));
  for (uint8_t& b : expected) b = static_cast<uint8_t>(255 - b);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, expected));
  EXPECT_EQ(LayerTable[LayerEffect].speed, 17);
}

TEST_F(PostEffects, AShakeLeavesTheTransitionMaskAlone) {
  // A rule wipe reads the mask again next frame.
  LayerTable[LayerEffect] = {10, 0, 0, 0, 0, 0, 0, 0, kVertical, 0};
  // The mask was patterned at start-up, so a shake that borrowed it as scratch space would show up
  // in the comparison of the whole buffer.
  const std::vector<uint8_t> mask = TransitionMask;
  Render();
  EXPECT_EQ(TransitionMask, mask);
}

// An amplitude of 10 is set, yet a state bit that belongs to no effect must neither touch the
// pixels nor advance the counter.
TEST_F(PostEffects, NoEffectWithoutItsBits) {
  LayerTable[LayerEffect] = {10, 0, 0, 0, 0, 0, 0, 0, LayerStateTimedWait, 3};
  const std::vector<uint8_t> before = FrameBuffer;
  Render();
  EXPECT_EQ(FrameBuffer, before);
  EXPECT_EQ(LayerTable[LayerEffect].speed, 3);
}

// ---- the telop's text ----

struct TelopCase {
  const char* what;
  int32_t textState;
  int32_t shown;    // text speed
  int32_t count;    // text height
  int32_t front;    // text width: the alpha of the front character
  int32_t telopSpeed;
  // Which characters are drawn, and at which alpha.
  std::function<int(int i)> alphaOf;  // < 0: not drawn
};

class TelopText : public test::CompositorHarness, public ::testing::WithParamInterface<TelopCase> {
 protected:
  void SetUp() override { StartScene(true); }
};

TEST_P(TelopText, DrawsTheCharactersOfItsEffect) {
  const TelopCase& c = GetParam();
  constexpr int kTextAlpha = 140;
  // The telop's width and height fields hold the character pitch (26) and the line distance (36),
  // and alpha 90 is the strength of the picture laid under the text.
  LayerTable[LayerTelop] = {0, 0, 0, 0, 26, 36, 90, 255, 1, c.telopSpeed};
  LayerTable[LayerMessageText] = {60, 120, 0, 0, c.front, c.count, kTextAlpha, 0, c.textState,
                                  c.shown};
  ModelFrame model(FrameBuffer);
  const ModelPicture transition = ScreenPicture(TransitionPicture);
  const ModelPicture transitionMask = ScreenPicture(TransitionMask);
  const ModelPicture colour = TextSheet(TextSheetColor);
  const ModelPicture glyphs = TextSheet(TextSheetGlyphs);
  // The masked transition picture goes down first and the characters are blended over it; the
  // reverse order would veil the text.
  model.Whole(transition, &transitionMask, 90);
  for (int i = 0; i < 60; ++i) {
    const int alpha = c.alphaOf(i);
    if (alpha < 0) continue;
    const int col = i % 26;
    const int line = i / 26;
    // Column 25 is drawn 64 wide instead of 32, which takes in the sheet space to the right of the
    // last cell.
    model.Rect(60 + col * 26 - 1, 120 - 32 - 1 + line * 36, col == 25 ? 64 : 32, 32, colour,
               col * 32, line * 32, &glyphs, col * 32, line * 32, alpha);
  }
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// In the tail case with four shown, character 0 has age 4 and gets 255 - 5 * 4 = 235, character 3
// gets 250, and the rest up to the count get the plain 140. An alpha of 0 leaves the pixels as
// they were, so it gives the same picture as a character that is not drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, TelopText,
    ::testing::Values(
        TelopCase{"plain", 1, 5, 9, 0, 10, [](int i) { return i < 5 ? 140 : -1; }},
        TelopCase{"typewriterShowsTheRest", 0x20, 3, 7, 0, 10,
                  [](int i) { return i >= 3 && i < 7 ? 140 : -1; }},
        // 255 div 50 = 5 per character of age.
        TelopCase{"tailFadesOlderCharacters", 0x80, 4, 6, 0, 50,
                  [](int i) { return i < 4 ? 255 - 5 * (4 - i) : i < 6 ? 140 : -1; }},
        TelopCase{"tailClampsAtZero", 0x80, 3, 3, 0, 1,
                  [](int i) { return i < 3 ? 0 : -1; }},
        // Without a speed the tail has already faded.
        TelopCase{"tailWithoutSpeed", 0x80, 3, 5, 0, 0,
                  [](int i) { return i < 3 ? 0 : i < 5 ? 140 : -1; }},
        TelopCase{"fadingOutFront", 0x100, 2, 5, 77, 10,
                  [](int i) { return i == 2 ? 77 : i > 2 && i < 5 ? 255 : -1; }},
        TelopCase{"fadingInLast", 0x200, 3, 9, 66, 10,
                  [](int i) { return i < 2 ? 255 : i == 2 ? 66 : -1; }},
        TelopCase{"twoLines", 1, 30, 30, 0, 10, [](int i) { return i < 30 ? 140 : -1; }},
        TelopCase{"textHidden", 0, 5, 9, 0, 10, [](int) { return -1; }}),
    [](const ::testing::TestParamInfo<TelopCase>& info) { return info.param.what; });

}  // namespace
}  // namespace tsumugi
