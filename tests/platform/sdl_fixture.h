// The SDL backend under SDL's dummy drivers, as the end-to-end runs use it.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_platform.h"

namespace tsumugi::test {

class SdlBackendTest : public ::testing::Test {
 protected:
  SdlBackendTest() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform = std::make_unique<SdlPlatform>();
  }

  // A window of the game's size with nothing left in the event queue.
  void MakeWindow(int width = 800, int height = 600) {
    ASSERT_TRUE(platform->videoReady());
    ASSERT_TRUE(platform->CreateMainWindow("test", width, height));
    DrainEvents();
  }
  void DrainEvents() {
    PlatformEvent event;
    while (platform->PollEvent(event)) {
    }
  }

  std::unique_ptr<SdlPlatform> platform;
};

}  // namespace tsumugi::test
