// The telop's text effects on the message text, stepped by time, and the
// click that finishes them.
#include <gtest/gtest.h>

#include <cstdint>

#include "screen/timed_visuals.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

// Steps the telop's text effects and checks the pair of records behind them: the telop record
// holds the effect and its speed or tail, the message text record holds the progress. The
// typewriters count from the time kept in the text's width, the plain fade-outs from
// TransitionStart, and the character fades move once per call whatever the clock says. When an
// effect ends, the telop is left shown and the script runs again. FinishTextEffects reaches such
// an end at once on a click.
class TelopText : public test::HeadlessTest {
 protected:
  LayerRecord& telop = LayerTable[LayerTelop];
  LayerRecord& text = LayerTable[LayerMessageText];

  TelopText() {
    TransitionStart = platform.clock;
    ScriptRunning = 0;
  }
  // The typewriter: `count` characters, `step` tens of ms each, from now.
  void Typewriter(int32_t effect, int32_t count, int32_t step, int32_t tail = 0) {
    // Both records carry the same effect value. In the text record height is the number of
    // characters, srcX the pace, width the start time and speed the number of characters shown so
    // far.
    telop = {};
    telop.state = effect;
    telop.speed = tail;
    text = {};
    text.state = effect;
    text.alpha = 255;
    text.height = count;
    text.srcX = step;
    text.width = static_cast<int32_t>(platform.clock);
  }
  bool Done() const {
    return telop.state == LayerStateShown && text.state == 0 && ScriptRunning == 1;
  }
};

TEST_F(TelopText, TheTypewriterShowsACharacterPerStepThenHidesTheText) {
  Typewriter(TelopTextTypewriter, 5, 3);  // 30 ms a character
  const uint32_t start = platform.clock;
  struct Step {
    uint32_t ms;
    int32_t shown;
  };
  // The count is elapsed ms over 30, cut to a whole number: 95 ms gives 3. All five characters are
  // out from 150 ms, but the effect lasts until the count would be 6, at 180 ms, so the last one
  // stays for a full step.
  for (const Step& step : {Step{0, 0}, Step{29, 0}, Step{30, 1}, Step{95, 3}, Step{179, 5}}) {
    platform.clock = start + step.ms;
    StepTelopTextEffects();
    EXPECT_EQ(text.speed, step.shown) << step.ms;
    EXPECT_FALSE(Done()) << step.ms;
  }
  platform.clock = start + 180;
  StepTelopTextEffects();
  EXPECT_TRUE(Done());
  EXPECT_EQ(text.alpha, 0);
}

TEST_F(TelopText, TheTypewriterWithATailWaitsPastTheLastCharacter) {
  // The end comes when the count passes characters plus tail, 4 + 3 = 7: 79 ms still gives 7 and
  // 80 ms gives 8. The number shown stays capped at 4 meanwhile.
  Typewriter(TelopTextTypewriterTail, 4, 1, 3);  // 10 ms a character, 3 more
  WaitLayer = LayerTelop;
  const uint32_t start = platform.clock;
  platform.clock = start + 40;
  StepTelopTextEffects();
  EXPECT_EQ(text.speed, 4);
  platform.clock = start + 79;
  StepTelopTextEffects();
  EXPECT_EQ(text.speed, 4);
  EXPECT_FALSE(Done());
  platform.clock = start + 80;
  StepTelopTextEffects();
  EXPECT_TRUE(Done());
  EXPECT_EQ(text.speed, 0);
  EXPECT_EQ(WaitLayer, 0);
  // Unlike the plain typewriter, which ends with alpha 0, this one leaves the alpha and sets the
  // number shown back to 0.
  EXPECT_EQ(text.alpha, 255);
}

TEST_F(TelopText, ATypewriterWithoutAPaceEndsAtOnce) {
  // A pace of 0 gives no time per character to count with, so the first step ends the effect even
  // though no time has passed.
  Typewriter(TelopTextTypewriter, 5, 0);
  StepTelopTextEffects();
  EXPECT_TRUE(Done());
}

TEST_F(TelopText, TheFadeOutEffectsLowerTheTextAlpha) {
  for (int32_t effect : {TelopTextFadeOut, TelopTextFadeOutAlt}) {
    Typewriter(effect, 5, 1, 2800);
    ScriptRunning = 0;
    // The last argument above is the fade speed here, so 100 ms gives level 28 and alpha 227, and
    // 915 ms gives 256, which ends the effect. The pace and the text's start time play no part.
    platform.clock = TransitionStart + 100;
    StepTelopTextEffects();
    EXPECT_EQ(text.alpha, 227) << effect;
    platform.clock = TransitionStart + 915;
    StepTelopTextEffects();
    EXPECT_EQ(text.alpha, 0) << effect;
    EXPECT_TRUE(Done()) << effect;
  }
}

