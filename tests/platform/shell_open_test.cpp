// The shell opener: the argument vector it builds and the child it starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit/kit.h"
#include "platform/files.h"
#include "platform/linux/shell_open.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

namespace fs = std::filesystem;

// Puts a recording script in place of the desktop's opener, so a test can see exactly what a child
// process was given. The opener's name is a setting outside the fixture, which is why each test
// sets it on entry and puts it back on exit.
class ShellOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stand-in opener that records its arguments, NUL-separated, in
    // <script>.args once it has them all.
    script_ = folder.File("record-args");
    // The arguments gather in a .part file that is renamed at the end, so RecordedArgs, which
    // waits for the final name, cannot read half a list. NUL is the separator because no argument
    // can contain one, while spaces and line breaks may occur.
    ASSERT_TRUE(kit::WriteFile(script_, std::string_view(
                                            "#!/bin/sh\n"
                                            "out=\"$0.args\"\n"
                                            ": > \"$out.part\"\n"
                                            "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
                                            "mv \"$out.part\" \"$out\"\n")));
    // Without the execute bit the script could not be started as a program.
    ASSERT_EQ(::chmod(script_.c_str(), 0755), 0);
    SetShellOpenerProgram(script_);
  }
  void TearDown() override { SetShellOpenerProgram("xdg-open"); }

  // The arguments the opener was started with (waits for it).
  std::vector<std::string> RecordedArgs() {
    const std::string out = script_ + ".args";
    // Waits at most 500 * 10 ms = 5 seconds. If the record never appears, the list comes back
    // empty and the caller's comparison fails instead of hanging.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> args;
    if (!fs::exists(out)) return args;
    const kit::Bytes bytes = kit::ReadFile(out);
    std::string current;
    // Each argument ends in a NUL, the last one too, so nothing is left to add after the loop, and
    // an empty argument still counts as one.
    for (uint8_t b : bytes) {
      if (b == 0) {
        args.push_back(current);
        current.clear();
      } else {
        current.push_back(static_cast<char>(b));
      }
    }
    // Removed so that a second opening in the same test waits for its own record and does not read
    // this one again.
    fs::remove(out);
    return args;
  }

  test::TempGameFolder folder;
  std::string script_;
};

TEST_F(ShellOpener, ArgumentsForAddressesAndFiles) {
  // The file gives manual\index.html something to match: the result takes the letter case found on
  // disk. The other relative names have no file behind them and keep their spelling.
  ASSERT_TRUE(kit::WriteFile(folder.File("Manual/Index.html"), std::string_view("x")));
  const std::string here = CurrentFolder();
  struct Case {
    std::string target;
    std::string expected;
  };
  const Case cases[] = {
      {"http://example.com/a b?q=1;x", "http://example.com/a b?q=1;x"},
      {"HTTPS://example.com/", "HTTPS://example.com/"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
      {"http://example.com/" + kit::ToCp932("日本"), "http://example.com/日本"},
      {"manual\\index.html", here + "/Manual/Index.html"},
      {"readme.txt", here + "/readme.txt"},
      {"-rf", here + "/-rf"},  // never an option
      {"--help", here + "/--help"},
      {"/abs/path file", "/abs/path file"},
      {"C:\\game\\disc", here + "/C:/game/disc"},  // a drive letter is no scheme
      {kit::ToCp932("説明書.txt"), here + "/説明書.txt"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> args = ShellOpenArguments(c.target, here);
    ASSERT_EQ(args.size(), 1u) << c.target;
    EXPECT_EQ(args[0], c.expected) << c.target;
  }
}

TEST_F(ShellOpener, TheTargetIsOneArgumentWhateverItHolds) {
  // No file of this name exists, yet the call succeeds: true means that the opener was started,
  // not that the target could be opened.
  const std::string target = "my file; rm -rf x 'quoted' \"double\" $HOME `id` & |.txt";
  ASSERT_TRUE(OpenWithDesktop(target, ShellVerb::Open));
  EXPECT_EQ(RecordedArgs(), std::vector<std::string>{CurrentFolder() + "/" + target});

  ASSERT_TRUE(OpenWithDesktop("-n", ShellVerb::Explore));
  EXPECT_EQ(RecordedArgs(), std::vector<std::string>{CurrentFolder() + "/-n"});

  ASSERT_TRUE(OpenWithDesktop("https://example.com/?a=1&b=2", ShellVerb::Open));
  EXPECT_EQ(RecordedArgs(), std::vector<std::string>{"https://example.com/?a=1&b=2"});
  // Nothing was run through a shell: no file named "x" appeared, $HOME was not expanded.
  EXPECT_FALSE(fs::exists(folder.File("x")));
}

TEST_F(ShellOpener, TheChildIsReapedWithoutBeingWaitedFor) {
  const pid_t pid = SpawnDetached({script_, "one", "two"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(RecordedArgs(), (std::vector<std::string>{"one", "two"}));
  // A zombie still answers kill(pid, 0); once reaped the pid is gone.
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    // Signal 0 delivers nothing and only checks that the process exists. ESRCH alone proves it is
    // gone; another error, such as a refused permission, would mean that the pid is still in use.
    gone = ::kill(pid, 0) != 0 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
}

TEST_F(ShellOpener, FailuresAreReported) {
  EXPECT_FALSE(OpenWithDesktop("", ShellVerb::Open));
  // The child cannot run a missing program, and that failure has to get back to the caller as
  // false.
  SetShellOpenerProgram(folder.File("no-such-opener"));
  EXPECT_FALSE(OpenWithDesktop("readme.txt", ShellVerb::Open));
  // An empty argument vector names no program to run.
  EXPECT_EQ(SpawnDetached({}), -1);
}

}  // namespace
}  // namespace tsumugi
