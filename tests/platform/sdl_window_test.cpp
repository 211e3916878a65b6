// The SDL backend's window and presentation device under the dummy driver.
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "sdl_fixture.h"

namespace tsumugi {
namespace {

using test::SdlBackendTest;

// The title goes in as CP932 and SDL keeps UTF-8, so comparing with the UTF-8 literals shows that
// the backend converts it, both when the window is made and when the title is changed later. The
// file's literals must therefore stay UTF-8.
TEST_F(SdlBackendTest, TheWindowHasTheTitleAndClientSize) {
  ASSERT_TRUE(platform->videoReady());
  ASSERT_TRUE(platform->CreateMainWindow(kit::ToCp932("紬テスト"), 800, 600));
  SDL_Window* window = platform->window();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "紬テスト");
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);  // shown by start-up later
  EXPECT_FALSE(SDL_IsTextInputActive());

  platform->SetWindowTitle(kit::ToCp932("別名"));
  EXPECT_STREQ(SDL_GetWindowTitle(window), "別名");
  platform->ShowMainWindow(ShowCommand::Show);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
}

// A placement is the outer rectangle, frame included, while SDL is told the client area. With a
// 3-pixel frame and a 19-pixel caption, 112,70 becomes 112 + 3 = 115 and 70 + 3 + 19 = 92, and
// 806x625 becomes 800x600.
TEST_F(SdlBackendTest, PlacementTakesTheFrameMetricsOffAgain) {
  MakeWindow();
  SDL_Window* window = platform->window();
  // The engine's outer size of an 800x600 client: 800 + 2*3 by 600 + 2*3 + 19.
  const WindowPlacement placement{112, 70, 806, 625};
  platform->SetWindowPlacement(placement);
  int w = 0;
  int h = 0;
  int x = 0;
  int y = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowPosition(window, &x, &y);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(x, 115);
  EXPECT_EQ(y, 92);
  // Reading the placement back must add the same metrics on again. If the two directions
  // disagreed, a window saved and restored would creep or change size each time.
  const WindowPlacement back = platform->GetWindowPlacement();
  EXPECT_EQ(back.x, placement.x);
  EXPECT_EQ(back.y, placement.y);
  EXPECT_EQ(back.outerWidth, placement.outerWidth);
  EXPECT_EQ(back.outerHeight, placement.outerHeight);
}

TEST_F(SdlBackendTest, FullScreenMinimiseAndDesktopSize) {
  MakeWindow();
  SDL_Window* window = platform->window();
  platform->SetFullScreen(true);
  // SDL_WINDOW_FULLSCREEN_DESKTOP is made of two bits, one of them SDL_WINDOW_FULLSCREEN, so the
  // masked value is compared with the whole constant. A plain non-zero test would also pass for
  // real full screen with a mode change.
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
  platform->SetFullScreen(false);
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);

  platform->ShowMainWindow(ShowCommand::Minimize);
  EXPECT_TRUE(platform->IsMinimized());
  platform->ShowMainWindow(ShowCommand::Restore);
  EXPECT_FALSE(platform->IsMinimized());

  SDL_DisplayMode mode{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
  const DesktopSize desktop = platform->GetDesktopSize();
  EXPECT_EQ(desktop.width, mode.w);
  EXPECT_EQ(desktop.height, mode.h);
}

// A test picture whose every pixel differs.
std::vector<uint32_t> Pattern(int w, int h, uint32_t seed) {
  // A step of 37 per column and 4099 per row keeps the values apart while a row is at most 110
  // pixels wide: a 20-pixel row spans 19 * 37 = 703, far below 4099. The top byte is 0xff, so the
  // pixels are opaque and can be compared directly with the canvas.
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] = 0xff000000u | (seed + static_cast<uint32_t>(y * 4099 + x * 37));
  return pixels;
}

