// The character mode and the name plates as the scene draws them.
#include <gtest/gtest.h>

#include "screen/chara_mode.h"
#include "screen/compositor_fixture.h"
#include "screen/name_plate.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "system/user_settings.h"

namespace tsumugi {
namespace {

using test::FloorDiv256;
using test::ModelFrame;
using test::ModelPicture;
using test::SameFrame;
using test::ScreenPicture;

class CharaModeScene : public test::CompositorHarness {
 protected:
  void SetUp() override {
    StartScene(true);
    AllocateCharaModeBuffers();
    uint32_t seed = 200;
    for (CharaModeSlotBuffers& slot : CharaModeBuffers) {
      test::FillPattern(slot.picture, seed++);
      test::FillMaskPattern(slot.mask, seed++);
      test::FillPattern(slot.strip, seed++);
      test::FillMaskPattern(slot.stripMask, seed++);
    }
  }
};

// The biased blend: 96 added to (s - d) * m before the division, and a
// negative product lowers the byte by at least 1.
void ModelBiasedRect(ModelFrame& model, const LayerRecord& r, const ModelPicture& src,
                     const ModelPicture& mask, int alpha) {
  for (int k = 0; k < r.height; ++k)
    for (int j = 0; j < r.width; ++j) {
      const int x = r.x + j, y = r.y + k, sx = r.srcX + j, sy = r.srcY + k;
      if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight || !src.Inside(sx, sy)) continue;
      for (int c = 0; c < 3; ++c) {
        uint8_t& d = model.At(x, y, c);
        const int p = (src.At(sx, sy, c) - d) * mask.At(sx, sy, c);
        int q = FloorDiv256(p + 96);
        if (p < 0) q = std::min(-1, q);
        const int t = d + q;
        d = static_cast<uint8_t>(d + FloorDiv256((t - d) * std::clamp(alpha, 0, 256)));
      }
    }
}

// The change slot through its mask at record 46, then its strip at record
// 47's rectangle moved by the slot it changes, at the same alpha.
void ModelChangeSlot(ModelFrame& model, const LayerRecord& slot) {
  const CharaModeSlotBuffers& b = CharaModeBuffers[kCharaModeChangeSlot];
  const LayerRecord& change = LayerTable[46];
  const LayerRecord& strip = LayerTable[47];
  const ModelPicture picture = ScreenPicture(b.picture), mask = ScreenPicture(b.mask);
  model.Rect(change.x, change.y, change.width, change.height, picture, &mask, change.srcX,
             change.srcY, change.alpha);
  const ModelPicture stripPicture = ScreenPicture(b.strip), stripMask = ScreenPicture(b.stripMask);
  model.Rect(slot.x + strip.x, slot.y + strip.y, strip.width, strip.height, stripPicture,
             &stripMask, strip.srcX, strip.srcY, change.alpha);
}

TEST_F(CharaModeScene, DrawsTheSlotsInPlaceOfTheCharacterLayers) {
  LayerTable[LayerCharacterA] = {0, 0, 0, 0, 256, 256, 255, 1, 1, 0};  // not drawn
  LayerTable[40] = {0, 0, 0, 0, 256, 320, 255, 1, 1, 0};
  LayerTable[41] = {300, 40, 100, 0, 200, 300, 0, 1, 1, 0};  // alpha 0 stays 0
  LayerTable[42] = {500, 100, 0, 20, 160, 200, 99, 1, 2, 0};
  // The change slot replaces slot 2, its strip at an offset from slot 2.
  LayerTable[46] = {480, 90, 0, 0, 192, 200, 120, 1, 2, 2800};
  LayerTable[47] = {16, 8, 40, 50, 64, 32, 0, 2, 2, 0};
  ModelFrame model(FrameBuffer);
  const auto slotPicture = [](int i) { return ScreenPicture(CharaModeBuffers[i].picture); };
  const auto slotMask = [](int i) { return ScreenPicture(CharaModeBuffers[i].mask); };
  ModelBiasedRect(model, LayerTable[40], slotPicture(0), slotMask(0), 256);
  ModelBiasedRect(model, LayerTable[42], slotPicture(2), slotMask(2), 100);
  ModelChangeSlot(model, LayerTable[42]);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// Masks as loaded pictures have them, measured as the loaders do: two
// silhouettes per row band (clear between them and around), soft edges of
// a few pixels, fully set insides, and single bytes that break the rules: a
// pixel inside whose green alone is not 255, one outside whose blue alone is
// not 0. Each slot's rectangle cuts the silhouettes at other places.
TEST_F(CharaModeScene, MeasuredMasksDrawTheBytesOfTheWholeMask) {
  const auto silhouettes = [](std::vector<uint8_t>& mask, int shift) {
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        const int cx = (x + shift) % 320 - 160;
        const int half = 40 + (y * 97 % 601) / 6;  // a width that changes from row to row
        const int edge = half - std::abs(cx);
        const int a = edge <= 0 ? 0 : edge >= 6 ? 255 : edge * 40;
        const size_t at = (static_cast<size_t>(ScreenHeight - 1 - y) * ScreenWidth + x) * 3;
        mask[at] = mask[at + 1] = mask[at + 2] = static_cast<uint8_t>(a);
      }
    // The middle of a silhouette at row 70 and the middle of a gap at row 90.
    const auto byteAt = [](int x, int y) {
      return (static_cast<size_t>(ScreenHeight - 1 - y) * ScreenWidth + x) * 3;
    };
    mask[byteAt((160 - shift % 320 + 320) % 320, 70) + 1] = 254;
    const size_t outside = byteAt((320 - shift % 320) % 320, 90);
    mask[outside + 2] = 9;
  };
  for (int i = 0; i < 4; ++i) {
    silhouettes(CharaModeBuffers[i].mask, 40 * i);
    silhouettes(CharaModeBuffers[i].stripMask, 40 * i + 100);
    MeasureCharaModeMasks(i, true);
  }
  LayerTable[40] = {0, 0, 0, 0, 400, 300, 255, 1, 1, 0};
  LayerTable[41] = {200, 30, 8, 10, 512, 290, 140, 1, 1, 0};
  LayerTable[42] = {-24, 100, 56, 40, 320, 250, 99, 1, 4, 0};
  LayerTable[46] = {180, 20, 0, 60, 440, 280, 120, 1, 2, 2800};
  LayerTable[47] = {-8, 12, 16, 30, 256, 64, 0, 1, 2, 0};
  ModelFrame model(FrameBuffer);
  const auto slotPicture = [](int i) { return ScreenPicture(CharaModeBuffers[i].picture); };
  const auto slotMask = [](int i) { return ScreenPicture(CharaModeBuffers[i].mask); };
  ModelBiasedRect(model, LayerTable[40], slotPicture(0), slotMask(0), 256);
  ModelBiasedRect(model, LayerTable[41], slotPicture(1), slotMask(1), 141);
  ModelChangeSlot(model, LayerTable[41]);
  ModelBiasedRect(model, LayerTable[42], slotPicture(2), slotMask(2), 100);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(CharaModeScene, AStripChangeDrawsTheNamedSlotsStrip) {
  LayerTable[40] = {100, 50, 0, 0, 0, 0, 255, 1, 0, 0};  // hidden: only its place counts
  LayerTable[47] = {8, 16, 24, 32, 48, 40, 150, 43, 2, 0};
  ModelFrame model(FrameBuffer);
  const ModelPicture strip = ScreenPicture(CharaModeBuffers[0].strip);
  const ModelPicture stripMask = ScreenPicture(CharaModeBuffers[0].stripMask);
  model.Rect(108, 66, 48, 40, strip, &stripMask, 24, 32, 150);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(CharaModeScene, TheBlinkTimerAdvancesOncePerComposedFrame) {
  LayerTable[40] = {0, 0, 0, 0, 0, 0, 255, 1, 1, 0};
  LayerTable[43] = {0, 0, 0, 0, 0, 0, 2, 1, 1, 3};  // 2 ticks a strip frame, 3 frames
  BlinkState[0] = {};
  BlinkState[0].position = 63;
  BlinkState[0].intervals[63] = 2;
  const auto step = [&] { Render(); return BlinkState[0]; };
  EXPECT_EQ(step().waitCounter, 1);
  BlinkStateRecord s = step();  // the wait of 2 is over: the blink starts
  EXPECT_EQ(s.phase, 1);
  EXPECT_EQ(s.position, 0);
  EXPECT_EQ(s.waitCounter, 0);
  EXPECT_EQ(step().tickCounter, 1);
  s = step();  // 2 ticks: strip frame 1
  EXPECT_EQ(s.frameCounter, 1);
  EXPECT_EQ(s.tickCounter, 0);
  step();
  s = step();  // frame 2 = frame count - 1: back to waiting
  EXPECT_EQ(s.frameCounter, 0);
  EXPECT_EQ(s.phase, 0);
}

TEST_F(CharaModeScene, OffItLeavesTheCharacterLayersToTheScene) {
  FreeCharaModeBuffers();
  LayerTable[LayerCharacterA] = {0, 0, 0, 0, 64, 64, 255, 1, 1, 0};
  ModelFrame model(FrameBuffer);
  const ModelPicture a = ScreenPicture(LayerPictureA), aMask = ScreenPicture(LayerPictureAMask);
  model.Rect(0, 0, 64, 64, a, &aMask, 0, 0, 255);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

class NamePlateScene : public test::CompositorHarness {
 protected:
  void SetUp() override {
    StartScene(true);
    SetUserWindowColor(0, 0, 0, 170);
    NamePlateEnabled = 1;
    NamePlateWidth = 128;
    NamePlateHeight = 24;
    NamePlateX = 20;
    NamePlateY = 0;
    uint32_t seed = 300;
    for (PictureBuffer* b : {&NamePlateBase, &NamePlateName}) {
      b->assign(128 * 24 * 3, 0);
      test::FillPattern(*b, seed++);
    }
    for (PictureBuffer* m : {&NamePlateBaseMask, &NamePlateNameMask}) {
      m->assign(128 * 24 * 3, 0);
      test::FillMaskPattern(*m, seed++);
    }
  }
};

TEST_F(NamePlateScene, ThePlateWithoutItsTopRowThenTheName) {
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  LayerTable[LayerNameWindow] = {0, 410, 0, 0, 0, 0, 210, 4, 1, 0};
  ModelFrame model(FrameBuffer);
  const ModelPicture base{&NamePlateBase, 128, 24, false};
  const ModelPicture baseMask{&NamePlateBaseMask, 128, 24, false};
  const ModelPicture name{&NamePlateName, 128, 24, false};
  const ModelPicture nameMask{&NamePlateNameMask, 128, 24, false};
  // The window simply shows: the plate takes the window colour's alpha.
  model.Rect(20, 410, 128, 23, base, &baseMask, 0, 1, 170);
  model.Rect(20, 410, 128, 23, name, &nameMask, 0, 1, 210);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

// The plate is drawn in its place among the layers: over the background,
// under the screen fade.
TEST_F(NamePlateScene, ThePlateLiesBetweenTheBackgroundAndTheFade) {
  LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 200, 5, 1, 0};
  LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  LayerTable[LayerNameWindow] = {0, 410, 0, 0, 0, 0, 210, 4, 1, 0};
  LayerTable[LayerScreenFade] = {0, 0, 0, 0, 0, 0, 77, 0, 2, 1593};
  ModelFrame model(FrameBuffer);
  const ModelPicture base{&NamePlateBase, 128, 24, false};
  const ModelPicture baseMask{&NamePlateBaseMask, 128, 24, false};
  const ModelPicture name{&NamePlateName, 128, 24, false};
  const ModelPicture nameMask{&NamePlateNameMask, 128, 24, false};
  model.Whole(ScreenPicture(BackgroundPicture), nullptr, 200);
  model.Rect(20, 410, 128, 23, base, &baseMask, 0, 1, 170);
  model.Rect(20, 410, 128, 23, name, &nameMask, 0, 1, 210);
  model.Whole(ScreenPicture(TransitionPicture), nullptr, 77);
  Render();
  EXPECT_TRUE(SameFrame(FrameBuffer, model.pixels));
}

TEST_F(NamePlateScene, NoPlateWithoutASpeaker) {
  LayerTable[LayerNameWindow] = {0, 410, 0, 0, 0, 0, 210, 0, 1, 0};
  const std::vector<uint8_t> before = FrameBuffer;
  Render();
  EXPECT_EQ(FrameBuffer, before);
}

}  // namespace
}  // namespace tsumugi
