// The scene every compositor benchmark draws on: screen-sized pictures of
// no visible order, characters' silhouettes with soft edges, glyph strokes
// in the text sheet and interface pieces, at 800x600 as the screen set-up
// allocates them, and two layer tables over them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "screen/buffers.h"
#include "screen/layer_table.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/settings.h"
#include "system/user_settings.h"

namespace tsumugi::bench {


// The pictures are allocated as CreateScreenBuffers allocates them.
inline void Fill(std::vector<uint8_t>& buffer, size_t bytes, uint32_t seed) {
  AllocatePicture(buffer, bytes);
  uint32_t v = seed * 2654435761u + 1;
  for (uint8_t& b : buffer) {
    v = v * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(v >> 24);
  }
}

inline void SetMaskPixel(std::vector<uint8_t>& mask, int width, int height, int x, int y, uint8_t a) {
  const size_t at = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
  mask[at] = mask[at + 1] = mask[at + 2] = a;
}

// A character's silhouette: opaque inside an ellipse in each half of the
// screen, an 8-pixel soft edge, clear outside.
inline void FillSilhouettes(std::vector<uint8_t>& mask, size_t bytes) {
  AllocatePicture(mask, bytes);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const double dx = ((x % 400) - 200) / 150.0;
      const double dy = (y - 330) / 280.0;
      const double edge = (1.0 - (dx * dx + dy * dy)) * 60.0;
      const double a = edge <= 0 ? 0 : edge >= 8 ? 255 : edge * 32;
      SetMaskPixel(mask, 800, 600, x, y, static_cast<uint8_t>(a));
    }
  }
}

// Glyph-like strokes in every 32-pixel cell of the 880 x 160 glyph sheet
// (rows top-down): two vertical and two horizontal bars.
inline void FillGlyphs(std::vector<uint8_t>& glyphs) {
  glyphs.assign(kTextSheetBytes, 0);
  for (int y = 0; y < kTextSheetHeight; ++y) {
    for (int x = 0; x < kTextSheetWidth; ++x) {
      const int cx = x % 32;
      const int cy = y % 32;
      const bool vertical = (cx >= 6 && cx < 10) || (cx >= 20 && cx < 24);
      const bool horizontal = (cy >= 8 && cy < 11) || (cy >= 19 && cy < 22);
      const bool inside = cx >= 4 && cx < 28 && cy >= 3 && cy < 29;
      if (inside && (vertical || horizontal)) {
        const size_t at = (static_cast<size_t>(y) * kTextSheetWidth + x) * 3;
        glyphs[at] = glyphs[at + 1] = glyphs[at + 2] = 255;
      }
    }
  }
}

// Interface pieces: opaque with a clear one-pixel border in every 8 x 8 tile.
inline void FillSheetMask(std::vector<uint8_t>& mask, size_t bytes) {
  AllocatePicture(mask, bytes);
  std::fill(mask.begin(), mask.end(), 255);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (y % 64 == 0 || x % 128 == 0) SetMaskPixel(mask, 800, 600, x, y, 0);
}

class SceneSetup {
 public:
  // On the headless backend, or on the one given.
  explicit SceneSetup(Platform* platform = nullptr) {
    SetPlatform(platform != nullptr ? platform : &platform_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    MessageWindowHeight = 166;
    MessageTextX = 101;
    MessageTextY = 88;
    TextPitch = 24;
    TextSheetCell = 32;
    TextGlyphRows = 32;
    TextLineGap = 0;
    const size_t picture = PictureBufferBytes();
    uint32_t seed = 1;
    for (PictureBuffer* p : {&FrameBuffer, &BackgroundPicture, &TransitionPicture, &PartsSheet,
                             &LayerPictureA, &LayerPictureB, &NameSheet})
      Fill(*p, picture, seed++);
    FillSheetMask(PartsSheetMask, picture);
    FillSheetMask(NameSheetMask, picture);
    FillSilhouettes(LayerPictureAMask, picture);
    FillSilhouettes(LayerPictureBMask, picture);
    Fill(TransitionMask, ScreenPictureBytes() + ScreenPictureBytes() / 3 + 10000, seed++);
    Fill(TextSheetColor, kTextSheetBytes, seed++);
    FillGlyphs(TextSheetGlyphs);
    SetUserWindowColor(0, 0, 0, 180);
    UserSettings.FontShadow = 1;
  }
  ~SceneSetup() { SetPlatform(nullptr); }

  void PlainText() {
    GameMode = ModeText;
    ClearLayerTable();
    LayerTable[LayerBackground] = {0, 0, 0, 0, 0, 0, 255, 5, 1, 0};
    LayerTable[LayerMessageWindow] = {0, 0, 0, 0, 0, 166, 255, 0, 1, 0};
    LayerTable[LayerMessageText] = {101, 88, 0, 0, 0, 78, 255, 0, 1, 78};
  }

  void Busy() {
    PlainText();
    LayerTable[LayerCharacterA] = {0, 0, 0, 0, 400, 600, 255, 1, 1, 0};
    LayerTable[LayerCharacterB] = {400, 0, 400, 0, 400, 600, 200, 2, 2, 2800};
    LayerTable[LayerNameWindow] = {9, 435, 136, 0, 136, 34, 255, 1, 1, 255};
    LayerTable[LayerScreenFade] = {0, 0, 0, 0, 0, 0, 128, 0, 2, 1593};
  }

  // The plain scene under four choice buttons with their texts, the
  // highlight and a countdown bar with its pips.
  void Choice() {
    PlainText();
    GameMode = ModeChoice4;
    std::memset(MenuObject, 0, sizeof MenuObject);
    for (int i = 0; i < 4; ++i) {
      MenuObjectRecord& b = MenuObject[i];
      b.x = 76;
      b.y = 128 + 78 * i;
      b.w = 664;
      b.h = 48;
      b.srcX = 76;
      b.srcY = 48;
      b.kind = MenuObjectPicture;
    }
    MenuObjectRecord& bar = MenuObject[kCountdownObject];
    bar.y = 400;
    bar.w = 800;
    bar.h = 32;
    bar.srcY = 340;
    bar.kind = 1;
    bar.value = 255;
    bar.aux1 = 29;
    LayerTable[LayerSelection] = {0, 0, 0, 0, 0, 0, 0, 2, 1, 4};
    LayerTable[LayerClickIcon] = {76, 206, 76, 0, 664, 48, 255, 0, 1, 0};
  }

 private:
  HeadlessPlatform platform_;
};

}  // namespace tsumugi::bench
