/*
 * Checks how a game mode selects what is composed, and when RenderOneFrame passes the result on to
 * the presenter. ComposeKindOf is tested alone as a plain mapping. The frame tests fill
 * FrameBuffer, set GameMode and RenderEnabled, replace composing with a hook where needed, and
 * count the frames that reach the platform.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/loop_flags.h"
#include "platform/platform.h"
#include "shell/render_thread.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "system/render_dispatch.h"
#include "test_presenter_fixture.h"

namespace tsumugi {
namespace {

// Test names cannot hold a minus sign, so -5 becomes ModeMinus5.
std::string ModeName(int32_t mode) {
  return (mode < 0 ? "ModeMinus" : "Mode") + std::to_string(mode < 0 ? -mode : mode);
}

struct DispatchCase {
  int32_t mode;
  ComposeKind kind;
};

class ComposeKinds : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ComposeKinds, FollowTheModeTable) {
  EXPECT_EQ(ComposeKindOf(GetParam().mode), GetParam().kind);
}

// Every mode from 50 to 70 is listed singly, as neighbours often differ: 52 is a save screen, 53
// composes nothing, 54 is a chart. Below 50, negative modes included, the scene is expected; 71
// and 100000 stand for the open upper end, which gives the save screen.
INSTANTIATE_TEST_SUITE_P(
    Modes, ComposeKinds,
    ::testing::Values(
        DispatchCase{-5, ComposeKind::Scene}, DispatchCase{0, ComposeKind::Scene},
        DispatchCase{25, ComposeKind::Scene}, DispatchCase{49, ComposeKind::Scene},
        DispatchCase{50, ComposeKind::OptionsScreen}, DispatchCase{51, ComposeKind::SaveScreen},
        DispatchCase{52, ComposeKind::SaveScreen}, DispatchCase{53, ComposeKind::None},
        DispatchCase{54, ComposeKind::Chart}, DispatchCase{55, ComposeKind::Chart},
        DispatchCase{56, ComposeKind::Chart}, DispatchCase{57, ComposeKind::SaveScreen},
        DispatchCase{58, ComposeKind::Chart}, DispatchCase{59, ComposeKind::Chart},
        DispatchCase{60, ComposeKind::FullLog}, DispatchCase{61, ComposeKind::ModeEx},
        DispatchCase{62, ComposeKind::ModeEx}, DispatchCase{63, ComposeKind::CustomSelect},
        DispatchCase{64, ComposeKind::CustomMenu}, DispatchCase{65, ComposeKind::RChart},
        DispatchCase{66, ComposeKind::RChart}, DispatchCase{67, ComposeKind::RChart},
        DispatchCase{68, ComposeKind::RChart}, DispatchCase{69, ComposeKind::SaveScreen},
        DispatchCase{70, ComposeKind::ConfirmBox}, DispatchCase{71, ComposeKind::SaveScreen},
        DispatchCase{100000, ComposeKind::SaveScreen}),
    [](const auto& info) { return ModeName(info.param.mode); });

class RenderFrames : public test::PresenterTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
    picture = NumberedPicture(800, 600);
    FrameBuffer = picture.bgr;
    // Eight bytes more than the picture needs; the presenter must accept the longer buffer and
    // show only the picture.
    FrameBuffer.resize(picture.bgr.size() + 8);
    RenderEnabled = 1;
  }
  // The hook outlives a single test, so it is removed here, where it also happens after a failed
  // assertion.
  ~RenderFrames() override { SetComposeOverrideForTest(nullptr); }
  kit::Picture picture;
};

// A mode whose screen composes nothing yet shows the FrameBuffer as it was:
// the same frame, handed over once and still on the screen.
TEST_F(RenderFrames, AModeWithoutItsScreenShowsThePreviousFrame) {
  for (int32_t mode : {ModeText, ModeOptions, ModeFullScreenMovie, ModeConfirm}) {
    GameMode = mode;
    RenderOneFrame();
    ASSERT_FALSE(platform.frames.empty());
    EXPECT_EQ(CountMismatches(platform.frames.back(), picture, 0, 0), 0) << "mode " << mode;
  }
  EXPECT_EQ(platform.frames.size(), 1u);
}

TEST_F(RenderFrames, NothingIsComposedOrShownWhileRenderingIsOff) {
  RenderEnabled = 0;
  // Static, so that the lambda can count without a capture. It keeps its value if the test is
  // repeated in one process, hence the separate reset to 0.
  static int composed;
  composed = 0;
  SetComposeOverrideForTest([] { ++composed; });
  RenderOneFrame();
  EXPECT_EQ(composed, 0);
  EXPECT_TRUE(platform.frames.empty());
}

struct ClearedCase {
  int32_t mode;
  bool presented;
};

class RenderingClearedWhileComposing : public RenderFrames,
                                       public ::testing::WithParamInterface<ClearedCase> {};

TEST_P(RenderingClearedWhileComposing, DropsTheFrameExceptTheFullScreenMovie) {
  GameMode = GetParam().mode;
  // Deactivation switching rendering off while the frame is composed.
  SetComposeOverrideForTest([] { RenderEnabled = 0; });
  // Rendering is on when this call starts and off once composing ends, so the flag has to be
  // looked at again before the hand-off. Only the full-screen movie mode still presents its frame
  // then.
  RenderOneFrame();
  EXPECT_EQ(platform.frames.size(), GetParam().presented ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderingClearedWhileComposing,
                         ::testing::Values(ClearedCase{ModeText, false},
                                           ClearedCase{ModeOptions, false},
                                           ClearedCase{ModeFullScreenMovie, true}),
                         [](const auto& info) { return ModeName(info.param.mode); });

}  // namespace
}  // namespace tsumugi
