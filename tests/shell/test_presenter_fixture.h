// A headless platform that also records what each present asked for, and a
// fixture with the presenter's inputs set to a known state.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "kit/picture.h"
#include "platform/headless/headless_platform.h"
#include "screen/layer_table.h"
#include "shell/presenter.h"
#include "shell/presenter_textures.h"
#include "shell/wide_mode.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

class RecordingPlatform : public HeadlessPlatform {
 public:
  DeviceStatus Present(const PresentRequest& request) override {
    lastSprites.assign(request.sprites, request.sprites + request.spriteCount);
    for (PresentSprite& sprite : lastSprites) sprite.pixels = nullptr;  // not valid afterwards
    ++presentCalls;
    return HeadlessPlatform::Present(request);
  }
  DeviceStatus ResetDevice(const PresentParams& params) override {
    if (resetFails) return DeviceStatus::DeviceLost;
    return HeadlessPlatform::ResetDevice(params);
  }
  bool CreateDevice(const PresentParams& params) override {
    const bool made = HeadlessPlatform::CreateDevice(params);
    // A device that is lost again as soon as it exists.
    if (made && newDevicesLost) loseDevice = true;
    return made;
  }

  std::vector<PresentSprite> lastSprites;
  int presentCalls = 0;
  bool resetFails = false;
  bool newDevicesLost = false;
};

class PresenterTest : public ::testing::Test {
 protected:
  PresenterTest() {
    SetPlatform(&platform);
    SetScreen(800, 600);
    UserSettings.FullScreen = 0;
    UserSettings.WideFullScreen = 0;
    WideModeBlocked = 0;
    TexturesPowerOfTwoOnly = false;
    ClearLayerTable();
  }
  ~PresenterTest() override {
    ReleaseDirect3D();
    SetPlatform(nullptr);
  }

  static void SetScreen(int w, int h) {
    ScreenWidth = w;
    ScreenHeight = h;
  }

  // Every pixel tells its own x and y, so a flipped row, a swapped channel or
  // a shifted column shows.
  static kit::Picture NumberedPicture(int w, int h) {
    kit::Picture picture(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        picture.Set(x, y,
                    {uint8_t(x), uint8_t(y), uint8_t(((x >> 8) | ((y >> 8) << 2)) * 40 + 7)});
    return picture;
  }

  static uint32_t Xrgb(kit::Bgr c) {
    return 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
  }

  // Counts the pixels of the captured frame that differ from the picture
  // placed at (left, top) 1:1, and from black elsewhere.
  static int CountMismatches(const CapturedFrame& frame, const kit::Picture& picture, int left,
                             int top) {
    int mismatches = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const int px = x - left;
        const int py = y - top;
        const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
        const uint32_t expected = inside ? Xrgb(picture.At(px, py)) : 0xff000000u;
        if (frame.at(x, y) != expected) ++mismatches;
      }
    }
    return mismatches;
  }

  // Fills a movie texture with one colour, and its part outside (w x h) with
  // another that must never be shown.
  static void FillTexture(TextureSurface& texture, int w, int h, uint32_t inside,
                          uint32_t outside) {
    TextureLock lock(texture);
    ASSERT_TRUE(lock);
    for (int y = 0; y < lock.Height(); ++y)
      for (int x = 0; x < lock.PitchPixels(); ++x)
        lock.Pixels()[static_cast<size_t>(y) * lock.PitchPixels() + x] =
            (x < w && y < h) ? inside : outside;
  }

  TempGameFolder folder;
  RecordingPlatform platform;
};

}  // namespace tsumugi::test