// Present on the render thread only hands the frame over, and PumpPresentation on the main thread
// draws it. The count of composed frames tells the two steps apart: unchanged after the join, one
// higher after the pump.
TEST_F(SdlBackendTest, AFrameHandedFromAnotherThreadIsShownByTheMainThread) {
  MakeWindow();
  ASSERT_TRUE(platform->CreateDevice({800, 600, true, 0}));
  platform->presenter().SetCanvasReadback(true);
  EXPECT_NE(platform->presenter().RendererName(), "none");

  // The frame (16x8 in a 20-pixel pitch) unscaled, and a 4x3 sprite doubled.
  const std::vector<uint32_t> frame = Pattern(20, 8, 0x100000);
  const std::vector<uint32_t> small = Pattern(4, 3, 0x800000);
  PresentRequest request;
  // The sprite is 16 pixels wide in rows of 20, so the last four pixels of each row must not be
  // drawn. The check at x 26 = 10 + 16 below would catch a backend that took the pitch for the
  // width.
  request.sprites[0] = {frame.data(), 20, 16, 8, 1.0f, 10.0f, 20.0f, false};
  request.sprites[1] = {small.data(), 4, 4, 3, 2.0f, 100.0f, 200.0f, false};
  request.spriteCount = 2;
  // Starts at another value than the expected one, so Ok can only have come from the call on the
  // render thread.
  DeviceStatus status = DeviceStatus::NoDevice;
  const int shownBefore = platform->presenter().FramesComposed();
  std::thread renderThread([&] { status = platform->Present(request); });
  // The join orders the thread's write to status before the read below. The main thread pumps
  // nothing while it waits, so Present has to return without it.
  renderThread.join();
  EXPECT_EQ(status, DeviceStatus::Ok);
  EXPECT_EQ(platform->presenter().FramesComposed(), shownBefore);  // not shown off the main thread

  platform->PumpPresentation();
  EXPECT_EQ(platform->presenter().FramesComposed(), shownBefore + 1);
  const ShownCanvas canvas = platform->presenter().LastShownCanvas();
  ASSERT_EQ(canvas.width, 800);
  ASSERT_EQ(canvas.height, 600);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(canvas.at(10 + x, 20 + y), frame[y * 20 + x]) << x << "," << y;
  // Doubling repeats each source pixel as a 2x2 block with no smoothing, so 4x3 covers 8x6. Canvas
  // offset (5, 3) reads row 3 / 2 = 1 and column 5 / 2 = 2, which is small[6].
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(canvas.at(100 + x, 200 + y), small[(y / 2) * 4 + x / 2]) << x << "," << y;
  // Everything else is opaque black.
  EXPECT_EQ(canvas.at(9, 20), 0xff000000u);
  // The probes sit one pixel outside an edge: 26 = 10 + 16 and 28 = 20 + 8 for the frame, 108 =
  // 100 + 8 for the doubled sprite.
  EXPECT_EQ(canvas.at(26, 20), 0xff000000u);
  EXPECT_EQ(canvas.at(10, 28), 0xff000000u);
  EXPECT_EQ(canvas.at(108, 200), 0xff000000u);
  EXPECT_EQ(canvas.at(799, 599), 0xff000000u);

  // Nothing new: the pump shows nothing.
  platform->PumpPresentation();
  EXPECT_EQ(platform->presenter().FramesComposed(), shownBefore + 1);

  // An exposed window is painted again with the same frame.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.windowID = SDL_GetWindowID(platform->window());
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on failure, so only 1 will do.
  ASSERT_EQ(SDL_PushEvent(&exposed), 1);
  PlatformEvent event;
  // The backend uses up the expose event itself and has no message for the caller, hence false.
  // The call is still needed: it takes the event off the queue, and the pump after it repaints.
  EXPECT_FALSE(platform->PollEvent(event));
  platform->PumpPresentation();
  EXPECT_EQ(platform->presenter().FramesComposed(), shownBefore + 2);
  EXPECT_EQ(platform->presenter().LastShownCanvas().at(10, 20), frame[0]);
}

