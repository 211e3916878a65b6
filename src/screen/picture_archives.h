// The readers that fill the screen buffers from the picture archives.
//
// Every reader checks the archive index (terminator, offsets inside the file,
// lowercase digits) and the item against its read buffer before it touches
// the destination: a bad item leaves the destination as it was. A missing
// archive is reported through MissingFileError with the reader's code; the
// sprite readers, when their caller holds RenderLock, leave the box to the
// main loop (DeferMissingFileError).
#pragma once

#include <cstdint>
#include <span>

namespace tsumugi {

// Offsets after the index (Rle24Picture items).
inline constexpr char BackgroundArchive[] = "Data00.pkd";
inline constexpr char RuleArchive[] = "Data07.pkd";
// Offsets from the start of the file (Rle32Picture items).
inline constexpr char SpriteArchive[] = "data01.pkd";
inline constexpr char SpriteArchiveHigh[] = "data05.pkd";  // sprite numbers from 1502 on
inline constexpr char PartsArchive[] = "data08.pkd";
// data05.pkd read as uncompressed W*H*3 frames.
inline constexpr char RawFrameArchive[] = "data05.pkd";
inline constexpr int kFirstHighSprite = 1502;

// Decodes item `index` of BackgroundArchive (alternate 0) or RuleArchive
// (otherwise) into the first W*H*3 bytes of `buffer` (fewer if it is
// smaller). True when the item was read and decoded; false when the archive
// is missing or the item is invalid. Holds RenderLock for its whole run.
bool LoadFullScreenPicture(std::span<uint8_t> buffer, int alternate, int index);

// Decodes a w x h Rle32Picture into `colour` and `mask`: sprite numbers
// 0-1501 are items of SpriteArchive, from 1502 on item index - 1502 of
// SpriteArchiveHigh. True when decoded. Holds RenderLock for its whole run.
bool LoadSpritePicture(int index, std::span<uint8_t> colour, std::span<uint8_t> mask, int w,
                       int h);
// The same for item `index` of PartsArchive.
bool LoadPartsPicture(int index, std::span<uint8_t> colour, std::span<uint8_t> mask, int w,
                      int h);

// Copies frame `index` (W*H*3 bytes at index*W*H*3) of RawFrameArchive into
// `dst`. False when the archive is missing, the frame lies past the end of
// the file, or `dst` is smaller than a frame. Takes no lock.
bool ReadRawFrame(int index, std::span<uint8_t> dst);

// The slide-show decoder: decodes item `index` of BackgroundArchive straight
// from the file into a private picture, then publishes what it decoded into
// LayerPictureA under RenderLock. Runs on the thread StartSlideShowDecode
// starts.
void DecodeSlideShowPicture(int index);
// Joins the previous decoder, then starts one for `index`.
void StartSlideShowDecode(int index);
// Waits for a running decoder and publishes its picture if it had not yet
// done so (safe while holding RenderLock). Called before each new decode and
// at shutdown.
void JoinSlideShowDecoder();
// The decoder's private picture, made once (W*H*3 bytes) by the screen set-up.
void AllocateSlideShowBuffer();
void FreeSlideShowBuffer();

}  // namespace tsumugi
