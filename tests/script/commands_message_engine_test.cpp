// Messages on the running engine: a story script shows a message revealed at
// the text speed, a click shows it whole, the next click archives it and the
// script goes on to the next message.
#include <gtest/gtest.h>

#include <functional>

#include "kit/kit.h"
#include "shell/pointer_input.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// Plays a two-message story on the running engine and follows it through the message layer, the
// click wait and the history. The system script jumps to story script 1, whose messages have ten
// and three characters with a MoveAll after each. One test steps tick by tick and compares the
// characters shown with the elapsed time. The other clicks twice, first to complete the text and
// then to move on. Both need the engine started and the reveal under way before they measure.
class MessageEngineTest : public EngineHarness {
 protected:
  MessageEngineTest() {
    game.title = kit::UniqueTitle("message-engine");
    game.systemScripts = {"%LoadAdvScript(1);"};
    game.storyScripts = {
        "%Game_END(0);",
        "%SetMode(0);%SetFontPosition(55,100);%SetNameWindow(2,0);"
        "%SetMessage(255,255,255,0,0,\"あいうえおかきくけこ\");%MoveAll(1);"
        "%EraseNameWindow(0);%SetMessage(255,255,255,0,0,\"さしす\");%MoveAll(1);%Game_END(0);"};
  }

  // Checks the condition before each tick, so one that already holds costs no time. When the limit
  // is reached or the engine stops, it is checked once more, as the last tick may have met it.
  bool RunUntil(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!Turns(1)) return done();
    }
    return done();
  }

  const LayerRecord& Text() const { return LayerTable[LayerMessageText]; }
};

TEST_F(MessageEngineTest, TheMessageIsRevealedAtTheTextSpeed) {
  ASSERT_TRUE(Start().running);
  UserSettings.FontRank = 2;  // 60 ms a character
  UserSettings.FontFlag = 1;
  ASSERT_TRUE(RunUntil([&] { return Text().state == LayerStateTextReveal; }));
  EXPECT_EQ(Text().height, 10);
  EXPECT_EQ(Text().srcX, 6);
  EXPECT_EQ(MessageHistory.records[0].speaker, 2);
  // During the reveal the layer's width holds the starting clock value, and speed holds the number
  // of characters shown.
  const uint32_t start = static_cast<uint32_t>(Text().width);
  int lastShown = 0;
  while (Text().state == LayerStateTextReveal) {
    // The reveal steps at the head of the tick, before the tick's sleep.
    const uint32_t before = platform.clock - start;
    ASSERT_TRUE(Turns(1));
    const uint32_t elapsed = platform.clock - start;
    // The tick that ends the reveal is left to the checks after the loop.
    if (Text().state != LayerStateTextReveal) break;
    EXPECT_GE(Text().speed, static_cast<int32_t>(before / 60)) << elapsed;
    EXPECT_LE(Text().speed, static_cast<int32_t>(elapsed / 60)) << elapsed;
    EXPECT_GE(Text().speed, lastShown);
    lastShown = Text().speed;
    ASSERT_LT(elapsed, 2000u);
  }
  // Ten characters at 60 ms each cannot be complete before 600 ms.
  EXPECT_GE(platform.clock - start, 600u);
  EXPECT_EQ(Text().state, LayerStateShown);
  EXPECT_EQ(Text().speed, 10);
  ASSERT_TRUE(RunUntil([&] { return ClickWaitCount == 1; }));
  Render();
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(MessageEngineTest, AClickShowsTheTextWholeAndTheNextOneGoesOn) {
  ASSERT_TRUE(Start().running);
  UserSettings.FontRank = 3;  // 120 ms a character
  UserSettings.FontFlag = 1;
  ASSERT_TRUE(RunUntil([&] { return Text().state == LayerStateTextReveal; }));
  ASSERT_TRUE(Turns(3));
  // The full text would take 1200 ms. It has to be incomplete here, or the click would have
  // nothing to finish.
  ASSERT_LT(Text().speed, 10);
  EXPECT_TRUE(HandleLeftClick(400, 300));
  EXPECT_EQ(Text().speed, 10);
  ASSERT_TRUE(RunUntil([&] { return ClickWaitCount == 1; }, 5));
  // The first click only completed the text: the message is not yet archived and the script has
  // not moved on.
  EXPECT_EQ(MessageIndex, 0);
  EXPECT_EQ(CurrentScriptNumber, 1);

  EXPECT_TRUE(HandleLeftClick(400, 300));
  EXPECT_EQ(ClickWaitCount, 0);
  // The second click answers the wait. Message 0 of script 1 is marked as read, and its text and
  // speaker move from record 0 to record 1, which leaves record 0 empty for the next message.
  EXPECT_EQ(MessageIndex, 1);
  EXPECT_EQ(ReadTextAt(1, 0), 1);
  EXPECT_EQ(std::string(MessageHistory.records[1].text), kit::ToCp932("あいうえおかきくけこ"));
  EXPECT_EQ(MessageHistory.records[1].speaker, 2);
  EXPECT_EQ(MessageHistory.records[0].text[0], '\0');
  // Three characters identify the second message. EraseNameWindow ran before it, so its record has
  // speaker 0 and the name layer is off.
  ASSERT_TRUE(RunUntil([&] { return Text().height == 3; }, 5));
  EXPECT_EQ(std::string(MessageHistory.records[0].text), kit::ToCp932("さしす"));
  EXPECT_EQ(MessageHistory.records[0].speaker, 0);
  EXPECT_EQ(LayerTable[LayerNameWindow].state, 0);
}

}  // namespace
}  // namespace tsumugi::test
