/*
 * Turns a CP932 target into one argument for the desktop opener and starts that program without
 * waiting for it. OpenWithDesktop takes the opener's name, adds the argument from
 * ShellOpenArguments and hands both to SpawnDetached, whose detached thread collects the exit
 * status. The opener's name is the state shared between calls, and a mutex guards it.
 */
#include "platform/linux/shell_open.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/files.h"
#include "platform/text.h"

extern char** environ;

namespace tsumugi {
namespace {

std::mutex openerMutex;
std::string& OpenerProgram() {
  static std::string program = "xdg-open";
  return program;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool IsSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Waits for this one pid, so the exit status of another child is never taken by mistake.
void Reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool IsAddressTarget(std::string_view target) {
  if (target.size() >= 7) {
    std::string head(target.substr(0, 7));
    // Folds only A to Z, whatever the locale, so "MAILTO:" matches too.
    for (char& c : head)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (head == "mailto:") return true;
  }
  const size_t colon = target.find("://");
  // A one-letter scheme would be a drive letter, not an address.
  if (colon == std::string_view::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i)
    if (!IsSchemeChar(target[i], i == 0)) return false;
  return true;
}

std::vector<std::string> ShellOpenArguments(std::string_view targetCp932,
                                            const std::string& currentFolder) {
  if (IsAddressTarget(targetCp932)) {
    return {IsAscii(targetCp932) ? std::string(targetCp932) : Cp932ToUtf8(targetCp932)};
  }
  std::string path = ResolveGamePath(targetCp932);
  if (path.empty() || path[0] != '/') {
    std::string folder = currentFolder.empty() ? std::string(".") : currentFolder;
    if (folder.back() != '/') folder.push_back('/');
    // With the folder "/games", "-a.txt" becomes "/games/-a.txt"; with an empty folder it becomes
    // "./-a.txt".
    path = folder + path;
  }
  return {path};
}

pid_t SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the strings of argv, which outlive the spawn call. The closing null
  // pointer marks the end of the list.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  posix_spawnattr_t attr;
  if (::posix_spawnattr_init(&attr) != 0) return -1;
  sigset_t noSignals;
  sigset_t allSignals;
  sigemptyset(&noSignals);
  sigfillset(&allSignals);
  ::posix_spawnattr_setsigmask(&attr, &noSignals);
  ::posix_spawnattr_setsigdefault(&attr, &allSignals);
  ::posix_spawnattr_setpgroup(&attr, 0);
  ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                        POSIX_SPAWN_SETPGROUP);
  // The child reads its standard input from /dev/null, so it does not compete for the game's
  // terminal input.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  pid_t pid = -1;
  const int result = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attr);
  if (result != 0) return -1;

  try {
    std::thread(Reap, pid).detach();
  } catch (const std::system_error&) {
    // No thread for the reaper: the child stays a zombie until the game ends,
    // which is harmless.
  }
  return pid;
}

void SetShellOpenerProgram(std::string program) {
  std::lock_guard<std::mutex> guard(openerMutex);
  OpenerProgram() = std::move(program);
}

std::string ShellOpenerProgram() {
  std::lock_guard<std::mutex> guard(openerMutex);
  // Returns a copy made under the lock, so the caller can use it while another thread replaces the
  // name.
  return OpenerProgram();
}

bool OpenWithDesktop(std::string_view targetCp932, ShellVerb /*verb*/) {
  // xdg-open chooses by what the target is: a folder opens in the file
  // manager, which is what "explore" asks for.
  if (targetCp932.empty()) return false;
  std::vector<std::string> argv{ShellOpenerProgram()};
  for (std::string& arg : ShellOpenArguments(targetCp932, CurrentFolder())) argv.push_back(std::move(arg));
  // True tells only that the opener started; its exit status is discarded by Reap.
  return SpawnDetached(argv) > 0;
}

}  // namespace tsumugi
