// A fresh temporary folder made the current folder for one test, and a
// headless platform installed for it. Removed again at the end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"

namespace tsumugi::test {

class TempGameFolder {
 public:
  TempGameFolder();
  ~TempGameFolder();
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;
  const std::string& path() const { return path_; }
  // Path of a file inside the folder ("data/Flag.pkd").
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};

// Base fixture: a temporary current folder and a headless platform.
class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessTest();
  ~HeadlessTest() override;
  TempGameFolder folder;
  HeadlessPlatform platform;
};

}  // namespace tsumugi::test
