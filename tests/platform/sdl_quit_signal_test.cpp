// SIGTERM and SIGINT on the SDL backend: the event pump hands out one quit
// message for each, and the main thread's sleep between frames ends when one
// arrives instead of sleeping out its time.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "sdl_fixture.h"

namespace tsumugi::test {
namespace {

class QuitSignals : public SdlBackendTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuitSignals, BecomeOneQuitMessage) {
  MakeWindow();
  ASSERT_EQ(::kill(::getpid(), GetParam()), 0);
  PlatformEvent event;
  ASSERT_TRUE(platform->PollEvent(event));
  EXPECT_EQ(event.kind, EventKind::Quit);
  EXPECT_FALSE(platform->PollEvent(event));
}

TEST_P(QuitSignals, CutTheMainThreadsSleepShort) {
  MakeWindow();
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::kill(::getpid(), GetParam());
  });
  const auto start = std::chrono::steady_clock::now();
  platform->SleepMs(60000);
  const auto slept = std::chrono::steady_clock::now() - start;
  sender.join();
  EXPECT_LT(slept, std::chrono::seconds(30));
  PlatformEvent event;
  ASSERT_TRUE(platform->PollEvent(event));
  EXPECT_EQ(event.kind, EventKind::Quit);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignals, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                           return std::string(info.param == SIGTERM ? "Term" : "Int");
                         });

}  // namespace
}  // namespace tsumugi::test
