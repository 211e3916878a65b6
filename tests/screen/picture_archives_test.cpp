/*
 * Writes picture archives built by the kit into the test folder, reads them back through the
 * full-screen, sprite, parts and raw-frame readers, and compares the result with the pictures that
 * went in. A table of readers lets the same checks run over both offset bases and both encodings.
 * Destinations are filled with a sentinel before a load, so a failed load can be shown to have
 * written nothing. Damaged archives must fail silently, whereas a missing one must set QuitFlag
 * and show one message box. The last test checks that a reader waits for RenderLock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "common/texts.h"
#include "picture_fixtures.h"
#include "screen/picture_archives.h"
#include "state/pictures.h"

namespace tsumugi {
namespace {

// Fills the destinations before a load; bytes still holding it afterwards were not written.
constexpr uint8_t kSentinel = 0x5c;

// The reader and archive of one kind of picture item.
struct Reader {
  std::string name;
  std::string archive;
  // What the offsets in the index count from: the end of the index or the start of the file.
  kit::OffsetBase base;
  bool withAlpha;
  // Used by the oversized-item case to grow an archive by a whole read buffer.
  size_t readBufferBytes;
  // Loads item `index` into colour (and mask, for pictures with alpha).
  std::function<bool(int, std::vector<uint8_t>&, std::vector<uint8_t>&)> load;
};

constexpr int kW = test::SmallScreenTest::kWidth;
constexpr int kH = test::SmallScreenTest::kHeight;

// The full-screen archives hold RLE24 without a mask and count offsets from after the index; the
// sprite and parts archives hold RLE32 and count from the file start. The lambdas even out the
// different argument orders, and those for full-screen pictures leave the mask untouched.
std::vector<Reader> Readers() {
  return {
      {"LoadFullScreenPicture background", "Data00.pkd", kit::OffsetBase::AfterIndex, false,
       kFullScreenReadBufferBytes,
       [](int i, std::vector<uint8_t>& colour, std::vector<uint8_t>&) {
         return LoadFullScreenPicture(colour, 0, i);
       }},
      {"LoadFullScreenPicture rule", "Data07.pkd", kit::OffsetBase::AfterIndex, false,
       kFullScreenReadBufferBytes,
       [](int i, std::vector<uint8_t>& colour, std::vector<uint8_t>&) {
         return LoadFullScreenPicture(colour, 1, i);
       }},
      {"LoadSpritePicture", "data01.pkd", kit::OffsetBase::FileStart, true, kW * kH * 4 + 10000,
       [](int i, std::vector<uint8_t>& colour, std::vector<uint8_t>& mask) {
         return LoadSpritePicture(i, colour, mask, kW, kH);
       }},
      {"LoadPartsPicture", "data08.pkd", kit::OffsetBase::FileStart, true, kW * kH * 4 + 10000,
       [](int i, std::vector<uint8_t>& colour, std::vector<uint8_t>& mask) {
         return LoadPartsPicture(i, colour, mask, kW, kH);
       }},
  };
}

// The encoding must match the reader's, since the tests feed each reader its own kind of stream.
kit::Bytes Encode(const Reader& reader, const kit::Picture& picture) {
  return reader.withAlpha ? kit::EncodeRle32(picture) : kit::EncodeRle24(picture);
}

class PictureArchives : public test::SmallScreenTest {
 protected:
  // A screen-size picture buffer and its mask, filled with the sentinel.
  std::vector<uint8_t> colour = std::vector<uint8_t>(PictureBufferBytes(), kSentinel);
  std::vector<uint8_t> mask = std::vector<uint8_t>(PictureBufferBytes(), kSentinel);

  // Compares the destination with the picture put into the archive. The mask is checked only for
  // formats with alpha, because the other readers never receive it.
  void ExpectPicture(const kit::Picture& picture, bool withAlpha) {
    // Stops here on a wrong size, since the iterators below reach to byte 96 and the 8 bytes after
    // it.
    ASSERT_EQ(colour.size(), kPictureBytes + 8);
    EXPECT_TRUE(std::equal(picture.bgr.begin(), picture.bgr.end(), colour.begin()));
    // The 8 spare bytes are not part of the picture.
    EXPECT_EQ(std::vector<uint8_t>(colour.begin() + kPictureBytes, colour.end()),
              std::vector<uint8_t>(8, kSentinel));
    if (withAlpha) {
      const kit::Bytes expectedMask = picture.MaskBytes();
      EXPECT_TRUE(std::equal(expectedMask.begin(), expectedMask.end(), mask.begin()));
    }
  }
};

TEST_F(PictureArchives, EachReaderFindsEveryItemInItsOffsetBase) {
  for (const Reader& reader : Readers()) {
    SCOPED_TRACE(reader.name);
    std::vector<kit::Bytes> items;
    for (int n = 0; n < 3; ++n) items.push_back(Encode(reader, Numbered(n)));
    // Offsets are built with the base that the reader expects; with the wrong base an item would
    // be looked for at the wrong place.
    Write(reader.archive, kit::BuildArchive(items, reader.base));
    // Item 2 is the last: it runs to the end of the file.
    for (int n : {1, 0, 2}) {
      // Refilled for each item, so that bytes left by the previous one cannot satisfy the
      // comparison.
      std::fill(colour.begin(), colour.end(), kSentinel);
      std::fill(mask.begin(), mask.end(), kSentinel);
      ASSERT_TRUE(reader.load(n, colour, mask)) << "item " << n;
      ExpectPicture(Numbered(n), reader.withAlpha);
    }
  }
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_TRUE(platform.boxes.empty());
}

// Item 0 is three single pixels, so the start of item 1 is written with a
// letter digit (0xa after the index, 0x4d from the file start).
std::vector<kit::Bytes> SpoilableItems(const Reader& reader) {
  using test::SmallScreenTest;
  // In RLE24 the item takes 1 flag byte + 3 * 3 = 10 bytes, hence 0xa. In RLE32 it takes 1 + 3 * 4
  // = 13, which after 64 bytes of index gives 77, or 0x4d. Without a letter digit the uppercase
  // cases would change nothing.
  const kit::Picture three = SmallScreenTest::Numbered(5, 3, 1);
  kit::Bytes first = reader.withAlpha ? kit::EncodeRle32Runs(std::vector<kit::RleRun>{
                                            {three.At(0, 0), 1, {}}, {three.At(1, 0), 2, {}},
                                            {three.At(2, 0), 3, {}}})
                                      : kit::EncodeRle24Runs(std::vector<kit::RleRun>{
                                            {three.At(0, 0), 1, {}}, {three.At(1, 0), 2, {}},
                                            {three.At(2, 0), 3, {}}});
  // Items 1 and 2 are whole screen pictures, Numbered by their index. A case that is expected to
  // load must therefore use one of these two.
  return {first, Encode(reader, SmallScreenTest::Numbered(1)),
          Encode(reader, SmallScreenTest::Numbered(2))};
}

// One way of damaging an archive, the item then asked for, and whether the load should still
// succeed.
struct Spoil {
  std::string name;
  int index;
  bool loads;
  std::function<void(kit::Bytes&, const Reader&)> apply;
};

// Overwrites the eight hex digits of one index entry. The string must hold at least eight
// characters, as exactly eight are copied.
void SetDigits(kit::Bytes& archive, size_t entry, const char* digits) {
  std::copy(digits, digits + 8, archive.begin() + kit::ArchiveDigitsAt(entry));
}

// The first case is the control: it shows that the archive loads before damage, so the later
// failures come from the damage. An item ends where the next entry starts, so spoiling entry 1
// affects item 0 as well as item 1. The last item ends with the file, so growing the file makes
// item 2 too large for the read buffer.
std::vector<Spoil> Spoils() {
  return {
      {"the unspoilt archive loads", 1, true, [](kit::Bytes&, const Reader&) {}},
      {"index at the terminator", 3, false, [](kit::Bytes&, const Reader&) {}},
      {"index far beyond the terminator", 1000, false, [](kit::Bytes&, const Reader&) {}},
      {"negative index", -1, false, [](kit::Bytes&, const Reader&) {}},
      {"no terminator", 1, false,
       [](kit::Bytes& a, const Reader&) { a.resize(3 * kit::kArchiveEntryBytes); }},
      {"empty file", 0, false, [](kit::Bytes& a, const Reader&) { a.clear(); }},
      {"uppercase digits in the start", 1, false,
       [](kit::Bytes& a, const Reader&) {
         for (size_t i = 0; i < 8; ++i) {
           uint8_t& c = a[kit::ArchiveDigitsAt(1) + i];
           // The value of the digit stays the same, 0000000a becoming 0000000A, so only the case
           // of the letter can cause the refusal.
           if (c >= 'a' && c <= 'f') c = static_cast<uint8_t>(c - 'a' + 'A');
         }
       }},
      {"uppercase digits in the end", 0, false,
       [](kit::Bytes& a, const Reader&) {
         // The same change to entry 1 as above, but item 0 is asked for, which uses these digits
         // as its end.
         for (size_t i = 0; i < 8; ++i) {
           uint8_t& c = a[kit::ArchiveDigitsAt(1) + i];
           if (c >= 'a' && c <= 'f') c = static_cast<uint8_t>(c - 'a' + 'A');
         }
       }},
      {"a digit that is no digit", 1, false,
       [](kit::Bytes& a, const Reader&) { a[kit::ArchiveDigitsAt(1) + 3] = 'g'; }},
      {"start after end", 1, false,
       [](kit::Bytes& a, const Reader&) {
         // Exchanges the starts of items 1 and 2, so item 1 begins at the larger offset and ends
         // at the smaller.
         for (size_t i = 0; i < 8; ++i)
           std::swap(a[kit::ArchiveDigitsAt(1) + i], a[kit::ArchiveDigitsAt(2) + i]);
       }},
      {"end past the file", 1, false,
       [](kit::Bytes& a, const Reader&) { SetDigits(a, 2, "00ffffff"); }},
      {"last item starting past the file", 2, false,
       [](kit::Bytes& a, const Reader&) { SetDigits(a, 2, "00ffffff"); }},
      {"item larger than the read buffer", 2, false,
       [](kit::Bytes& a, const Reader& reader) { a.resize(a.size() + reader.readBufferBytes); }},
  };
}

TEST_F(PictureArchives, BadIndexesAndOffsetsFailAndLeaveTheDestination) {
  for (const Reader& reader : Readers()) {
    for (const Spoil& spoil : Spoils()) {
      SCOPED_TRACE(reader.name + ": " + spoil.name);
      // Built anew for each case, so that damage does not add up.
      kit::Bytes archive = kit::BuildArchive(SpoilableItems(reader), reader.base);
      spoil.apply(archive, reader);
      Write(reader.archive, archive);
      std::fill(colour.begin(), colour.end(), kSentinel);
      std::fill(mask.begin(), mask.end(), kSentinel);
      EXPECT_EQ(reader.load(spoil.index, colour, mask), spoil.loads);
      if (spoil.loads) {
        ExpectPicture(Numbered(spoil.index), reader.withAlpha);
      } else {
        // The whole destination is compared, spare bytes included: a reader must find the fault
        // before it writes its first byte.
        EXPECT_EQ(colour, std::vector<uint8_t>(PictureBufferBytes(), kSentinel));
        EXPECT_EQ(mask, std::vector<uint8_t>(PictureBufferBytes(), kSentinel));
      }
    }
  }
  // Unlike a missing file, a bad index or offset is reported only through the return value.
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(PictureArchives, SpriteNumbersFrom1502ReadTheSecondSpriteArchive) {
  // 1501 empty items, then item 1501.
  std::vector<kit::Bytes> low(1501);
  // The empty items take indexes 0 to 1500, so this one is number 1501, the last that is read from
  // data01.pkd. Number 1502 then becomes item 0 of data05.pkd and 1503 item 1.
  low.push_back(kit::EncodeRle32(Numbered(71)));
  Write("data01.pkd", kit::BuildArchive(low, kit::OffsetBase::FileStart));
  Write("data05.pkd",
        kit::BuildArchive({kit::EncodeRle32(Numbered(72)), kit::EncodeRle32(Numbered(73))},
                          kit::OffsetBase::FileStart));
  for (auto [number, picture] : {std::pair{1501, 71}, {1502, 72}, {1503, 73}}) {
    SCOPED_TRACE(number);
    // The mask is not refilled, but an old one would still show: pixel n % 16 of the top row has
    // alpha n * 11 cut to a byte, which is 13 at pixel 7 for 71 and 24 at pixel 8 for 72.
    std::fill(colour.begin(), colour.end(), kSentinel);
    ASSERT_TRUE(LoadSpritePicture(number, colour, mask, kW, kH));
    ExpectPicture(Numbered(picture), true);
  }
}

TEST_F(PictureArchives, SpritesDecodeTheSizeTheCallerNames) {
  const kit::Picture sprite = Numbered(9, 8, 2);
  Write("data08.pkd", kit::BuildArchive({kit::EncodeRle32(sprite)}, kit::OffsetBase::FileStart));
  ASSERT_TRUE(LoadPartsPicture(0, colour, mask, 8, 2));
  EXPECT_TRUE(std::equal(sprite.bgr.begin(), sprite.bgr.end(), colour.begin()));
  // The sprite is 8 * 2 * 3 = 48 bytes, so the remaining 56 of the 104 must keep the sentinel,
  // although the screen is larger than the sprite.
  EXPECT_EQ(std::vector<uint8_t>(colour.begin() + sprite.bgr.size(), colour.end()),
            std::vector<uint8_t>(colour.size() - sprite.bgr.size(), kSentinel));
  // A size of no pixels decodes nothing.
  std::fill(colour.begin(), colour.end(), kSentinel);
  EXPECT_FALSE(LoadPartsPicture(0, colour, mask, 0, 2));
  EXPECT_FALSE(LoadPartsPicture(0, colour, mask, 8, -1));
  EXPECT_EQ(colour, std::vector<uint8_t>(PictureBufferBytes(), kSentinel));
}

TEST_F(PictureArchives, ReadRawFrameCopiesFrameN) {
  const std::vector<kit::Picture> frames = {Numbered(0), Numbered(1), Numbered(2)};
  Write("data05.pkd", kit::BuildRawFrameArchive(frames));
  std::vector<uint8_t> dst(kW * kH * 4 + 10000, kSentinel);
  ASSERT_TRUE(ReadRawFrame(2, dst));
  EXPECT_TRUE(std::equal(frames[2].bgr.begin(), frames[2].bgr.end(), dst.begin()));
  // The buffer is far larger than a frame, and the copy must stop after 96 bytes.
  EXPECT_EQ(dst[kPictureBytes], kSentinel);
  ASSERT_TRUE(ReadRawFrame(0, dst));
  EXPECT_TRUE(std::equal(frames[0].bgr.begin(), frames[0].bgr.end(), dst.begin()));

  // Past the end, negative, or into too small a buffer: nothing is written.
  for (int index : {3, 100, -1}) {
    std::vector<uint8_t> untouched(dst.size(), kSentinel);
    EXPECT_FALSE(ReadRawFrame(index, untouched)) << index;
    EXPECT_EQ(untouched, std::vector<uint8_t>(dst.size(), kSentinel)) << index;
  }
  // One byte short of a frame: the read is refused as a whole, not shortened to fit.
  std::vector<uint8_t> small(kPictureBytes - 1, kSentinel);
  EXPECT_FALSE(ReadRawFrame(1, small));
  EXPECT_EQ(small, std::vector<uint8_t>(kPictureBytes - 1, kSentinel));
  // A frame cut short by the end of the file is not read at all.
  kit::Bytes cut = kit::BuildRawFrameArchive(frames);
  // Takes the last byte of frame 2. The destination still holds frame 0 from the earlier read,
  // which is what the check after the failed read looks for.
  cut.pop_back();
  Write("data05.pkd", cut);
  EXPECT_FALSE(ReadRawFrame(2, dst));
  EXPECT_TRUE(std::equal(frames[0].bgr.begin(), frames[0].bgr.end(), dst.begin()));
  EXPECT_EQ(QuitFlag.load(), 0);
}

// A reader call that finds no archive, and the message text it must produce.
struct MissingCase {
  std::string name;
  std::function<bool()> call;
  const char* text;
};

TEST_F(PictureArchives, MissingArchivesAreReportedAndLeaveRenderLockFree) {
  // エラーコード[0x18568700] and the others
  const char* kPicture = "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x18568700]";
  // These texts are CP932 bytes. A \x escape runs on through hex digits, so each one here ends at
  // a character that is not one, such as G, R, h or the bracket.
  const char* kSprite = "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x18569501]";
  const char* kRaw = "\x83G\x83\x89\x81[\x83R\x81[\x83h[0x18947805]";
  // The reader chooses the code, not the file: data05.pkd gives one text when read as sprites and
  // another when read as raw frames. The case with number -3 shows that the missing file is
  // reported even when the number is bad too.
  const std::vector<MissingCase> cases = {
      {"Data00.pkd", [&] { return LoadFullScreenPicture(colour, 0, 0); }, kPicture},
      {"Data07.pkd", [&] { return LoadFullScreenPicture(colour, 3, 0); }, kPicture},
      {"data01.pkd", [&] { return LoadSpritePicture(4, colour, mask, kW, kH); }, kSprite},
      {"data05.pkd as sprites", [&] { return LoadSpritePicture(1502, colour, mask, kW, kH); },
       kSprite},
      {"data08.pkd", [&] { return LoadPartsPicture(0, colour, mask, kW, kH); }, kSprite},
      {"data05.pkd as raw frames", [&] { return ReadRawFrame(0, colour); }, kRaw},
      {"Data00.pkd for a negative number", [&] { return LoadFullScreenPicture(colour, 0, -3); },
       kPicture},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case; otherwise the flag and box of the case before would count for this
    // one.
    QuitFlag = 0;
    platform.boxes.clear();
    EXPECT_FALSE(c.call());
    EXPECT_EQ(QuitFlag.load(), 1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].caption, kTextFileMissingCaption);
    EXPECT_EQ(platform.boxes[0].text, c.text);
    bool lockFree = false;
    // Tried from a second thread because a try on the calling thread proves nothing: a recursive
    // lock would let its owner in again, and trying a plain mutex one already holds is undefined.
    std::thread other([&] {
      lockFree = RenderLock.try_lock();
      if (lockFree) RenderLock.unlock();
    });
    // The result may be read only after the join.
    other.join();
    EXPECT_TRUE(lockFree);
  }
  EXPECT_EQ(colour, std::vector<uint8_t>(PictureBufferBytes(), kSentinel));
  EXPECT_EQ(mask, std::vector<uint8_t>(PictureBufferBytes(), kSentinel));
}

// The readers hold RenderLock while they run: a picture is never seen half
// decoded by the render thread.
TEST_F(PictureArchives, ReadersHoldRenderLockWhileTheyRun) {
  Write("Data00.pkd",
        kit::BuildArchive({kit::EncodeRle24(Numbered(3))}, kit::OffsetBase::AfterIndex));
  bool started = false;
  std::thread holder;
  {
    // Taken before the thread starts, so the reader has to wait however soon it runs.
    RenderLockGuard lock(RenderLock);
    holder = std::thread([&] {
      started = true;
      LoadFullScreenPicture(colour, 0, 0);
    });
    // The reader cannot run while this thread holds the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // EXPECT rather than ASSERT matters here: returning early would destroy a joinable thread and
    // end the program.
    EXPECT_EQ(colour, std::vector<uint8_t>(PictureBufferBytes(), kSentinel));
  }
  // Must stay outside the block above: joining with the lock still held would wait forever for a
  // reader that waits for the lock.
  holder.join();
  EXPECT_TRUE(started);
  ExpectPicture(Numbered(3), false);
}

}  // namespace
}  // namespace tsumugi
