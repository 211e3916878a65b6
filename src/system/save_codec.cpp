// The two records of a save file, field by field, little-endian, each
// single-byte field XORed with its constant.
#include <cstring>

#include "common/masks.h"
#include "system/save_image.h"

namespace tsumugi {
namespace {

constexpr uint8_t T = kSaveStateMask;
constexpr uint8_t K = kSaveCounterMask;
constexpr uint8_t P = kSavePictureMask;

// Writes and reads run the same field list, so that the two cannot drift
// apart: the visitor either stores or loads each field at the cursor.
class Writer {
 public:
  // Nothing here checks the end of the span. The buffer must hold every byte of the field list,
  // which the fixed-size parameters of the encode functions are there to provide.
  explicit Writer(std::span<uint8_t> out) : out_(out) {}
  size_t at() const { return at_; }
  // Takes a const reference so that one field list compiles for a const image here and a mutable
  // one in Reader.
  void Byte(const uint8_t& v, uint8_t mask = 0) { out_[at_++] = static_cast<uint8_t>(v ^ mask); }
  void SignedByte(const int8_t& v) { out_[at_++] = static_cast<uint8_t>(v); }
  void Chars(const char* v, size_t n, uint8_t mask) {
    for (size_t i = 0; i < n; ++i) out_[at_++] = static_cast<uint8_t>(static_cast<uint8_t>(v[i]) ^ mask);
  }
  // The mask is applied before the split into bytes, lowest first: 0x01020304 without a mask is
  // written as 04 03 02 01.
  void Int(const int32_t& v, uint32_t mask = 0) {
    const uint32_t u = static_cast<uint32_t>(v) ^ mask;
    for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<uint8_t>(u >> (8 * i));
  }
  // Takes two bytes, high part first, unlike the little-endian integers. Values out of range are
  // clamped on the way, so they do not come back unchanged.
  void Counter(const int32_t& v) {
    const Base255Number n = ToBase255Number(v);
    out_[at_++] = n.hi;
    out_[at_++] = n.lo;
  }
  void Zeros(size_t n) {
    std::memset(out_.data() + at_, 0, n);
    at_ += n;
  }

 private:
  std::span<uint8_t> out_;
  size_t at_ = 0;
};

// Mirrors Writer method for method, with the same names and the same number of bytes consumed. A
// change in the width of one must be made in the other, or every later field shifts.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  size_t at() const { return at_; }
  void Byte(uint8_t& v, uint8_t mask = 0) { v = static_cast<uint8_t>(in_[at_++] ^ mask); }
  void SignedByte(int8_t& v) { v = static_cast<int8_t>(in_[at_++]); }
  void Chars(char* v, size_t n, uint8_t mask) {
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<char>(in_[at_++] ^ mask);
  }
  void Int(int32_t& v, uint32_t mask = 0) {
    uint32_t u = 0;
    // The byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in_[at_++]) << (8 * i);
    v = static_cast<int32_t>(u ^ mask);
  }
  void Counter(int32_t& v) {
    Base255Number n;
    n.hi = in_[at_++];
    n.lo = in_[at_++];
    v = Base255Value(n);
  }
  // Skips the padding without looking at it, so nonzero bytes there are accepted and the image's
  // own padding is left alone.
  void Zeros(size_t n) { at_ += n; }