// PumpPresentation is not called here, so the one extra frame can only come from the main thread's
// SleepMs.
TEST_F(SdlBackendTest, TheMainThreadPresentsWhileItSleeps) {
  MakeWindow();
  ASSERT_TRUE(platform->CreateDevice({800, 600, true, 0}));
  platform->presenter().SetCanvasReadback(true);
  const std::vector<uint32_t> frame = Pattern(8, 8, 0x123456);
  PresentRequest request;
  request.sprites[0] = {frame.data(), 8, 8, 8, 1.0f, 0.0f, 0.0f, false};
  request.spriteCount = 1;
  const int shownBefore = platform->presenter().FramesComposed();
  std::thread renderThread([&] {
    // The delay lets the main thread enter its sleep first, and the 400 ms below leave ample time
    // for the frame to arrive within it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    platform->Present(request);
    // Sleeping on another thread shows nothing.
    platform->SleepMs(5);
  });
  platform->SleepMs(400);
  renderThread.join();
  EXPECT_EQ(platform->presenter().FramesComposed(), shownBefore + 1);
  // Row 4, column 3 of an 8-pixel pitch is index 4 * 8 + 3 = 35; the sprite sits at the origin, so
  // the canvas position is the same.
  EXPECT_EQ(platform->presenter().LastShownCanvas().at(3, 4), frame[4 * 8 + 3]);
}

// Walks the device through its states in order: none, working, lost, reset, released. Each step
// depends on the one before it, so the checks cannot be reordered.
TEST_F(SdlBackendTest, DeviceStatesThroughLossAndReset) {
  MakeWindow();
  const std::vector<uint32_t> frame = Pattern(4, 4, 7);
  PresentRequest request;
  request.sprites[0] = {frame.data(), 4, 4, 4, 1.0f, 0.0f, 0.0f, false};
  request.spriteCount = 1;

  EXPECT_FALSE(platform->HasDevice());
  EXPECT_EQ(platform->Present(request), DeviceStatus::NoDevice);
  EXPECT_EQ(platform->TestCooperativeLevel(), DeviceStatus::NoDevice);
  // A reset does not stand in for creation: without a device it reports NoDevice, and the
  // following CreateDevice is still required.
  EXPECT_EQ(platform->ResetDevice({800, 600, true, 0}), DeviceStatus::NoDevice);

  ASSERT_TRUE(platform->CreateDevice({800, 600, true, 0}));
  EXPECT_TRUE(platform->HasDevice());
  EXPECT_EQ(platform->TestCooperativeLevel(), DeviceStatus::Ok);
  EXPECT_EQ(platform->Present(request), DeviceStatus::Ok);

  // The renderer reports lost textures: presentation fails until a reset.
  SDL_Event lost{};
  lost.type = SDL_RENDER_DEVICE_RESET;
  ASSERT_EQ(SDL_PushEvent(&lost), 1);
  PlatformEvent event;
  // Pushing the event changes nothing by itself; the loss takes effect when PollEvent reads it. As
  // with the expose event, no message comes out.
  EXPECT_FALSE(platform->PollEvent(event));
  EXPECT_EQ(platform->Present(request), DeviceStatus::DeviceLost);
  EXPECT_EQ(platform->TestCooperativeLevel(), DeviceStatus::DeviceNotReset);
  // Asking for the level does not clear the loss. Present goes on failing until ResetDevice
  // succeeds.
  EXPECT_EQ(platform->Present(request), DeviceStatus::DeviceLost);

  platform->presenter().SetCanvasReadback(true);
  // The reset uses other parameters than the creation did, so the canvas size below shows that the
  // new ones are applied and not the old 800x600.
  EXPECT_EQ(platform->ResetDevice({1280, 720, false, 60}), DeviceStatus::Ok);
  EXPECT_EQ(platform->TestCooperativeLevel(), DeviceStatus::Ok);
  EXPECT_EQ(platform->Present(request), DeviceStatus::Ok);
  platform->PumpPresentation();
  const ShownCanvas canvas = platform->presenter().LastShownCanvas();
  EXPECT_EQ(canvas.width, 1280);
  EXPECT_EQ(canvas.height, 720);
  ASSERT_FALSE(canvas.pixels.empty());
  EXPECT_EQ(canvas.at(1, 2), frame[2 * 4 + 1]);

  platform->ReleaseDevice();
  EXPECT_FALSE(platform->HasDevice());
  EXPECT_EQ(platform->Present(request), DeviceStatus::NoDevice);
  EXPECT_EQ(platform->presenter().RendererName(), "none");
}

