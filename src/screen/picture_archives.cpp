#include "screen/picture_archives.h"

#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/archive_index.h"
#include "common/missing_file.h"
#include "common/render_lock.h"
#include "platform/files.h"
#include "screen/rle.h"
#include "state/pictures.h"

namespace tsumugi {

namespace {

// A negative picture number names no item. It still goes through the reader,
// so that a missing archive is reported the same way whatever the number.
constexpr uint32_t kNoItem = UINT32_MAX;

uint32_t ItemNumber(int index) { return index < 0 ? kNoItem : static_cast<uint32_t>(index); }

size_t ScreenPixelCount() { return ScreenPictureBytes() / 3; }

bool LoadRle32Item(const char* archive, int index, std::span<uint8_t> colour,
                   std::span<uint8_t> mask, int w, int h) {
  // A caller that holds the lock (a script command, the fast-forward) gets
  // its box later from the main loop: a modal box under the lock would stop
  // the render thread, and a burst of loads would show one box each.
  const bool callerHoldsLock = RenderLock.HeldByThisThread();
  std::unique_lock<RenderLockType> lock(RenderLock);
  size_t itemSize = 0;
  const ArchiveReadStatus status = ReadArchiveItem(archive, ItemNumber(index),
                                                   ArchiveOffsetBase::FileStart,
                                                   PictureReadBuffer, itemSize);
  if (status == ArchiveReadStatus::Missing) {
    lock.unlock();
    return ReportMissingFile(MissingSpriteArchive, callerHoldsLock);
  }
  if (status != ArchiveReadStatus::Ok || w <= 0 || h <= 0) return false;
  const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
  DecodeRle32Picture(std::span<const uint8_t>(PictureReadBuffer.data(), itemSize), colour, mask,
                     pixels);
  return true;
}

}  // namespace

bool LoadFullScreenPicture(std::span<uint8_t> buffer, int alternate, int index) {
  RenderLockGuard lock(RenderLock);
  if (FullScreenReadBuffer.empty()) FullScreenReadBuffer.assign(kFullScreenReadBufferBytes, 0);
  const char* archive = alternate == 0 ? BackgroundArchive : RuleArchive;
  size_t itemSize = 0;
  const ArchiveReadStatus status = ReadArchiveItem(archive, ItemNumber(index),
                                                   ArchiveOffsetBase::AfterTerminator,
                                                   FullScreenReadBuffer, itemSize);
  if (status == ArchiveReadStatus::Missing) return MissingFileError(MissingPictureArchive);
  if (status != ArchiveReadStatus::Ok) return false;
  DecodeRle24Picture(std::span<const uint8_t>(FullScreenReadBuffer.data(), itemSize), buffer,
                     ScreenPixelCount());
  return true;
}

bool LoadSpritePicture(int index, std::span<uint8_t> colour, std::span<uint8_t> mask, int w,
                       int h) {
  if (index >= kFirstHighSprite)
    return LoadRle32Item(SpriteArchiveHigh, index - kFirstHighSprite, colour, mask, w, h);
  return LoadRle32Item(SpriteArchive, index, colour, mask, w, h);
}

bool LoadPartsPicture(int index, std::span<uint8_t> colour, std::span<uint8_t> mask, int w,
                      int h) {
  return LoadRle32Item(PartsArchive, index, colour, mask, w, h);
}

bool ReadRawFrame(int index, std::span<uint8_t> dst) {
  GameFile file(RawFrameArchive, "rb");
  if (!file) return MissingFileError(MissingRawFrameArchive);
  const size_t frameBytes = ScreenPictureBytes();
  if (index < 0 || frameBytes == 0 || dst.size() < frameBytes) return false;
  const auto fileSize = file.Size();
  const uint64_t offset = static_cast<uint64_t>(index) * frameBytes;
  // Checked first so that a frame past the end leaves dst untouched.
  if (!fileSize || offset + frameBytes > *fileSize) return false;
  return file.ReadAt(offset, dst.data(), frameBytes);
}

// ---- the slide-show decoder ------------------------------------------------

namespace {

// Hands out the bytes [start, start + size) of an open file in chunks, so
// that the decoder reads the stream straight from the file without a buffer
// the size of the item.
class FileSource {
 public:
  FileSource(std::FILE* file, uint64_t size) : file_(file), remaining_(size) {}
  const uint8_t* Take(size_t n) {
    if (end_ - next_ < n) {
      Refill();
      if (end_ - next_ < n) return nullptr;
    }
    const uint8_t* taken = chunk_.data() + next_;
    next_ += n;
    return taken;
  }

