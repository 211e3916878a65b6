// Opening a folder of the game disc, found by its volume label.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/cpu_features.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "support/temp_game_folder.h"
#include "system/disc_folder.h"

namespace tsumugi::test {
namespace {

class DiscFolderTest : public HeadlessTest {};

TEST_F(DiscFolderTest, UsesTheFirstDriveWithTheExactLabel) {
  platform.volumes = {{"/", "", VolumeType::Fixed},
                      {"/media/a/", "brendalo", VolumeType::Optical},  // other case: no match
                      {"/media/b/", "BRENDALO", VolumeType::Removable},  // not fixed or optical
                      {"/media/c/", "BRENDALO", VolumeType::Optical},
                      {"/media/d/", "BRENDALO", VolumeType::Fixed}};
  EXPECT_TRUE(OpenDiscFolder("extra\\movies"));
  ASSERT_EQ(platform.shellRequests.size(), 1u);
  EXPECT_EQ(platform.shellRequests[0].target, "/media/c/extra/movies/");
  EXPECT_EQ(platform.shellRequests[0].verb, ShellVerb::Explore);
}

// Without the disc the confirmation box asks for it and keeps the folder
// for its retry; while the box is up, nothing opens again.
TEST_F(DiscFolderTest, NoMatchingDriveAsksForTheDisc) {
  platform.volumes = {{"/", "", VolumeType::Fixed}, {"/media/a/", "BRENDAL", VolumeType::Optical}};
  GameMode = ModeText;
  EXPECT_FALSE(OpenDiscFolder("extra"));
  EXPECT_TRUE(platform.shellRequests.empty());
  EXPECT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmDiscRetry);
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeText);
  EXPECT_STREQ(ConfirmBoxState.discFolder, "extra");

  EXPECT_FALSE(OpenDiscFolder("other"));
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeText);
  EXPECT_STREQ(ConfirmBoxState.discFolder, "extra");
  EXPECT_TRUE(platform.shellRequests.empty());
}

TEST(CpuFeaturesTest, RecordsTheVendorOfThisProcessor) {
  DetectCpuFeatures();
#if defined(__x86_64__)
  EXPECT_EQ(std::strlen(CpuFeatures.vendor), 12u);
  EXPECT_TRUE(HasMmx());  // every x86-64 processor has it
#endif
}

}  // namespace
}  // namespace tsumugi::test