TEST_F(SdlBackendTest, DeviceRequestsFromAnotherThreadAreCarriedOutByTheMainThread) {
  MakeWindow();
  bool created = false;
  // The main thread is held in the join and pumps nothing, so CreateDevice has to answer at once
  // and leave the SDL work for the next pump. If it waited for the main thread, this test would
  // never end.
  std::thread renderThread([&] { created = platform->CreateDevice({800, 600, true, 0}); });
  renderThread.join();
  EXPECT_TRUE(created);
  EXPECT_TRUE(platform->HasDevice());
  EXPECT_EQ(platform->presenter().RendererName(), "none");  // SDL untouched so far
  platform->PumpPresentation();
  EXPECT_NE(platform->presenter().RendererName(), "none");
}

// Sprites that cannot be drawn do not fail the frame: Present still answers Ok and a black canvas
// is shown.
TEST_F(SdlBackendTest, SpritesThatCannotBeDrawnAreLeftOut) {
  MakeWindow();
  ASSERT_TRUE(platform->CreateDevice({800, 600, true, 0}));
  platform->presenter().SetCanvasReadback(true);
  const std::vector<uint32_t> frame = Pattern(4, 4, 99);
  PresentRequest request;
  request.sprites[0] = {frame.data(), 2, 4, 4, 1.0f, 0.0f, 0.0f, false};  // pitch below width
  request.sprites[1] = {nullptr, 4, 4, 4, 1.0f, 0.0f, 0.0f, false};
  request.spriteCount = 7;  // more than there are
  EXPECT_EQ(platform->Present(request), DeviceStatus::Ok);
  platform->PumpPresentation();
  const ShownCanvas canvas = platform->presenter().LastShownCanvas();
  ASSERT_EQ(canvas.width, 800);
  // These are opposite corners of the 4x4 area where both sprites would have landed.
  EXPECT_EQ(canvas.at(0, 0), 0xff000000u);
  EXPECT_EQ(canvas.at(3, 3), 0xff000000u);
}

TEST_F(SdlBackendTest, WithoutAWindowFramesAreComposedOffScreen) {
  ASSERT_TRUE(platform->CreateDevice({800, 600, true, 0}));
  platform->presenter().SetCanvasReadback(true);
  EXPECT_NE(platform->presenter().RendererName().find("off-screen"), std::string::npos);
  const std::vector<uint32_t> frame = Pattern(4, 4, 5);
  PresentRequest request;
  request.sprites[0] = {frame.data(), 4, 4, 4, 1.0f, 2.0f, 2.0f, false};
  request.spriteCount = 1;
  EXPECT_EQ(platform->Present(request), DeviceStatus::Ok);  // on the main thread: shown at once
  EXPECT_EQ(platform->presenter().LastShownCanvas().at(2, 2), frame[0]);
  // A window made later gets the device.
  MakeWindow();
  // The move from off-screen to the window happens in the pump, not when the window is made, so
  // the renderer's name is read after it.
  platform->PumpPresentation();
  EXPECT_EQ(platform->presenter().RendererName().find("off-screen"), std::string::npos);
}

}  // namespace
}  // namespace tsumugi
