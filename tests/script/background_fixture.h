// A 16 x 2 screen with kit-made background, rule and sprite archives, the
// screen buffers filled with sentinels, and a script that is running.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/loop_flags.h"
#include "kit/archive.h"
#include "kit/kit.h"
#include "kit/picture.h"
#include "screen/layer_table.h"
#include "screen/picture_archives.h"
#include "script/script_command.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "support/temp_game_folder.h"

namespace tsumugi::test {

// Puts the engine's global screen and script state in a known start position for tests that call
// one script command directly. A test first needs the archives on disk from WriteArchives, then
// passes arguments built with Args to a command. The command decodes picture n into a global
// buffer, and Holds compares it with the same picture generated afresh. Untouched and Cleared tell
// a buffer the command left alone from one it zeroed, which works because the constructor fills
// the buffers with a sentinel that is not zero.
class BackgroundCommandTest : public HeadlessTest {
 public:
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 2;
  // 16 * 2 * 3 = 96 bytes. Untouched and Cleared look no further, so bytes beyond the picture may
  // hold anything.
  static constexpr size_t kPictureBytes = kWidth * kHeight * 3;
  static constexpr int kBackgrounds = 12;
  static constexpr int kRules = 4;
  static constexpr uint8_t kSentinel = 0x5c;

  BackgroundCommandTest() {
    ScreenWidth = kWidth;
    ScreenHeight = kHeight;
    QuitFlag = 0;
    PictureReadBuffer.assign(kWidth * kHeight * 4 + 10000, 0);
    for (PictureBuffer* buffer :
         {&BackgroundPicture, &TransitionPicture, &RulePicture, &LayerPictureA, &LayerPictureAMask})
      buffer->assign(PictureBufferBytes(), kSentinel);
    TransitionMask.assign(kWidth * kHeight * 4 + 10000, kSentinel);
    AllocateSlideShowBuffer();
    ClearLayerTable();
    std::memset(AuxLayerTable, 0, sizeof AuxLayerTable);
    WaitLayer = 0;
    TransitionStart = 0;
    // A command that makes the script wait turns this to 0 and sets WaitLayer, so both start at
    // the opposite value.
    ScriptRunning = 1;
    SkipMode = 0;
    UserSettings.EffectFlag = 0;
    SlideShowRunning = 0;
    BlockRevealKind = 0;
  }
  ~BackgroundCommandTest() override { JoinSlideShowDecoder(); }

  // Background n, rule n and sprite n are pictures unlike any other.
  static kit::Picture Numbered(int n) {
    kit::Picture picture = kit::Gradient(
        kWidth, kHeight, {uint8_t(n * 7), uint8_t(40 + n), uint8_t(200 - n)},
        {uint8_t(255 - n), uint8_t(n * 3), uint8_t(90)}, kit::GradientDirection::LeftToRight, 4);
    // One marked pixel in the top row, at column n % 16: picture 103 has it at column 7.
    kit::FillRect(picture, n % kWidth, 0, 1, 1, {uint8_t(n), uint8_t(n * 5), 0xab});
    return picture;
  }
  // The offsets 100 and 200 keep rules and sprites apart from backgrounds 0 to 11, so a picture
  // read from the wrong archive does not compare equal.
  static kit::Picture Rule(int n) { return Numbered(100 + n); }
  static kit::Picture Sprite(int n) {
    kit::Picture picture = Numbered(200 + n);
    kit::FillAlpha(picture, uint8_t(30 + n));
    return picture;
  }

  void WriteArchives() {
    std::vector<kit::Bytes> backgrounds, rules, sprites;
    for (int n = 0; n < kBackgrounds; ++n) backgrounds.push_back(kit::EncodeRle24(Numbered(n)));
    for (int n = 0; n < kRules; ++n) rules.push_back(kit::EncodeRle24(Rule(n)));
    for (int n = 0; n < 3; ++n) sprites.push_back(kit::EncodeRle32(Sprite(n)));
    Write(BackgroundArchive, kit::BuildArchive(backgrounds, kit::OffsetBase::AfterIndex));
    Write(RuleArchive, kit::BuildArchive(rules, kit::OffsetBase::AfterIndex));
    // Sprite offsets count from the start of the file, the other two archives' from the end of the
    // index.
    Write(SpriteArchive, kit::BuildArchive(sprites, kit::OffsetBase::FileStart));
  }

  static bool Holds(const PictureBuffer& buffer, const kit::Picture& picture) {
    // The buffer must be at least as long as the picture; what follows in it is ignored.
    return std::equal(picture.bgr.begin(), picture.bgr.end(), buffer.begin());
  }
  static bool Untouched(const std::vector<uint8_t>& buffer) {
    return std::all_of(buffer.begin(), buffer.begin() + kPictureBytes,
                       [](uint8_t b) { return b == kSentinel; });
  }
  static bool Cleared(const std::vector<uint8_t>& buffer) {
    return std::all_of(buffer.begin(), buffer.begin() + kPictureBytes,
                       [](uint8_t b) { return b == 0; });
  }

  static ScriptCommandArgs Args(std::initializer_list<int32_t> values) {
    ScriptCommandArgs args;
    // Arguments a test leaves out read as 0. The list must fit in args.i.
    std::memset(&args, 0, sizeof args);
    size_t k = 0;
    for (int32_t v : values) args.i[k++] = v;
    return args;
  }

 protected:
  void Write(const std::string& name, const kit::Bytes& bytes) {
    // A failed assertion leaves just this function, so WriteArchives goes on to the next archive.
    ASSERT_TRUE(kit::WriteFile(folder.File(name), bytes));
  }
};

}  // namespace tsumugi::test
