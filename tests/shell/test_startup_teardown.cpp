// The ends of the engine's life: what start-up clears whatever came before
// it, and what the teardown frees.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "kit/kit.h"
#include "screen/chara_mode.h"
#include "screen/name_plate.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// Marks engine state held in globals, lets the harness run Start() or Stop(), and reads the same
// globals again. One test sets its marks before Start() and expects zeros afterwards. The other
// has a script load name plates, allocates the character-mode buffers itself and checks after
// Stop() that their memory is gone.
class StartupTeardownTest : public EngineHarness {
 protected:
  StartupTeardownTest() { game.title = kit::UniqueTitle("startup-teardown"); }
};

TEST_F(StartupTeardownTest, StartUpClearsTheFlagsLeftFromBefore) {
  // The lambdas capture nothing and work on globals, so plain function pointers can hold them;
  // int64_t gives the differently typed items one type to compare.
  struct Row {
    const char* item;
    void (*set)();
    int64_t (*read)();
  };
  const Row rows[] = {
      {"NoSkipSection", [] { NoSkipSection = 1; }, [] { return int64_t{NoSkipSection}; }},
      {"name-template flag", [] { NameTemplateLoaded = 1; },
       [] { return int64_t{NameTemplateLoaded}; }},
      {"WindowButtonLock", [] { WindowButtonLock = 1; }, [] { return int64_t{WindowButtonLock}; }},
      {"JPEG-background record",
       [] { JpegBackgroundState[0] = 2, JpegBackgroundState[kJpegBackgroundStateBytes - 1] = 7; },
       [] {
         // The marks at the two ends add up to 9. A clear that misses the last byte would still
         // leave 7.
         return int64_t{JpegBackgroundState[0]} + JpegBackgroundState[kJpegBackgroundStateBytes - 1];
       }},
      {"window option state", [] { LayerTable[LayerWindowOption].state = 1; },
       [] { return int64_t{LayerTable[LayerWindowOption].state}; }},
  };
  for (const Row& row : rows) {
    row.set();
    // Proves that the mark took hold; otherwise a zero after Start() would show nothing.
    ASSERT_NE(row.read(), 0) << row.item;
  }
  ASSERT_TRUE(Start().running);
  for (const Row& row : rows) EXPECT_EQ(row.read(), 0) << row.item;
}

TEST_F(StartupTeardownTest, TheTeardownFreesTheNamePlatesAndTheCharacterModeBuffers) {
  game.namePlateArchive = "Names.pkd";
  game.namePlates = {kit::Picture(64, 16, {200, 200, 200}), kit::Picture(64, 16, {10, 20, 30})};
  // The script switches the plates on and ends the program.
  game.systemScripts = {"%SetNameSystem(1,\"Names.pkd\",64,16,20,440);%Game_END(1);"};
  ASSERT_TRUE(Start().running);
  // The script only sets up name plates. Without this call the checks on these buffers could pass
  // with nothing freed.
  AllocateCharaModeBuffers();
  EXPECT_FALSE(Turns(5));
  ASSERT_EQ(NamePlateEnabled, 1);
  // The plates are still loaded after the loop has ended, 64 * 16 * 3 = 3072 bytes for the base,
  // so freeing them is left to Stop().
  ASSERT_EQ(NamePlateBase.size(), 64u * 16u * 3u);
  ASSERT_TRUE(platform.boxes.empty());

  EXPECT_EQ(Stop(), kExitOk);
  // Capacity is checked rather than size, because a buffer that was merely emptied could still
  // hold its memory.
  for (const PictureBuffer* plate :
       {&NamePlateBase, &NamePlateBaseMask, &NamePlateName, &NamePlateNameMask})
    EXPECT_EQ(plate->capacity(), 0u);
  EXPECT_EQ(NamePlateEnabled, 0);
  for (const CharaModeSlotBuffers& slot : CharaModeBuffers)
    for (const PictureBuffer* buffer : {&slot.picture, &slot.mask, &slot.strip, &slot.stripMask})
      EXPECT_EQ(buffer->capacity(), 0u);
  EXPECT_FALSE(IsCharaMode());
}

}  // namespace
}  // namespace tsumugi::test
