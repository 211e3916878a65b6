// The SDL backend's event pump, key table, pointer and message boxes.
#include <thread>

#include "common/texts.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_message_box.h"
#include "sdl_fixture.h"

namespace tsumugi {
namespace {

using test::SdlBackendTest;

// Feeds hand-built SDL events to the SDL backend and checks the engine events and the key table
// that result. Most tests call TranslateEvent directly, which converts one event and updates the
// held keys; others push to SDL's queue and read with PollEvent, which also covers the key hook.
// The fixture's MakeWindow comes first, since it creates the main window and empties the queue, so
// that a poll returns what the test pushed. Pointer, cursor and message box tests use the same
// backend under SDL's dummy video driver.
SDL_Event KeyEvent(SDL_Keycode sym, SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  return event;
}

TEST(SdlKeys, KeycodesGiveTheEngineVirtualKeys) {
  // Left and right Ctrl, Shift and Alt each fold into one code, as do Return and keypad Enter,
  // while the two GUI keys stay apart. 0 means the engine has no code for the key, as for F13 and
  // Caps Lock.
  const struct {
    SDL_Keycode sym;
    int key;
  } cases[] = {
      {SDLK_a, 'A'},         {SDLK_l, 'L'},          {SDLK_z, 'Z'},         {SDLK_0, '0'},
      {SDLK_9, '9'},         {SDLK_F1, VkF1},        {SDLK_F4, VkF4},       {SDLK_F12, VkF12},
      {SDLK_RETURN, VkReturn}, {SDLK_KP_ENTER, VkReturn}, {SDLK_ESCAPE, VkEscape},
      {SDLK_SPACE, VkSpace}, {SDLK_BACKSPACE, VkBack}, {SDLK_TAB, VkTab},
      {SDLK_LCTRL, VkControl}, {SDLK_RCTRL, VkControl}, {SDLK_LSHIFT, VkShift},
      {SDLK_RSHIFT, VkShift}, {SDLK_LALT, VkMenu},   {SDLK_RALT, VkMenu},   {SDLK_LGUI, VkLWin},
      {SDLK_RGUI, VkRWin},   {SDLK_PAGEUP, VkPrior}, {SDLK_PAGEDOWN, VkNext}, {SDLK_HOME, VkHome},
      {SDLK_END, VkEnd},     {SDLK_DELETE, VkDelete}, {SDLK_LEFT, VkLeft},  {SDLK_RIGHT, VkRight},
      {SDLK_UP, VkUp},       {SDLK_DOWN, VkDown},    {SDLK_PAUSE, VkPause}, {SDLK_F13, 0},
      {SDLK_CAPSLOCK, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromSdlKeycode(c.sym), c.key) << SDL_GetKeyName(c.sym);
}

TEST_F(SdlBackendTest, KeysFillTheKeyTable) {
  MakeWindow();
  PlatformEvent event;
  SDL_Event down = KeyEvent(SDLK_e, SDL_SCANCODE_E, true);
  ASSERT_TRUE(platform->TranslateEvent(down, event));
  EXPECT_EQ(event.kind, EventKind::KeyDown);
  // Letters are reported by their upper-case code, although SDL's keycode for this key is the
  // lower-case 'e'.
  EXPECT_EQ(event.key, 'E');
  EXPECT_TRUE(platform->IsKeyDown('E'));
  SDL_Event up = KeyEvent(SDLK_e, SDL_SCANCODE_E, false);
  ASSERT_TRUE(platform->TranslateEvent(up, event));
  EXPECT_EQ(event.kind, EventKind::KeyUp);
  EXPECT_FALSE(platform->IsKeyDown('E'));

  // A key the engine has no code for passes by.
  SDL_Event other = KeyEvent(SDLK_F13, SDL_SCANCODE_F13, true);
  EXPECT_FALSE(platform->TranslateEvent(other, event));
  // F13 maps to 0, and that must not mark entry 0 as held. The other two lookups lie just outside
  // the table at either end and read as not held.
  EXPECT_FALSE(platform->IsKeyDown(0));
  EXPECT_FALSE(platform->IsKeyDown(-1));
  EXPECT_FALSE(platform->IsKeyDown(kKeyTableSize));
}

TEST_F(SdlBackendTest, BothCtrlKeysShareOneCode) {
  MakeWindow();
  PlatformEvent event;
  // The returned flag is dropped because these checks look at the key table alone.
  const auto feed = [&](SDL_Event e) { platform->TranslateEvent(e, event); };
  feed(KeyEvent(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true));
  // A repeat is not a new press. If it counted, three presses would face two releases and Ctrl
  // would stay held at the end.
  feed(KeyEvent(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true, true));  // auto-repeat
  feed(KeyEvent(SDLK_RCTRL, SDL_SCANCODE_RCTRL, true));
  feed(KeyEvent(SDLK_LCTRL, SDL_SCANCODE_LCTRL, false));
  EXPECT_TRUE(platform->IsKeyDown(VkControl));  // the right one is still held
  feed(KeyEvent(SDLK_RCTRL, SDL_SCANCODE_RCTRL, false));
  EXPECT_FALSE(platform->IsKeyDown(VkControl));
  // A release without its press changes nothing.
  feed(KeyEvent(SDLK_RCTRL, SDL_SCANCODE_RCTRL, false));
  // Had the stray release taken a count of held keys down to -1, this press would bring it back to
  // 0 and Ctrl would read as up.
  feed(KeyEvent(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true));
  EXPECT_TRUE(platform->IsKeyDown(VkControl));
}

// A true result swallows the event. The test looks at the key code alone, so it matches releases
// of L as well as presses.
bool SwallowL(const PlatformEvent& event) { return event.key == 'L'; }

TEST_F(SdlBackendTest, ASwallowedKeyReachesNeitherTheTableNorTheEngine) {
  MakeWindow();
  platform->SetKeyHook(&SwallowL);
  SDL_Event l = KeyEvent(SDLK_l, SDL_SCANCODE_L, true);
  SDL_Event k = KeyEvent(SDLK_k, SDL_SCANCODE_K, true);
  ASSERT_EQ(SDL_PushEvent(&l), 1);
  ASSERT_EQ(SDL_PushEvent(&k), 1);
  PlatformEvent event;
  // L is first in the queue, so a single poll has to drop it and go on to K.
  ASSERT_TRUE(platform->PollEvent(event));
  EXPECT_EQ(event.key, 'K');
  EXPECT_FALSE(platform->IsKeyDown('L'));
  EXPECT_TRUE(platform->IsKeyDown('K'));
  platform->SetKeyHook(nullptr);
  // The same event passes once the hook is gone, which shows that the hook held it back and not
  // the key mapping.
  ASSERT_TRUE(platform->TranslateEvent(l, event));
  EXPECT_TRUE(platform->IsKeyDown('L'));
}

TEST_F(SdlBackendTest, WindowEventsBecomeTheEngineMessages) {
  MakeWindow();
  // Window events carry the id of their window, and the backend compares it with the main
  // window's.
  const Uint32 id = SDL_GetWindowID(platform->window());
  const struct {
    Uint8 sdl;
    EventKind kind;
  } cases[] = {
      {SDL_WINDOWEVENT_FOCUS_GAINED, EventKind::Activate},
      {SDL_WINDOWEVENT_FOCUS_LOST, EventKind::Deactivate},
      {SDL_WINDOWEVENT_CLOSE, EventKind::CloseRequest},
      {SDL_WINDOWEVENT_MINIMIZED, EventKind::Minimized},
      {SDL_WINDOWEVENT_RESTORED, EventKind::Restored},
  };
  for (const auto& c : cases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = c.sdl;
    PlatformEvent event;
    ASSERT_TRUE(platform->TranslateEvent(e, event)) << int(c.sdl);
    EXPECT_EQ(event.kind, c.kind) << int(c.sdl);
    if (c.kind == EventKind::Minimized) {
      EXPECT_TRUE(platform->IsMinimized());
    }
    if (c.kind == EventKind::Restored) {
      EXPECT_FALSE(platform->IsMinimized());
    }
  }
  // Another window's events are not the main window's.
  SDL_Event foreign{};
  foreign.type = SDL_WINDOWEVENT;
  foreign.window.windowID = id + 100;
  foreign.window.event = SDL_WINDOWEVENT_CLOSE;
  PlatformEvent event;
  EXPECT_FALSE(platform->TranslateEvent(foreign, event));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  ASSERT_TRUE(platform->PollEvent(event));
  // SDL_QUIT arrives as Quit, distinct from the CloseRequest that closing the window gives.
  EXPECT_EQ(event.kind, EventKind::Quit);
}

TEST_F(SdlBackendTest, MouseButtonsAndWheel) {
  MakeWindow();
  PlatformEvent event;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 123;
  e.motion.y = 456;
  ASSERT_TRUE(platform->TranslateEvent(e, event));
  EXPECT_EQ(event.kind, EventKind::MouseMove);
  // The canvas matches the 800x600 window here, so pointer positions pass through unscaled.
  EXPECT_EQ(event.x, 123);
  EXPECT_EQ(event.y, 456);

  // Each release follows its own press, so the false in the down column shows that the key table
  // entry was cleared. Mouse buttons share that table with the keyboard.
  const struct {
    Uint32 type;
    Uint8 button;
    EventKind kind;
    int key;
    bool down;
  } buttons[] = {
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, EventKind::LButtonDown, VkLButton, true},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, EventKind::LButtonUp, VkLButton, false},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, EventKind::RButtonDown, VkRButton, true},
      {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, EventKind::RButtonUp, VkRButton, false},
  };
  for (const auto& b : buttons) {
    SDL_Event click{};
    click.type = b.type;
    click.button.button = b.button;
    click.button.x = 40;
    click.button.y = 50;
    ASSERT_TRUE(platform->TranslateEvent(click, event));
    EXPECT_EQ(event.kind, b.kind);
    EXPECT_EQ(event.x, 40);
    EXPECT_EQ(event.y, 50);
    EXPECT_EQ(platform->IsKeyDown(b.key), b.down);
  }
  SDL_Event middle{};
  middle.type = SDL_MOUSEBUTTONDOWN;
  middle.button.button = SDL_BUTTON_MIDDLE;
  EXPECT_FALSE(platform->TranslateEvent(middle, event));

