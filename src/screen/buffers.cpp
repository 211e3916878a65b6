#include "screen/buffers.h"

#include <array>
#include <system_error>
#include <thread>

#include "common/worker_pool.h"
#include "screen/anime_slots.h"
#include "screen/layer_animation.h"
#include "screen/picture_archives.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi {

namespace {

// FreePartsLayer is this record of the AuxLayerTable.
constexpr int kFreePartsRecord = 2;

// W*H*4 + 10000.
size_t LargeSheetBytes() { return ScreenPictureBytes() / 3 * 4 + 10000; }

void Allocate(std::vector<uint8_t>& buffer, size_t bytes) { AllocatePicture(buffer, bytes); }

void Free(std::vector<uint8_t>& buffer) { std::vector<uint8_t>().swap(buffer); }

void SetLayoutValues() {
  TextLineGap = 0;
  const bool narrow = ScreenWidth == 640;
  MessageWindowHeight = narrow ? 100 : 166;
  MessageTextX = narrow ? 55 : 101;
  MessageTextY = narrow ? 62 : 88;
  TextPitch = narrow ? 20 : 24;
  TextSheetCell = narrow ? 24 : 32;
  TextGlyphRows = narrow ? 20 : 32;
  // The compositor reads the window and the text origin from their layer
  // records: without these the first message would stand at the bottom
  // edge of a window of no height.
  LayerTable[LayerMessageWindow].height = MessageWindowHeight;
  LayerTable[LayerMessageText].x = MessageTextX;
  LayerTable[LayerMessageText].y = MessageTextY;
}

// The surface itself is among the pictures AllocatePictures makes.
void CreateGdiPresentSurface() {
  GdiPresentHeader = {};
  GdiPresentHeader.headerSize = 40;
  GdiPresentHeader.width = ScreenWidth;
  GdiPresentHeader.height = ScreenHeight;
  GdiPresentHeader.planes = 1;
  GdiPresentHeader.bitCount = 24;
  GdiPresentHeader.compression = 0;
}

// The pictures a preparation makes, on a thread of its own.
std::thread preparation;

void AllocatePictures() {
  const size_t picture = PictureBufferBytes();
  const size_t large = LargeSheetBytes();
  struct Request {
    std::vector<uint8_t>* buffer;
    size_t bytes;
  };
  const std::array<Request, 20> requests = {{
      {&BackgroundPicture, picture}, {&PartsSheet, picture},
      {&TransitionPicture, picture}, {&PartsSheetMask, picture},
      {&NameSheet, picture},         {&NameSheetMask, picture},
      {&TransitionMask, large},      {&TextSheetColor, kTextSheetBytes},
      {&SystemSheet, picture},       {&SystemSheetMask, picture},
      {&LayerPictureA, picture},     {&LayerPictureAMask, picture},
      {&LayerPictureB, picture},     {&LayerPictureBMask, picture},
      {&TextSheetGlyphs, kTextSheetBytes}, {&PictureReadBuffer, large},
      {&FrameBuffer, picture},       {&RulePicture, picture},
      {&GdiPresentSurface, ScreenPictureBytes()}, {&ConfirmBoxArt, picture},
  }};
  // Some 35 MB of zeroed pages: on most machines the page faults, not the
  // writes, make that the longest step before the first frame, and faults on
  // separate mappings go partly side by side. Each buffer has one writer.
  RunOnWorkerPool(requests.size() + 1, [&](size_t i) {
    if (i == requests.size()) {
      AllocateSlideShowBuffer();
    } else {
      Allocate(*requests[i].buffer, requests[i].bytes);
    }
  });
}

}  // namespace

void PrepareScreenBuffers() {
  if (preparation.joinable()) return;
  try {
    preparation = std::thread(AllocatePictures);
  } catch (const std::system_error&) {
    // No thread: AllocateScreenBuffers makes them itself.
  }
}

bool AwaitPreparedScreenBuffers() {
  if (!preparation.joinable()) return false;
  preparation.join();
  return true;
}

void AllocateScreenBuffers() {
  SetLayoutValues();
  if (!AwaitPreparedScreenBuffers()) AllocatePictures();
  CreateGdiPresentSurface();
}

void FreeScreenBuffers() {
  AwaitPreparedScreenBuffers();
  // The slide-show decoder publishes into a buffer: it ends first.
  JoinSlideShowDecoder();
  Free(GdiPresentSurface);
  GdiPresentHeader = {};
  for (std::vector<uint8_t>* buffer :
       {&BackgroundPicture, &PartsSheet, &TransitionPicture, &PartsSheetMask, &NameSheet,
        &NameSheetMask, &TransitionMask, &TextSheetColor, &SystemSheet, &SystemSheetMask,
        &LayerPictureA, &LayerPictureAMask, &LayerPictureB, &LayerPictureBMask,
        &TextSheetGlyphs, &PictureReadBuffer, &FrameBuffer, &RulePicture, &FreePartsPicture,
        &FreePartsMask, &ConfirmBoxArt})
    Free(*buffer);
  for (std::vector<uint8_t>& buffer : SpriteExBuffers) Free(buffer);
  FreeSlideShowBuffer();
  FreeLayerAnimationCache();
  FreeAnimeSlotBuffers();
  // FullScreenReadBuffer stays until the process ends.
}

bool AllocateSpriteBuffers() {
  // Nothing draws from these: ordinary pages.
  for (std::vector<uint8_t>& buffer : SpriteExBuffers) buffer.assign(kSpriteExBufferBytes, 0);
  return true;
}

bool AllocateFreePartsBuffers(int w, int h) {
  // The size comes from a script: refuse what no picture can have rather
  // than allocate from a negative or absurd product.
  if (w <= 0 || h <= 0 || w > kMaxFreePartsSide || h > kMaxFreePartsSide) return false;
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
  Allocate(FreePartsPicture, bytes);
  Allocate(FreePartsMask, bytes);
  AuxLayerTable[kFreePartsRecord].width = w;
  AuxLayerTable[kFreePartsRecord].height = h;
  return true;
}

void ClearFrameHead() {
  for (size_t i = 0; i < 4 && i < FrameBuffer.size(); ++i) FrameBuffer[i] = 0;
}

}  // namespace tsumugi
