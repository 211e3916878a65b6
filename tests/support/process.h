// Runs the real program as a child process (for the end-to-end tests): in a
// given folder, with extra environment variables, stderr captured.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace tsumugi::test {

// How many times slower the program runs in a sanitizer build: the
// real-time limits of the end-to-end tests are stretched by it.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlowBuildFactor = 4;
#else
inline constexpr int kSlowBuildFactor = 1;
#endif

// A play-through whose clicks come at fixed times of the real clock only
// means something when the program keeps up with that clock: in a sanitizer
// build (several times slower, beside the other tests) its screens come
// late and the clicks land elsewhere. The same flows run on the headless
// engine in every build.
#define TSUMUGI_SKIP_TIMED_PLAY_IN_SLOW_BUILDS()                                  \
  do {                                                                           \
    if (::tsumugi::test::kSlowBuildFactor > 1)                                   \
      GTEST_SKIP() << "timed clicks of a whole play: run in the plain builds";   \
  } while (0)

class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& folder,
               const std::vector<std::pair<std::string, std::string>>& env);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits up to timeoutMs (times kSlowBuildFactor); true when the process
  // ended (exitStatus is then set).
  bool Wait(int timeoutMs);
  void Signal(int signal);
  // The exit status (0-255), or 128 + signal when it was killed by one.
  int exitStatus() const { return status_; }
  // Everything it wrote on stderr so far (read after Wait).
  const std::string& stderrText();

 private:
  void DrainStderr(bool block);
  pid_t pid_ = -1;
  int stderrFd_ = -1;
  int status_ = -1;
  std::string stderr_;
};

// The environment of a headless run: SDL's dummy video and audio drivers.
std::vector<std::pair<std::string, std::string>> DummyDriverEnv();

}  // namespace tsumugi::test