  // One notch is 120 and a flipped wheel reverses the sign. 1000 notches would be 120,000, too
  // much for a signed 16-bit value; the delta stops at 273 whole notches, 32,760, as one more
  // would pass 32,767.
  const struct {
    int y;
    Uint32 direction;
    bool event;
    int delta;
  } wheels[] = {
      {1, SDL_MOUSEWHEEL_NORMAL, true, 120},
      {-2, SDL_MOUSEWHEEL_NORMAL, true, -240},
      {1, SDL_MOUSEWHEEL_FLIPPED, true, -120},
      {0, SDL_MOUSEWHEEL_NORMAL, false, 0},  // sideways only
      {1000, SDL_MOUSEWHEEL_NORMAL, true, 273 * 120},  // kept inside 16 bits
  };
  for (const auto& w : wheels) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = w.y;
    wheel.wheel.direction = w.direction;
    wheel.wheel.mouseX = 7;
    wheel.wheel.mouseY = 8;
    ASSERT_EQ(platform->TranslateEvent(wheel, event), w.event) << w.y;
    // Without an event there is nothing to compare; the variable is shared by all rows and may
    // still hold an earlier result.
    if (!w.event) continue;
    EXPECT_EQ(event.kind, EventKind::Wheel);
    EXPECT_EQ(event.wheelDelta, w.delta);
    EXPECT_EQ(event.x, 7);
    EXPECT_EQ(event.y, 8);
  }
}

