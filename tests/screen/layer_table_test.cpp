/*
 * Checks the fade arithmetic and the clearing of the layer tables. FadeLevelAt turns an elapsed
 * time and a speed into a level, in these cases elapsed * speed / 10000 cut to a whole number, and
 * a fade is over once the level reaches 256. FadeLevel takes its elapsed time from platform.clock
 * and the shared TransitionStart, so its tests run on the headless fixture and set the start
 * first. The reset tests fill both global tables, call ResetLayerTables and inspect what is left.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "screen/layer_table.h"
#include "state/layers.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

struct StandardFade {
  int32_t speed;
  uint32_t endMs;  // first elapsed time whose level reaches 256
};

constexpr StandardFade kStandardFades[] = {
    {StandardFadeSpeeds[0], 1608},
    {StandardFadeSpeeds[1], 915},
    {StandardFadeSpeeds[2], 569},
    {StandardFadeSpeeds[3], 413},
};

TEST(FadeLevel, TheStandardFadesEndAtTheirFirstStepAt256) {
  for (const StandardFade& fade : kStandardFades) {
    // Both sides of the end are checked: at speed 2800, 914 ms gives 255.92 and so 255, while 915
    // ms gives 256.2.
    EXPECT_LT(FadeLevelAt(fade.endMs - 1, fade.speed), 256) << fade.speed;
    EXPECT_GE(FadeLevelAt(fade.endMs, fade.speed), 256) << fade.speed;
  }
}

// The single-precision product decides the levels of the steps as well.
TEST(FadeLevel, LevelsFollowTheSinglePrecisionProduct) {
  struct Case {
    uint32_t elapsed;
    int32_t speed;
    int level;
  };
  // The fraction is cut, not rounded: 1607 ms at 1593 is 255.995 and stays 255. Levels are not
  // capped at 256 either, as 1000 ms at 10000 shows.
  const Case cases[] = {
      {0, 1593, 0},      {1, 1593, 0},       {7, 1593, 1},     {100, 1593, 15},
      {1607, 1593, 255}, {1000, 2800, 280},  {914, 2800, 255}, {33, 6200, 20},
      {412, 6200, 255},  {1000000, 0, 0},    {568, 4500, 255}, {1000, 10000, 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FadeLevelAt(c.elapsed, c.speed), c.level) << c.elapsed << " ms, speed " << c.speed;
  }
}

class FadeLevelOnTheClock : public test::HeadlessTest {};

TEST_F(FadeLevelOnTheClock, ElapsedTimeWrapsAround32Bits) {
  TransitionStart = 0xFFFFFF00u;
  platform.clock = 0x00000100u;  // 512 ms later, across the wrap
  EXPECT_EQ(FadeLevel(2800), FadeLevelAt(512, 2800));
  EXPECT_EQ(FadeLevel(2800), 143);
}

TEST_F(FadeLevelOnTheClock, AStartOfZeroEndsTheFadeAtTheNextStep) {
  TransitionStart = 0;
  for (int32_t speed : StandardFadeSpeeds) EXPECT_GE(FadeLevel(speed), 256) << speed;
}

TEST_F(FadeLevelOnTheClock, ASpeedOfZeroNeverEnds) {
  TransitionStart = platform.clock;
  platform.AdvanceMs(3600000);
  EXPECT_EQ(FadeLevel(0), 0);
}

// Every record of both tables carries a distinct value.
void FillTables() {
  // The fields after x are nonzero too, so a reset that misses one of them fails IsZero.
  int32_t value = 1;
  for (LayerRecord& record : LayerTable) record = {value++, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (LayerRecord& record : AuxLayerTable) record = {value++, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

bool IsZero(const LayerRecord& record) {
  return record.x == 0 && record.y == 0 && record.srcX == 0 && record.srcY == 0 &&
         record.width == 0 && record.height == 0 && record.alpha == 0 && record.imageId == 0 &&
         record.state == 0 && record.speed == 0;
}

TEST(ResetLayerTables, KeepsTheQuickSaveRecordWithStateZero) {
  FillTables();
  // A nonzero imageId marks the record as holding a quick save; the high bit in state must not
  // survive the reset.
  LayerTable[25] = {11, 12, 13, 14, 15, 16, 17, 1, 0x40000000, 19};
  ResetLayerTables();
  for (int k = 0; k < kLayerTableSize; ++k) {
    if (k != 25) {
      EXPECT_TRUE(IsZero(LayerTable[k])) << k;
    }
  }
  for (int k = 0; k < kAuxLayerTableSize; ++k) EXPECT_TRUE(IsZero(AuxLayerTable[k])) << k;
  const LayerRecord& kept = LayerTable[25];
  EXPECT_EQ(kept.imageId, 1);
  EXPECT_EQ(kept.state, 0);
  EXPECT_EQ(kept.x, 11);
  EXPECT_EQ(kept.alpha, 17);
  EXPECT_EQ(kept.speed, 19);
}

TEST(ResetLayerTables, WithoutAQuickSaveEveryRecordIsZero) {
  FillTables();
  LayerTable[25].imageId = 0;
  ResetLayerTables();
  for (const LayerRecord& record : LayerTable) EXPECT_TRUE(IsZero(record));
  for (const LayerRecord& record : AuxLayerTable) EXPECT_TRUE(IsZero(record));
}

}  // namespace
}  // namespace tsumugi
