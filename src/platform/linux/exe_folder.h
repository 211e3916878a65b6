// The folder of the running executable, read from /proc/self/exe.
#pragma once

#include <string>

namespace tsumugi {

// The folder without a trailing '/' ("/" for a program in the root folder);
// "." when the link cannot be read.
std::string ExecutableFolderPath();

// The folder part of an absolute file path, by the same rule.
std::string FolderOfPath(const std::string& path);

}  // namespace tsumugi