TEST_F(SdlBackendTest, PointerPositionsAreInTheCanvasTheEngineDrawsIn) {
  MakeWindow();
  // Full screen at 1920x1080 with the scaled 1280x720 back buffer.
  ASSERT_TRUE(platform->CreateDevice({1280, 720, false, 60}));
  // The window is 1.5 times the back buffer in both directions, so 960, 540 maps to 640, 360.
  SDL_SetWindowSize(platform->window(), 1920, 1080);
  PlatformEvent event;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 960;
  e.motion.y = 540;
  ASSERT_TRUE(platform->TranslateEvent(e, event));
  EXPECT_EQ(event.x, 640);
  EXPECT_EQ(event.y, 360);

  // An 800x600 back buffer in the same window: 240-pixel bars at the sides.
  EXPECT_EQ(platform->ResetDevice({800, 600, false, 60}), DeviceStatus::Ok);
  // 600 lines on 1080 give a scale of 1.8 and a picture 1440 wide, which starts at (1920 - 1440) /
  // 2 = 240. The left edge of the picture is therefore canvas x 0, and 1079 / 1.8 = 599.4 gives
  // the last line, 599.
  e.motion.x = 240;
  e.motion.y = 1079;
  ASSERT_TRUE(platform->TranslateEvent(e, event));
  EXPECT_EQ(event.x, 0);
  EXPECT_EQ(event.y, 599);

  // Both cursor calls speak canvas coordinates, so the point must survive the trip through the
  // scaled, barred window.
  platform->SetCursorPos(400, 300);
  // Starting at -1 makes a call that leaves its outputs untouched fail the checks.
  int x = -1;
  int y = -1;
  platform->GetCursorPos(x, y);
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
}

