// The checks a save passes before a load changes anything: a file of exactly
// its layout's size whose values all lie where this run can use them.
#include <cstdint>
#include <cstring>

#include "state/game_mode.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/script_position.h"
#include "state/variables.h"
#include "system/save_image.h"

namespace tsumugi {
namespace {

// Valid blink positions are 0 to 63.
constexpr int kBlinkPositions = 64;
constexpr uint8_t kJpegKindMovie = 1;
constexpr uint8_t kJpegKindRandom = 2;
constexpr int kJpegNameAt = 48;
constexpr int kJpegNameBytes = 48;

// A script must lie within both limits: the size of the read-text table and the number of scripts
// in the loaded story archive.
bool StoryScriptExists(int32_t n) {
  return n >= 0 && n < kReadTextScripts &&
         static_cast<size_t>(n) < StoryArchive.scriptStarts.size();
}

// Takes 64-bit values, so 32-bit arguments of either sign widen without loss. Both ends are
// included.
bool Between(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

// A rectangle may touch the right and bottom edges, and an empty one passes. The sums are made in
// 64 bits because x and width come from the file: 2147483647 plus 1 would overflow an int32_t.
bool InsideScreen(const LayerRecord& r) {
  const int64_t w = ScreenWidth;
  const int64_t h = ScreenHeight;
  return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 &&
         int64_t{r.x} + r.width <= w && int64_t{r.y} + r.height <= h;
}

bool Terminated(const void* bytes, size_t n) { return std::memchr(bytes, 0, n) != nullptr; }

// Indexes scriptStarts without a check of its own, so StoryScriptExists must have accepted
// t.scriptNumber first.
bool JumpBackInside(const SaveTrailerImage& t) {
  const int32_t off = t.tempMovie.jumpBack;
  if (off == kNoJumpBack) return true;
  if (off < 0) return false;
  const size_t start = StoryArchive.scriptStarts[static_cast<size_t>(t.scriptNumber)];
  return start + static_cast<size_t>(off) <= StoryArchive.bytes.size();
}

// A record that is on and names a picture needs sides of at least 1, while an idle one may have
// sides of 0. The upper limit holds in both cases.
bool FreePartsBounded(const LayerRecord& r) {
  const bool loads = r.state != 0 && r.imageId != 0;
  const int lo = loads ? 1 : 0;
  return Between(r.width, lo, kMaxFreePartsSide) && Between(r.height, lo, kMaxFreePartsSide);
}

bool JpegBackgroundUsable(const uint8_t* jpeg) {
  if (!Terminated(jpeg + kJpegNameAt, kJpegNameBytes)) return false;
  // The movie index matters for these two kinds alone, so other kinds pass with whatever index
  // they hold.
  if (jpeg[0] != kJpegKindMovie && jpeg[0] != kJpegKindRandom) return true;
  int32_t index = 0;
  // Copied bytewise, since the field sits in a byte array with no promise of alignment.
  std::memcpy(&index, jpeg + kJpegBackgroundMovieIndexAt, sizeof index);
  return index >= 0;
}

}  // namespace

bool IsRestorableSave(const SaveGameImage& image) {
  const SaveStateImage& s = image.state;
  const SaveTrailerImage& t = image.trailer;
  // Has to come first, because JumpBackInside uses this script number as an index.
  if (!StoryScriptExists(t.scriptNumber)) return false;
  // The temporary movie's script is checked only when the save was made in that mode; in other
  // modes a stale index does not reject the save.
  if (s.gameMode == ModeTempMovie && !StoryScriptExists(t.tempMovie.scriptIndex)) return false;
  if (!JumpBackInside(t)) return false;
  // No lower limit is needed for a decoded file, as a base-255 counter cannot come out negative.
  if (s.messageIndex >= kReadTextMessages) return false;
  if (s.voiceAttached > 1) return false;
  for (const LayerRecord* r : {&s.characterA, &s.characterB, &s.modePanel, &t.objectPart,
                               &t.windowGeometry})
    if (!InsideScreen(*r)) return false;
  for (const LayerRecord& r : t.charaMode)
    if (!InsideScreen(r)) return false;
  const LayerRecord& text = t.messageText;
  if (!Between(text.x, 0, ScreenWidth) || !Between(text.y, 0, ScreenHeight) ||
      !Between(text.height, 0, kMessageCells))
    return false;
  // Font coordinates count only when the position is set.
  if (t.fontSet != 0 && (!Between(t.fontX, 0, ScreenWidth) || !Between(t.fontY, 0, ScreenHeight)))
    return false;
  if (!FreePartsBounded(t.freeParts)) return false;
  for (int32_t p : t.blinkPositions)
    if (!Between(p, 0, kBlinkPositions - 1)) return false;
  if (!Terminated(t.title, sizeof ScriptTitle)) return false;
  return JpegBackgroundUsable(t.jpegBackground);
}

std::optional<SaveGameImage> ParseSaveFile(std::span<const uint8_t> file, SaveLayout layout) {
  const bool slot = layout == SaveLayout::Slot;
  // The exact size test comes before any decoding: the fixed-size views taken below need that many
  // bytes, and the reader does not check bounds.
  if (file.size() != (slot ? kSlotSaveBytes : kShortSaveBytes)) return std::nullopt;
  SaveGameImage image;
  image.state = DecodeSaveStateBlock(file.first<kSaveStateBlockBytes>());
  // The state block starts the file in both layouts; the trailer's offset is what differs.
  image.trailer = DecodeSaveTrailer(
      file.subspan(slot ? kSlotTrailerAt : kShortTrailerAt).first<kSaveTrailerBytes>());
  // The decoded image is checked as a whole, so the caller gets either a complete usable save or
  // nothing.
  if (!IsRestorableSave(image)) return std::nullopt;
  return image;
}

}  // namespace tsumugi
