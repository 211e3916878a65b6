// The choice commands on the screen of the message tests (glyphs are solid
// squares, one cell per character), with the choice text sheet made and the
// menu tables empty.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands_message_fixture.h"
#include "state/choices.h"
#include "state/menus.h"

namespace tsumugi::test {

class ChoiceCommandTest : public MessageCommandTest {
 protected:
  explicit ChoiceCommandTest(bool wide = true) : MessageCommandTest(wide) {
    TransitionMask.assign(static_cast<size_t>(ScreenWidth) * ScreenHeight * 4 + 10000, 0);
    std::memset(MenuObject, 0, sizeof MenuObject);
    ChoiceTimer = {};
    ChoiceKeyIndex = 3;
    EnterKeyReleased = 1;
    AutoWaitStart = 1234;
    ClickWaitCount = 2;
    SavedGameMode = 0;
  }

  // Integers, then the options in UTF-8 from s0 on.
  static ScriptCommandArgs Options(std::initializer_list<int32_t> ints,
                                   std::initializer_list<std::string> options) {
    ScriptCommandArgs args{};
    size_t k = 0;
    for (int32_t v : ints) args.i[k++] = v;
    size_t s = 0;
    for (const std::string& option : options) {
      const std::string cp932 = kit::ToCp932(option);
      std::memcpy(args.s[s++], cp932.data(), std::min(cp932.size(), kCommandStringSize - 1));
    }
    return args;
  }

  const LayerRecord& Selection() const { return LayerTable[LayerSelection]; }
};

}  // namespace tsumugi::test
