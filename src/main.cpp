// The process entry: installs the SDL backend and runs the program.
#include <memory>

#include "platform/platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/startup.h"

int main() {
  std::unique_ptr<tsumugi::Platform> platform = tsumugi::CreateSdlPlatform();
  if (!platform) return 0;
  tsumugi::SetPlatform(platform.get());
  const int code = tsumugi::WinMain();
  tsumugi::SetPlatform(nullptr);
  return code;
}
