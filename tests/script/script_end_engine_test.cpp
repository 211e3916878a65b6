// A scenario archive that is cut short, or whose last script never jumps
// away, on the running engine: the interpreter stops at the last byte the
// archive has, says so once on stderr, and the window still answers: a close
// request asks, and its yes ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "kit/script_archive.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/script_position.h"
#include "state/variables.h"
#include "support/engine_harness.h"
#include "system/confirm_box.h"

namespace tsumugi::test {
namespace {

struct EndCase {
  const char* name;
  bool story;          // the broken script is story script 1, else system script 1
  std::string script;  // script 1, before the cut
  std::string cutAt;   // the file ends just before this text (empty: not cut)
  std::string reportAt;  // the report names the offset of this text
  const char* reason;
};

std::string Hex(size_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%zx", value);
  return text;
}

class ScriptEndEngineTest : public EngineHarness, public ::testing::WithParamInterface<EndCase> {
 protected:
  // Script 0 sets flag 9 and goes on in script 1, the broken one, which is the
  // last of its archive.
  void WriteBrokenGame(const EndCase& c) {
    const std::vector<std::string> broken = {"%SetFlag(9);%LoadScript(1);", c.script};
    kit::Bytes plain = kit::BuildPlainScriptArchive(broken);
    const std::string text(plain.begin(), plain.end());
    if (!c.cutAt.empty()) plain.resize(text.rfind(c.cutAt));
    reportOffset = text.rfind(c.reportAt);
    const char* file = c.story ? "data03.pkd" : "data02.pkd";
    game.files.push_back({file, kit::Scramble(plain)});
    if (c.story) {
      game.systemScripts = {"%LoadAdvScript(0);"};
      game.writeStoryScripts = false;
    } else {
      game.writeSystemScripts = false;
    }
  }
  std::string ExpectedLine(const EndCase& c) const {
    return std::string("tsumugi: script 1 ran off its end at offset ") + Hex(reportOffset) +
           " of " + (c.story ? "data03.pkd" : "data02.pkd") + " (" + c.reason + ")\n";
  }
  void Send(EventKind kind, int x = 0, int y = 0) {
    platform.PushEvent({kind, x, y});
    Turns(1);
  }
  size_t reportOffset = 0;
};

TEST_P(ScriptEndEngineTest, TheEndIsReportedOnceAndTheWindowStillQuits) {
  const EndCase& c = GetParam();
  WriteBrokenGame(c);
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(Start().running);
  Turns(10);
  const size_t pointer = ScriptPointer;
  const int32_t counter = CommandCounter;
  Turns(30);
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(GameFlags[9], 1) << "the commands before the end ran";
  EXPECT_EQ(GameFlags[2], 0) << "a command the archive cuts short is not run";
  EXPECT_EQ(err, ExpectedLine(c));
  EXPECT_EQ(ScriptPointer, pointer) << "the pointer no longer moves";
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
  EXPECT_EQ(CommandCounter, counter);

  // The window still answers: closing asks, and yes ends the loop.
  Send(EventKind::CloseRequest);
  ASSERT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);
  EXPECT_EQ(QuitFlag.load(), 0);
  Send(EventKind::MouseMove, kConfirmYesX + 60, kConfirmButtonY + 10);
  Turns(3);  // the hover is polled in the frame tick
  platform.PushEvent({EventKind::LButtonDown, kConfirmYesX + 60, kConfirmButtonY + 10});
  EXPECT_FALSE(Turns(1)) << "yes ended the loop";
  EXPECT_EQ(QuitFlag.load(), 1);
  EXPECT_EQ(Stop(), kExitOk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptEndEngineTest,
    ::testing::Values(
        EndCase{"CutInsideTheArguments", false, "%SetFlag(1);%SetFlag(2);%LoadScript(0);", "2);",
                "%SetFlag(2", "the archive ends inside a command"},
        EndCase{"CutInsideTheName", false, "%SetFlag(1);%SetFlag(2);%LoadScript(0);", "ag(2",
                "%SetFlag(2", "the archive ends inside a command"},
        EndCase{"CutInsideTheStoryArchive", true, "%SetFlag(1);%SetFlag(2);%LoadScript(0);",
                ";%LoadScript(0);", "%SetFlag(2", "the archive ends inside a command"},
        // The quote swallows the ';', so the command never ends.
        EndCase{"AStringThatNeverCloses", false, "%SetFlag(1);%SetFlag(\"2);  text", "",
                "%SetFlag(\"2", "the archive ends inside a command"},
        // Whole commands, but no jump away at the end: the pointer rests on the
        // last ';' when it finds nothing more.
        EndCase{"NoJumpAtTheEnd", false, "%SetFlag(1);  and then nothing", "", ";  and",
                "no command follows"},
        EndCase{"NoJumpAtTheEndOfTheStory", true, "%SetFlag(1);", "", ";", "no command follows"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi::test
