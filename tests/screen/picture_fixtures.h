// Small screens and kit-made picture archives for the reader tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "kit/archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

// A 16 x 2 screen: 32 pixels, 96 bytes a picture.
class SmallScreenTest : public HeadlessTest {
 public:
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 2;
  static constexpr size_t kPictureBytes = kWidth * kHeight * 3;

  SmallScreenTest() {
    ScreenWidth = kWidth;
    ScreenHeight = kHeight;
    QuitFlag = 0;
    PictureReadBuffer.assign(kWidth * kHeight * 4 + 10000, 0);
  }

  // A picture of the screen size that differs from every other number.
  static kit::Picture Numbered(int n, int w = kWidth, int h = kHeight) {
    kit::Picture picture = kit::Gradient(
        w, h, {uint8_t(n * 7), uint8_t(40 + n), uint8_t(200 - n)},
        {uint8_t(255 - n), uint8_t(n * 3), uint8_t(90)}, kit::GradientDirection::LeftToRight, 4);
    kit::FillRect(picture, n % w, 0, 1, 1, {uint8_t(n), uint8_t(n >> 8), 0xab}, uint8_t(n * 11));
    return picture;
  }

 protected:
  void Write(const std::string& name, const kit::Bytes& bytes) {
    ASSERT_TRUE(kit::WriteFile(folder.File(name), bytes));
  }
};

}  // namespace tsumugi::test
