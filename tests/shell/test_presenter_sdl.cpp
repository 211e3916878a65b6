// The render step on the SDL backend under the dummy video driver: each new
// frame is uploaded and drawn once, straight into the window; a frame that
// has not changed is not drawn at all; an exposed window is drawn again
// from what the backend kept, after any stretch of standing still.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "common/loop_flags.h"
#include "kit/picture.h"
#include "platform/sdl/sdl_platform.h"
#include "screen/layer_table.h"
#include "shell/presenter.h"
#include "shell/render_thread.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

class SdlRenderStep : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform = std::make_unique<SdlPlatform>();
    SetPlatform(platform.get());
    ScreenWidth = 800;
    ScreenHeight = 600;
    UserSettings.FullScreen = 0;
    ClearLayerTable();
    ASSERT_TRUE(platform->CreateMainWindow("render step", 800, 600));
    platform->ShowMainWindow(ShowCommand::Show);
    ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
    platform->presenter().SetCanvasReadback(true);
    // Every pixel tells its own place.
    kit::Picture picture(800, 600);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        picture.Set(x, y, {uint8_t(x), uint8_t(y), uint8_t((x >> 8) * 50 + (y >> 8) * 7)});
    FrameBuffer = picture.bgr;
    GameMode = ModeText;  // composes nothing over an empty layer table
    RenderEnabled = 1;
  }
  void TearDown() override {
    RenderEnabled = 0;
    ReleaseDirect3D();
    SetPlatform(nullptr);
    platform.reset();
  }

  int Draws() const { return platform->presenter().FramesComposed(); }

  // Pixels of the window's picture that differ from the FrameBuffer.
  int Mismatches() const {
    const ShownCanvas canvas = platform->presenter().LastShownCanvas();
    if (canvas.width != 800 || canvas.height != 600) return -1;
    int mismatches = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const uint8_t* p = FrameBuffer.data() + (static_cast<size_t>(599 - y) * 800 + x) * 3;
        if (canvas.at(x, y) != (0xff000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]))
          ++mismatches;
      }
    return mismatches;
  }

  void Expose() {
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = SDL_GetWindowID(platform->window());
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    PlatformEvent event;
    while (platform->PollEvent(event)) {
    }
    platform->PumpPresentation();
  }

  test::TempGameFolder folder;
  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlRenderStep, DrawsANewFrameOnceAndAnExposedWindowAgainAfterStandingStill) {
  // On the main thread the hand-off is drawn at once.
  const int before = Draws();
  RenderOneFrame();
  EXPECT_EQ(Draws(), before + 1);
  EXPECT_EQ(Mismatches(), 0);

  // A hundred frames of a still screen: none is drawn.
  for (int i = 0; i < 100; ++i) {
    RenderOneFrame();
    platform->PumpPresentation();
  }
  EXPECT_EQ(Draws(), before + 1);

  Expose();
  EXPECT_EQ(Draws(), before + 2);
  EXPECT_EQ(Mismatches(), 0);

  // One pixel changes: the next frame is drawn, showing it.
  FrameBuffer[(599 - 10) * 800 * 3 + 20 * 3 + 2] ^= 0xff;
  RenderOneFrame();
  EXPECT_EQ(Draws(), before + 3);
  EXPECT_EQ(Mismatches(), 0);
  // Each straight into the window, without a canvas in between.
  EXPECT_EQ(platform->presenter().FramesThroughCanvas(), 0);
}

TEST_F(SdlRenderStep, AFrameHandedOverFromTheRenderThreadIsDrawnByTheMainThread) {
  const int before = Draws();
  std::thread([] { RenderOneFrame(); }).join();
  EXPECT_EQ(Draws(), before);
  platform->PumpPresentation();
  EXPECT_EQ(Draws(), before + 1);
  EXPECT_EQ(Mismatches(), 0);
  // The frame the backend took over came back as another buffer: the next
  // changed frame is whole as well.
  FrameBuffer[0] ^= 0x40;
  std::thread([] { RenderOneFrame(); }).join();
  platform->PumpPresentation();
  EXPECT_EQ(Draws(), before + 2);
  EXPECT_EQ(Mismatches(), 0);
}

}  // namespace
}  // namespace tsumugi
