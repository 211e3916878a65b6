/*
 * Gives each test a private current folder and a platform. The previous folder is restored before
 * the temporary one is deleted, and the platform pointer is cleared before the platform member it
 * refers to is destroyed.
 */
#include "support/temp_game_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "shell/upcalls.h"

namespace tsumugi::test {

TempGameFolder::TempGameFolder() {
  previous_ = CurrentFolder();
  std::string pattern = std::filesystem::temp_directory_path().string() + "/tsumugi-test-XXXXXX";
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) std::abort();
  path_ = made;
  ChangeCurrentFolder(path_);
}

TempGameFolder::~TempGameFolder() {
  ChangeCurrentFolder(previous_);
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

HeadlessTest::HeadlessTest() {
  SetPlatform(&platform);
  InstallUpcalls();
}
HeadlessTest::~HeadlessTest() { SetPlatform(nullptr); }

}  // namespace tsumugi::test
