// The input script of automated runs: good lines become timed events, bad
// lines are named and add nothing, whatever bytes the file holds.
#include "platform/sdl/sdl_input_script.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tsumugi {
namespace {

using A = ScriptedInputAction;

std::vector<ScriptedInputEvent> Parse(const std::string& text,
                                      std::vector<std::string>* errors = nullptr) {
  std::istringstream in(text);
  std::vector<ScriptedInputEvent> events;
  std::vector<std::string> found = ParseInputScript(in, events);
  if (errors != nullptr) *errors = found;
  return events;
}

TEST(InputScriptTest, AClickMovesThenPressesAndReleases) {
  const auto events = Parse("100 click 10 20\n");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, A::Move);
  EXPECT_EQ(events[0].at, 100u);
  EXPECT_EQ(events[0].x, 10);
  EXPECT_EQ(events[0].y, 20);
  EXPECT_EQ(events[1].action, A::ButtonDown);
  EXPECT_EQ(events[1].at, 140u);
  EXPECT_EQ(events[1].value, SDL_BUTTON_LEFT);
  EXPECT_EQ(events[2].action, A::ButtonUp);
  EXPECT_EQ(events[2].at, 160u);
}

TEST(InputScriptTest, EventsAreSortedByTimeAndCommentsAndBlankLinesAreSkipped) {
  std::vector<std::string> errors;
  const auto events =
      Parse("# a run\n\n   \n500 close\n200 wheel -2 # back\r\n300 keydown Left Ctrl\r\n", &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, A::Wheel);
  EXPECT_EQ(events[0].value, -2);
  EXPECT_EQ(events[1].action, A::KeyDown);
  EXPECT_EQ(events[1].value, static_cast<int>(SDLK_LCTRL));
  EXPECT_EQ(events[2].action, A::Close);
}

// Lines of a CR-LF file keep their CR: key names still match.
TEST(InputScriptTest, AKeyOfACrLfFileIsUnderstood) {
  std::vector<std::string> errors;
  const auto events = Parse("10 key Return\r\n", &errors);
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].value, static_cast<int>(SDLK_RETURN));
  EXPECT_EQ(events[1].action, A::KeyUp);
}

TEST(InputScriptTest, BadLinesAreNamedAndAddNothing) {
  const std::string kBad[] = {
      "click 1 2",                     // no time
      "-5 click 1 2",                  // a negative time
      "99999999999999999999 click 1 2",  // a time past any counter
      "12x click 1 2",
      "10",                            // no action
      "10 jump",
      "10 click 1",                    // a missing coordinate
      "10 click 1 2 3",                // one too many
      "10 move a b",
      "10 click 99999999999 2",        // past an int
      "10 key",                        // no key name
      "10 key NoSuchKey",
      "10 wheel",
      "10 wheel 1 2",
      "10 close now",
      std::string("10 key \xff\xfe\x01", 11),  // and a zero byte
  };
  for (const std::string& line : kBad) {
    std::vector<std::string> errors;
    const auto events = Parse(std::string("1 move 5 5\n") + line + "\n2 move 6 6\n", &errors);
    ASSERT_EQ(errors.size(), 1u) << line;
    EXPECT_EQ(errors[0].rfind("line 2 is not understood: ", 0), 0u) << errors[0];
    EXPECT_EQ(events.size(), 2u) << line;  // the good lines around it still count
  }
}

TEST(InputScriptTest, ArbitraryBytesNeverCrash) {
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 131 + 7) % 256);
  std::vector<std::string> errors;
  const auto events = Parse(noise, &errors);
  EXPECT_FALSE(errors.empty());
  for (const ScriptedInputEvent& e : events) EXPECT_LE(e.at, 1000000000u);
}

}  // namespace
}  // namespace tsumugi