 private:
  void Refill() {
    const size_t kept = end_ - next_;
    std::memmove(chunk_.data(), chunk_.data() + next_, kept);
    next_ = 0;
    end_ = kept;
    const size_t wanted =
        static_cast<size_t>(std::min<uint64_t>(chunk_.size() - kept, remaining_));
    const size_t got = wanted > 0 ? std::fread(chunk_.data() + kept, 1, wanted, file_) : 0;
    remaining_ -= got;
    if (got < wanted) remaining_ = 0;  // read error: the stream ends here
    end_ += got;
  }

  std::FILE* file_;
  uint64_t remaining_;
  std::array<uint8_t, 64 * 1024> chunk_;
  size_t next_ = 0;
  size_t end_ = 0;
};

// One decoder at a time: StartSlideShowDecode joins the last one before it
// starts the next, so the private picture has one writer.
struct SlideShowDecoderState {
  std::thread thread;
  // Set by a joiner: the decoder leaves the publishing to it instead of
  // waiting for RenderLock, which the joiner may hold.
  std::atomic<bool> leavePublishToJoiner{false};
  std::vector<uint8_t> picture;
  size_t decodedBytes = 0;
  bool awaitingPublish = false;

  ~SlideShowDecoderState() {
    leavePublishToJoiner = true;
    if (thread.joinable()) thread.join();
  }
};

// Made on first use, so it is destroyed before RenderLock.
SlideShowDecoderState& SlideShow() {
  static SlideShowDecoderState state;
  return state;
}

// Caller holds RenderLock. Only what was decoded is copied: a stream that
// ends early leaves the rest of the picture as it was.
void PublishSlideShowPicture(SlideShowDecoderState& state) {
  const size_t bytes =
      std::min({state.decodedBytes, state.picture.size(), LayerPictureA.size()});
  if (bytes > 0) std::memcpy(LayerPictureA.data(), state.picture.data(), bytes);
  state.awaitingPublish = false;
}

}  // namespace

void AllocateSlideShowBuffer() { SlideShow().picture.assign(ScreenPictureBytes(), 0); }

void FreeSlideShowBuffer() { std::vector<uint8_t>().swap(SlideShow().picture); }

void DecodeSlideShowPicture(int index) {
  SlideShowDecoderState& state = SlideShow();
  state.awaitingPublish = false;
  state.decodedBytes = 0;
  // Normally made by the screen set-up; made here when a decode comes first.
  if (state.picture.size() < ScreenPictureBytes()) state.picture.assign(ScreenPictureBytes(), 0);

  GameFile file(BackgroundArchive, "rb");
  if (!file) {
    MissingFileError(MissingPictureArchive);
    return;
  }
  const auto fileSize = file.Size();
  if (!fileSize) return;
  const ArchiveReader read = [&file](uint64_t offset, uint8_t* dst, size_t size) {
    return file.ReadAt(offset, dst, size);
  };
  const auto range =
      FindArchiveItem(read, *fileSize, ItemNumber(index), ArchiveOffsetBase::AfterTerminator);
  if (!range || range->start > static_cast<uint64_t>(LONG_MAX)) return;
  if (std::fseek(file.get(), static_cast<long>(range->start), SEEK_SET) != 0) return;
  FileSource source(file.get(), range->size());
  const size_t pixels = rle::DecodeRle24(source, state.picture.data(), ScreenPixelCount());
  file.Close();
  state.decodedBytes = pixels * 3;
  state.awaitingPublish = true;

  // Polled rather than waited for, so that a joiner holding the lock can
  // take the publishing over.
  while (!state.leavePublishToJoiner) {
    if (RenderLock.try_lock()) {
      PublishSlideShowPicture(state);
      RenderLock.unlock();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void JoinSlideShowDecoder() {
  SlideShowDecoderState& state = SlideShow();
  state.leavePublishToJoiner = true;
  if (state.thread.joinable()) state.thread.join();
  state.leavePublishToJoiner = false;
  if (state.awaitingPublish) {
    RenderLockGuard lock(RenderLock);
    PublishSlideShowPicture(state);
  }
}

void StartSlideShowDecode(int index) {
  JoinSlideShowDecoder();
  SlideShowDecoderState& state = SlideShow();
  try {
    state.thread = std::thread(DecodeSlideShowPicture, index);
  } catch (const std::system_error&) {
    // No thread to be had: decode here rather than skip the picture.
    DecodeSlideShowPicture(index);
  }
}

}  // namespace tsumugi