 private:
  std::span<const uint8_t> in_;
  size_t at_ = 0;
};

// Ten integers, 40 bytes. The mask covers the six rectangle fields and not the last four.
template <class Io, class Record>
void Layer(Io& io, Record& r, uint32_t rectMask = 0) {
  io.Int(r.x, rectMask);
  io.Int(r.y, rectMask);
  io.Int(r.srcX, rectMask);
  io.Int(r.srcY, rectMask);
  io.Int(r.width, rectMask);
  io.Int(r.height, rectMask);
  io.Int(r.alpha);
  io.Int(r.imageId);
  io.Int(r.state);
  io.Int(r.speed);
}

// Twelve integers, 48 bytes. Width and height come before the source position here, the reverse of
// Layer, so the two lists cannot be swapped.
template <class Io, class Record>
void Layout(Io& io, Record& r) {
  io.Int(r.x);
  io.Int(r.y);
  io.Int(r.width);
  io.Int(r.height);
  io.Int(r.srcX);
  io.Int(r.srcY);
  io.Int(r.hoverSrcX);
  io.Int(r.hoverSrcY);
  io.Int(r.enabled);
  io.Int(r.w9);
  io.Int(r.w10);
  io.Int(r.w11);
}

// Six integers of slot state followed by nine for each frame. The number of frames comes from the
// array in the slot type, so resizing it changes the file format.
template <class Io, class Slot>
void Anime(Io& io, Slot& s) {
  io.Int(s.frame);
  io.Int(s.lastChange);
  io.Int(s.entry);
  io.Int(s.mode);
  io.Int(s.pause);
  io.Int(s.lastFrame);
  for (auto& f : s.frames) {
    io.Int(f.x);
    io.Int(f.y);
    io.Int(f.srcX);
    io.Int(f.srcY);
    io.Int(f.width);
    io.Int(f.height);
    io.Int(f.delay);
    io.Int(f.unused);
    io.Int(f.picture);
  }
}

// Takes 48 bytes per slot, the same as a menu object, though the fields differ.
template <class Io, class Slot>
void MenuSlotFields(Io& io, Slot& m) {
  io.Int(m.x);
  io.Int(m.y);
  io.Int(m.w);
  io.Int(m.h);
  io.Int(m.pageHoverX);
  io.Int(m.pageHoverY);
  io.Int(m.hoverSrcX);
  io.Int(m.hoverSrcY);
  io.Int(m.kind);
  io.Int(m.target);
  io.Int(m.condition);
  io.Int(m.extra);
}

template <class Io, class Object>
void MenuObjectFields(Io& io, Object& m) {
  io.Int(m.x);
  io.Int(m.y);
  io.Int(m.w);
  io.Int(m.h);
  io.Int(m.srcX);
  io.Int(m.srcY);
  io.Int(m.aux0);
  io.Int(m.aux1);
  io.Int(m.kind);
  io.Int(m.value);
  io.Int(m.aux2);
  io.Int(m.extra);
}

// The order of these calls is the file format. Adding, removing or moving a field shifts
// everything after it and makes existing saves unreadable. The masks differ by field too: flags
// use T, counters K and most picture or sound numbers P.
template <class Io, class Image>
void StateBlock(Io& io, Image& s) {
  io.Byte(s.gameMode, T);
  for (auto& f : s.flags) io.Byte(f, T);
  for (auto& c : s.counters) io.Byte(c, K);
  io.Byte(s.scriptNumber, T);
  // Saved in two bytes, so a counter above kBase255Max is stored as that maximum.
  io.Counter(s.commandCounter);
  io.Byte(s.reserved, T);
  io.Chars(s.titlePrefix, kSaveTitlePrefixBytes, T);
  io.Counter(s.backgroundPicture);
  io.Byte(s.secondBackgroundPicture, P);
  Layer(io, s.messageWindow);
  Layer(io, s.characterA);
  Layer(io, s.characterB);
  Layer(io, s.modePanel);
  for (auto& b : s.buttons) {
    io.Int(b.picture);
    io.Byte(b.flag);
    // The padding is written as zeros instead of being copied, so equal states give equal bytes.
    io.Zeros(sizeof b.pad);
  }
  for (auto& a : s.animeSlots) Anime(io, a);
  for (auto& m : s.menuSlots) MenuSlotFields(io, m);
  for (auto& m : s.menuObjects) MenuObjectFields(io, m);
  io.Byte(s.bgmTrack, P);
  io.Byte(s.speaker, P);
  io.Byte(s.menuEntry, P);
  io.Counter(s.messageIndex);
  io.Byte(s.voice, P);
  io.Byte(s.voiceAttached);
  io.Byte(s.windowState, T);
}

// Like StateBlock, its call order fixes the layout. It must produce exactly kSaveTrailerBytes, the
// extent of the spans that both directions are given.
template <class Io, class Image>
void Trailer(Io& io, Image& t) {
  io.Chars(t.title, kSaveTitleBytes, T);
  io.Counter(t.scriptNumber);
  auto& m = t.tempMovie;
  io.Byte(m.active);
  // Fills the flag byte up to four, so the integers that follow start four bytes after the flag.
  io.Zeros(3);
  io.Int(m.scriptIndex);
  io.Int(m.line);
  io.Int(m.waitCounter);
  io.Int(m.waitLength);
  io.Int(m.loopLimit);
  io.Int(m.loopCounter);
  io.Int(m.frameInLoop);
  io.Int(m.framesPerLoop);
  io.Int(m.jumpBack);
  io.Int(m.returnFrame);
  for (auto& b : t.jpegBackground) io.Byte(b);
  for (auto& counters : t.layerAnimationCounters)
    for (auto& c : counters) io.Int(c);
  for (auto& v : t.randomSe.list) io.Int(v);
  io.Int(t.randomSe.interval);
  io.Int(t.randomSe.count);
  io.Int(t.randomSe.frameCounter);
  io.Int(t.randomSe.active);
  Layer(io, t.objectPart);
  Layer(io, t.windowGeometry);
  Layer(io, t.messageText);
  // The one layer here with a masked rectangle. P is a single byte widened to 32 bits, so it
  // alters just the lowest byte of each of the six integers.
  Layer(io, t.freeParts, P);
  Layout(io, t.rollAnime);
  for (auto& r : t.charaMode) Layer(io, r);
  for (auto& v : t.blinkTicks) io.Int(v);
  for (auto& v : t.blinkFrames) io.Int(v);
  for (auto& v : t.blinkWaits) io.Int(v);
  for (auto& v : t.blinkPhases) io.Int(v);
  for (auto& v : t.reserved) io.Byte(v);
  for (auto& table : t.blinkTables)
    for (auto& v : table) io.SignedByte(v);
  // Plain integers with no range applied on reading; IsRestorableSave later rejects positions
  // outside the table.
  for (auto& v : t.blinkPositions) io.Int(v);
  io.Byte(t.fontSet);
  io.Zeros(3);
  io.Int(t.fontX);
  io.Int(t.fontY);
}

}  // namespace

