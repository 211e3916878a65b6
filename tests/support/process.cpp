/*
 * Runs a program in a forked child and collects its stderr through a pipe. The parent's end is
 * non-blocking, so Wait can alternate between draining the pipe and polling for the exit. A
 * status_ below zero means the child has not been reaped yet, which is what permits signalling it.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace tsumugi::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& folder,
                           const std::vector<std::pair<std::string, std::string>>& env) {
  int fds[2];
  if (::pipe(fds) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    ::close(fds[1]);
    // The child leaves through _exit, which skips the atexit handlers and stream buffers copied
    // from the parent.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  stderrFd_ = fds[0];
  ::fcntl(stderrFd_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && status_ < 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (stderrFd_ >= 0) ::close(stderrFd_);
}

void ChildProcess::DrainStderr(bool block) {
  if (stderrFd_ < 0) return;
  char buffer[4096];
  for (;;) {
    // When blocking, each read waits up to a second for data or the end of the pipe; otherwise an
    // empty pipe ends the loop at once.
    if (block) {
      pollfd pfd{stderrFd_, POLLIN, 0};
      if (::poll(&pfd, 1, 1000) <= 0) return;
    }
    const ssize_t n = ::read(stderrFd_, buffer, sizeof buffer);
    if (n <= 0) return;
    stderr_.append(buffer, static_cast<size_t>(n));
  }
}

bool ChildProcess::Wait(int timeoutMs) {
  if (pid_ <= 0) return false;
  if (status_ >= 0) return true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs * kSlowBuildFactor);
  for (;;) {
    // Draining on every pass keeps the pipe from filling up, which would block the child in a
    // write and keep it from exiting.
    DrainStderr(false);
    int raw = 0;
    const pid_t r = ::waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
      // A child killed by SIGKILL (9) gives 137, while a normal exit with 3 gives 3.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      DrainStderr(true);
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0 && status_ < 0) ::kill(pid_, signal);
}

const std::string& ChildProcess::stderrText() {
  DrainStderr(false);
  return stderr_;
}

std::vector<std::pair<std::string, std::string>> DummyDriverEnv() {
  return {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
}

}  // namespace tsumugi::test
