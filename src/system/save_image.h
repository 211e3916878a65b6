// The game state a save file holds, as plain values: the staging copy that
// stands between the bytes of a file and the live records. A load parses and
// checks the whole file into one before it changes anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "state/animations.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/sound.h"
#include "state/window_layout.h"

namespace tsumugi {

// The two layouts, byte for byte.
inline constexpr size_t kSaveStateBlockBytes = 10958;
inline constexpr size_t kSaveTrailerBytes = 1024;
inline constexpr size_t kSaveTimestampBytes = 16;
inline constexpr int kSaveThumbnailWidth = 256;
inline constexpr int kSaveThumbnailHeight = 192;
inline constexpr size_t kSaveThumbnailBytes = 147456;
inline constexpr size_t kSlotTimestampAt = kSaveStateBlockBytes;
inline constexpr size_t kSlotThumbnailAt = kSlotTimestampAt + kSaveTimestampBytes;
inline constexpr size_t kSlotTrailerAt = kSlotThumbnailAt + kSaveThumbnailBytes;
inline constexpr size_t kSlotSaveBytes = kSlotTrailerAt + kSaveTrailerBytes;
inline constexpr size_t kShortTrailerAt = kSaveStateBlockBytes;
inline constexpr size_t kShortSaveBytes = kShortTrailerAt + kSaveTrailerBytes;
static_assert(kSaveThumbnailBytes ==
              static_cast<size_t>(kSaveThumbnailWidth) * kSaveThumbnailHeight * 3);
static_assert(kSlotThumbnailAt == 10974);
static_assert(kSlotTrailerAt == 158430);
static_assert(kSlotSaveBytes == 159454);
static_assert(kShortSaveBytes == 11982);

enum class SaveLayout { Short, Slot };

// A counter in two bytes of base 255: hi = v div 255, lo = v mod 255.
struct Base255Number {
  uint8_t hi = 0;
  uint8_t lo = 0;
  bool operator==(const Base255Number&) const = default;
};
inline constexpr int32_t kBase255Max = 255 * 255 + 254;  // 65,279
// Values outside 0..65,279 are held to that range.
Base255Number ToBase255Number(int32_t value);
int32_t Base255Value(Base255Number n);

inline constexpr int kSaveFlags = 100;
inline constexpr int kSaveCounters = 100;
inline constexpr int kSaveTitlePrefixBytes = 30;
inline constexpr int kSaveTitleBytes = 50;
inline constexpr int kSaveCharaModeRecords = 6;  // LayerTable 40-45
inline constexpr int kSaveBlinkSlots = 3;
inline constexpr int kSaveBlinkTableBytes = 64;
inline constexpr int kSaveReservedTrailerBytes = 12;
inline constexpr int kJpegBackgroundMovieIndexAt = 96;

// The SaveStateBlock. One-byte fields hold the low byte of what they keep.
struct SaveStateImage {
  uint8_t gameMode = 0;
  uint8_t flags[kSaveFlags] = {};
  uint8_t counters[kSaveCounters] = {};
  uint8_t scriptNumber = 0;
  int32_t commandCounter = 0;
  uint8_t reserved = 0;
  char titlePrefix[kSaveTitlePrefixBytes] = {};
  int32_t backgroundPicture = 0;
  uint8_t secondBackgroundPicture = 0;
  LayerRecord messageWindow{};  // state | 0x10 while the window option is shown
  LayerRecord characterA{};
  LayerRecord characterB{};
  LayerRecord modePanel{};
  ScriptButtonEntry buttons[kScriptButtonEntries] = {};
  AnimeSlotRecord animeSlots[kAnimeSlots] = {};
  MenuSlotRecord menuSlots[kMenuTableSize] = {};
  MenuObjectRecord menuObjects[kMenuTableSize] = {};
  uint8_t bgmTrack = 0;
  uint8_t speaker = 0;
  uint8_t menuEntry = 0;
  int32_t messageIndex = 0;
  uint8_t voice = 0;
  uint8_t voiceAttached = 0;
  uint8_t windowState = 0;  // strip imageId x 2 + strip state
};

// TempMovieState with its jump-back position as an offset from the start of
// the current script (-1: none).
struct SavedTempMovie {
  uint8_t active = 0;
  int32_t scriptIndex = 0;
  int32_t line = 0;
  int32_t waitCounter = 0;
  int32_t waitLength = 0;
  int32_t loopLimit = 0;
  int32_t loopCounter = 0;
  int32_t frameInLoop = 0;
  int32_t framesPerLoop = 0;
  int32_t jumpBack = -1;
  int32_t returnFrame = 0;
};
inline constexpr int32_t kNoJumpBack = -1;

// The SaveTrailer.
struct SaveTrailerImage {
  char title[kSaveTitleBytes] = {};
  int32_t scriptNumber = 0;
  SavedTempMovie tempMovie;
  uint8_t jpegBackground[100] = {};
  int32_t layerAnimationCounters[kLayerAnimations][4] = {};
  RandomSeStateRecord randomSe{};
  LayerRecord objectPart{};
  LayerRecord windowGeometry{};  // AuxLayerTable record 11
  LayerRecord messageText{};
  LayerRecord freeParts{};       // AuxLayerTable record 2, unscrambled
  LayoutRecord rollAnime{};      // MenuRollAnime record 0
  LayerRecord charaMode[kSaveCharaModeRecords] = {};
  int32_t blinkTicks[kSaveBlinkSlots] = {};
  int32_t blinkFrames[kSaveBlinkSlots] = {};
  int32_t blinkWaits[kSaveBlinkSlots] = {};
  int32_t blinkPhases[kSaveBlinkSlots] = {};
  uint8_t reserved[kSaveReservedTrailerBytes] = {};
  int8_t blinkTables[kSaveBlinkSlots][kSaveBlinkTableBytes] = {};
  int32_t blinkPositions[kSaveBlinkSlots] = {};
  uint8_t fontSet = 0;
  int32_t fontX = 0;
  int32_t fontY = 0;
};

struct SaveGameImage {
  SaveStateImage state;
  SaveTrailerImage trailer;
};

// The bytes of the two records, every field scrambled as its layout says.
void EncodeSaveStateBlock(const SaveStateImage& image, std::span<uint8_t, kSaveStateBlockBytes> out);
void EncodeSaveTrailer(const SaveTrailerImage& image, std::span<uint8_t, kSaveTrailerBytes> out);
SaveStateImage DecodeSaveStateBlock(std::span<const uint8_t, kSaveStateBlockBytes> bytes);
SaveTrailerImage DecodeSaveTrailer(std::span<const uint8_t, kSaveTrailerBytes> bytes);

// The live game as a save keeps it (under RenderLock).
SaveGameImage CaptureSaveGame();

// Whether every value the load uses is in its range for the scenario
// archives and the screen of this run.
bool IsRestorableSave(const SaveGameImage& image);

// A whole file of the layout, parsed and checked; nullopt for a file of
// another size or with a value out of range.
std::optional<SaveGameImage> ParseSaveFile(std::span<const uint8_t> file, SaveLayout layout);

// The ordered restore of a checked image (under RenderLock).
void RestoreSaveGame(const SaveGameImage& image, SaveLayout layout);

}  // namespace tsumugi