TEST_F(SdlBackendTest, CursorPositionInAPlainWindow) {
  MakeWindow();
  platform->SetCursorPos(321, 123);
  int x = -1;
  int y = -1;
  platform->GetCursorPos(x, y);
  EXPECT_EQ(x, 321);
  EXPECT_EQ(y, 123);
}

TEST_F(SdlBackendTest, MessageBoxesGoToStderrWithoutADisplay) {
  MakeWindow();
  // Capturing has to begin before the first box, since the text goes straight to stderr.
  testing::internal::CaptureStderr();
  // The message goes in as escaped double-byte text and has to come out as the readable text
  // expected below, so the backend converts it on the way.
  platform->ShowMessageBox(kTextFileMissingCaption, "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x18568700]",
                           BoxIcon::Error, true);
  std::thread other([&] { platform->ShowMessageBox("caption", "from\r\nanother thread", BoxIcon::Warning, true); });
  // Joining before the captured text is read guarantees that the second line is there. The first
  // box returned before the thread started, so the order of the lines is fixed too.
  other.join();
  const std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(text,
            "ファイルが存在しません。: エラーコード[0x18568700]\n"
            "caption: from  another thread\n");
}

TEST(SdlMessageBox, TheStderrLineIsOneLine) {
  EXPECT_EQ(MessageBoxLine("警告", "既に起動しています。"), "警告: 既に起動しています。\n");
  // Each CR or LF becomes one space, so CR LF leaves two. The trailing newline of the message
  // turns into a space as well, and the line's own newline follows it.
  EXPECT_EQ(MessageBoxLine("a\nb", "c\rd\n"), "a b: c d \n");
}

TEST(SdlFactory, MakesTheSdlBackend) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::unique_ptr<Platform> platform = CreateSdlPlatform();
  ASSERT_NE(platform, nullptr);
  // The factory returns the general Platform type; the cast confirms which backend is behind it.
  EXPECT_NE(dynamic_cast<SdlPlatform*>(platform.get()), nullptr);
  EXPECT_TRUE(platform->RunsRenderThread());
}

}  // namespace
}  // namespace tsumugi