// Negative values become 0 and large ones kBase255Max, so that the quotient fits its byte. For
// example, 300 gives hi 1 and lo 45, and -5 gives 0 and 0.
Base255Number ToBase255Number(int32_t value) {
  const int32_t v = value < 0 ? 0 : value > kBase255Max ? kBase255Max : value;
  return {static_cast<uint8_t>(v / 255), static_cast<uint8_t>(v % 255)};
}

// Undoes ToBase255Number for values it did not clamp: 1 and 45 give 1 * 255 + 45 = 300.
int32_t Base255Value(Base255Number n) { return n.hi * 255 + n.lo; }

void EncodeSaveStateBlock(const SaveStateImage& image,
                          std::span<uint8_t, kSaveStateBlockBytes> out) {
  Writer w(out);
  StateBlock(w, image);
}

void EncodeSaveTrailer(const SaveTrailerImage& image, std::span<uint8_t, kSaveTrailerBytes> out) {
  Writer w(out);
  Trailer(w, image);
}

// Decodes without judging the values; range checks are left to IsRestorableSave, so the result
// must not be applied before it passes.
SaveStateImage DecodeSaveStateBlock(std::span<const uint8_t, kSaveStateBlockBytes> bytes) {
  SaveStateImage image;
  Reader r(bytes);
  StateBlock(r, image);
  return image;
}

SaveTrailerImage DecodeSaveTrailer(std::span<const uint8_t, kSaveTrailerBytes> bytes) {
  SaveTrailerImage image;
  Reader r(bytes);
  Trailer(r, image);
  return image;
}

}  // namespace tsumugi