// Character by character: the front character's alpha in the text width.
TEST_F(TelopText, CharacterFadesStepTheFrontCharacter) {
  Typewriter(TelopTextCharFadeOut, 2, 1, 100);
  // For the character fades width is an alpha, so the start time stored by the helper has to be
  // replaced.
  text.width = 255;
  // Each call takes 100 off: 255, 155, 55, and the next would be -45, so the following character
  // starts again at 255.
  const int32_t fadeOut[][2] = {{155, 0}, {55, 0}, {255, 1}, {155, 1}, {55, 1}};
  for (const auto& expected : fadeOut) {
    StepTelopTextEffects();
    EXPECT_EQ(text.width, expected[0]);
    EXPECT_EQ(text.speed, expected[1]);
  }
  StepTelopTextEffects();
  EXPECT_TRUE(Done());
  EXPECT_EQ(text.speed, 0);

  Typewriter(TelopTextCharFadeIn, 2, 1, 200);
  text.width = 0;
  ScriptRunning = 0;
  StepTelopTextEffects();
  EXPECT_EQ(text.width, 200);
  // 200 + 200 goes past 255, so the first character is complete and the next begins at 0.
  StepTelopTextEffects();
  EXPECT_EQ(text.width, 0);
  EXPECT_EQ(text.speed, 1);
  StepTelopTextEffects();
  StepTelopTextEffects();
  EXPECT_EQ(text.speed, 2);
  // A fade-in leaves its text on screen with both characters counted, where the fade-out switches
  // the text off and sets the count to 0.
  EXPECT_EQ(text.state, LayerStateShown);
  EXPECT_EQ(telop.state, LayerStateShown);
  EXPECT_EQ(ScriptRunning, 1);
}

// One running effect and the state a click must leave. The text starts with alpha 200 and 2 of 9
// characters shown, so an expected 200 or 2 means that the field was not touched.
struct FinishCase {
  int32_t telopState;
  int32_t textState;
  int32_t textAlpha;    // after
  int32_t textSpeed;    // after
  int32_t textStateAfter;
  int32_t telopStateAfter;
  int32_t waitAfter;
  bool running;
};

TEST_F(TelopText, AClickFinishesTheRunningEffect) {
  // Only the typewriter with a tail releases WaitLayer itself; in the other rows it still names
  // the telop, even where the script runs again. The character fade-in is the one row that jumps
  // to all 9 characters and keeps its text shown.
  const FinishCase cases[] = {
      {TelopTextTypewriter, TelopTextTypewriter, 0, 2, 0, 1, LayerTelop, true},
      // 0x40 is the reveal on the text itself, so the text shows its text.
      {TelopTextFadeOutAlt, LayerStateShown, 0, 2, 0, 1, LayerTelop, true},
      {TelopTextTypewriterTail, TelopTextTypewriterTail, 200, 0, 0, 1, 0, true},
      {TelopTextCharFadeOut, TelopTextCharFadeOut, 200, 0, 0, 1, LayerTelop, true},
      {TelopTextCharFadeIn, TelopTextCharFadeIn, 200, 9, 1, 1, LayerTelop, true},
      // The plain fade-out is left to run.
      {TelopTextFadeOut, TelopTextFadeOut, 200, 2, TelopTextFadeOut, TelopTextFadeOut,
       LayerTelop, false},
  };
  for (const FinishCase& c : cases) {
    telop = {};
    telop.state = c.telopState;
    text = {};
    text.state = c.textState;
    text.alpha = 200;
    text.speed = 2;
    text.height = 9;
    WaitLayer = LayerTelop;
    ScriptRunning = 0;
    EXPECT_TRUE(FinishTextEffects());
    EXPECT_EQ(text.alpha, c.textAlpha) << c.telopState;
    EXPECT_EQ(text.speed, c.textSpeed) << c.telopState;
    EXPECT_EQ(text.state, c.textStateAfter) << c.telopState;
    EXPECT_EQ(telop.state, c.telopStateAfter) << c.telopState;
    EXPECT_EQ(WaitLayer, c.waitAfter) << c.telopState;
    EXPECT_EQ(ScriptRunning == 1, c.running) << c.telopState;
  }
}

TEST_F(TelopText, AClickShowsARevealingTextWhole) {
  text = {};
  text.state = LayerStateTextReveal;
  text.height = 12;
  text.speed = 3;
  // A pace other than 1, so that the reset to 1 on completion can be seen.
  text.srcX = 5;
  WaitLayer = LayerMessageText;
  FinishTextEffects();
  EXPECT_EQ(text.speed, 12);
  EXPECT_EQ(text.srcX, 1);
  EXPECT_EQ(text.state, LayerStateShown);
  EXPECT_EQ(WaitLayer, 0);
  EXPECT_EQ(ScriptRunning, 1);

  // Nothing waits on it: still the text, never record 0.
  text.state = LayerStateTextReveal;
  text.speed = 3;
  WaitLayer = 0;
  FinishTextEffects();
  EXPECT_EQ(text.speed, 12);
  EXPECT_EQ(LayerTable[0].state, 0);
  EXPECT_EQ(LayerTable[0].speed, 0);
}

}  // namespace
}  // namespace tsumugi
