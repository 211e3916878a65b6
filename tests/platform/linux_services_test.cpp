// The clock and the executable's folder.
#include <gtest/gtest.h>
#include <time.h>

#include <filesystem>

#include "platform/linux/clock.h"
#include "platform/linux/exe_folder.h"

namespace tsumugi {
namespace {

TEST(Clock, MillisecondsOfTheMonotonicClockTruncatedTo32Bits) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const uint32_t expected =
      static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + now.tv_nsec / 1000000);
  const uint32_t got = MonotonicMs();
  // Wrap-around difference: the two reads lie within a second of each other.
  EXPECT_LT(static_cast<uint32_t>(got - expected), 1000u);
}

TEST(ExecutableFolder, FolderOfAPath) {
  EXPECT_EQ(FolderOfPath("/usr/games/tsumugi"), "/usr/games");
  EXPECT_EQ(FolderOfPath("/tsumugi"), "/");
  EXPECT_EQ(FolderOfPath("tsumugi"), ".");
  const std::string folder = ExecutableFolderPath();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "/tests_platform"));
}

}  // namespace
}  // namespace tsumugi
