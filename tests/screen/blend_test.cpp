/*
 * Checks the byte-blending routines against plain integer formulas written out here, for the
 * public entry points and for each form that the running processor supports. The formulas are the
 * reference for runs of whole groups of 8 and for rows of arbitrary length and stride. Further
 * tests feed random, unaligned data to the portable form and require the same bytes from the other
 * forms. Because whole buffers are compared, a write outside the rows fails as well. A change in
 * rounding must be made in the formulas and in each form together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "screen/blend.h"

namespace tsumugi {
namespace {

// The routines as callers see them, and every form behind them that this
// processor runs.
std::vector<BlendKernels> Kernels() {
  // The public functions go in as one more kernel, so whichever form they choose at run time
  // passes through the same checks as the forms called directly.
  std::vector<BlendKernels> kernels = {
      {"dispatched", &BlendRun, &BlendMaskedRun, &BlendMaskedRunBiased}};
  for (const BlendKernels& k : AvailableBlendKernels()) kernels.push_back(k);
  return kernels;
}
// Filled once before main and only read afterwards, so the tests can loop over it freely.
const std::vector<BlendKernels> kKernels = Kernels();

// Rounds towards minus infinity, whereas C++ division rounds towards zero. For -25500 it gives
// -((25500 + 255) / 256) = -100, where plain division would give -99. This is why blends downwards
// and upwards differ by one at alpha 255.
int FloorDiv256(int x) { return x >= 0 ? x / 256 : -((-x + 255) / 256); }

// Alpha runs to 256, not 255, and 256 is the value that gives an exact copy.
int Clamped(int a) { return std::clamp(a, 0, 256); }

// From 100 to 200 at alpha 255: 100 * 255 = 25500, which is 99 after the division, so the result
// is 199. From 200 to 100 the floor gives -100 and the copy is exact.
int PlainFormula(int d, int s, int a) { return d + FloorDiv256((s - d) * Clamped(a)); }

// The mask is applied first and alpha to its result, with a rounding after each. From 0 to 255
// with mask 128 and alpha 255: 32640 / 256 gives 127, then 127 * 255 = 32385 gives 126. Merging
// both factors into one multiplication could change the bytes.
int MaskedFormula(int d, int s, int m, int a) {
  const int t = d + FloorDiv256((s - d) * m);
  return d + FloorDiv256((t - d) * Clamped(a));
}

// Adds 96 before the division, so a positive product rounds up once its remainder reaches 160: for
// d 0, s 1, m 160, 160 + 96 = 256 gives 1. A negative product must lower by at least one: d 10, s
// 9, m 50 gives -50 + 96 = 46, hence 0, which becomes -1 and the result 9. A mask of 0 gives
// product 0 and changes nothing.
int BiasedFormula(int d, int s, int m, int a) {
  const int p = (s - d) * m;
  int q = FloorDiv256(p + 96);
  if (p < 0) q = std::min(-1, q);
  const int t = d + q;
  return d + FloorDiv256((t - d) * Clamped(a));
}

enum class Routine { Plain, Masked, Biased };

// Gives the three routines one signature so that the tests can loop over them. The plain routine
// takes no mask, and whatever is passed for it is dropped.
int Apply(const BlendKernels& k, Routine routine, uint8_t* dst, const uint8_t* src, const uint8_t* mask,
          int bytes, int alpha) {
  switch (routine) {
    case Routine::Plain: return k.run(dst, src, bytes, alpha);
    case Routine::Masked: return k.masked(dst, src, mask, bytes, alpha);
    case Routine::Biased: return k.biased(dst, src, mask, bytes, alpha);
  }
  return 99;
}

// The cases callers rely on, each on a run of 56 bytes (a 32-byte, a 16-byte
// and an 8-byte step of the vector forms).
struct EdgeCase {
  // Printed when the case fails, since the numbers alone would not say which rule was broken.
  const char* what;
  Routine routine;
  // Destination, source, mask and alpha. They are ints so that alpha can be -40 or 999; the other
  // three are narrowed to bytes by the test and must lie in 0 to 255.
  int d, s, m, a;
  int expected;
};
// The expected bytes are written as numbers, not computed by the formulas above, so a mistake
// shared by formula and routine still shows. For mask 255 and alpha 255 from 100 to 200, the first
// stage gives 99, then 99 * 255 = 25245 gives 98, hence 198.
const EdgeCase kEdgeCases[] = {
    {"half way down", Routine::Plain, 200, 100, 0, 128, 150},
    {"copy at 255 down is exact", Routine::Plain, 200, 100, 0, 255, 100},
    {"copy at 255 up lands one short", Routine::Plain, 100, 200, 0, 255, 199},
    {"copy of 200 over 0", Routine::Plain, 0, 200, 0, 255, 199},
    {"alpha 256 is the exact copy up", Routine::Plain, 100, 200, 0, 256, 200},
    {"alpha 256 is the exact copy down", Routine::Plain, 200, 100, 0, 256, 100},
    {"alpha 0 keeps the destination", Routine::Plain, 37, 250, 0, 0, 37},
    {"alpha below 0 acts as 0", Routine::Plain, 37, 250, 0, -40, 37},
    {"alpha above 256 acts as 256", Routine::Plain, 37, 250, 0, 999, 250},
    {"mask 0 keeps the destination", Routine::Masked, 90, 255, 0, 255, 90},
    {"mask 128 from 0 to 255", Routine::Masked, 0, 255, 128, 255, 126},
    {"mask 255 alpha 255 upward loses one per stage", Routine::Masked, 100, 200, 255, 255, 198},
    {"mask 255 alpha 255 downward is the copy", Routine::Masked, 200, 100, 255, 255, 100},
    {"biased small negative product still lowers", Routine::Biased, 10, 9, 50, 256, 9},
    {"biased small positive product rounds up", Routine::Biased, 0, 1, 160, 256, 1},
    {"unbiased small positive product stays", Routine::Masked, 0, 1, 160, 256, 0},
    {"biased mask 0 keeps the destination", Routine::Biased, 77, 3, 0, 255, 77},
};

TEST(BlendRoutines, EdgeCasesGiveTheFormulaBytes) {
  for (const BlendKernels& k : kKernels) {
    for (const EdgeCase& c : kEdgeCases) {
      std::vector<uint8_t> dst(56, static_cast<uint8_t>(c.d));
      const std::vector<uint8_t> src(56, static_cast<uint8_t>(c.s));
      const std::vector<uint8_t> mask(56, static_cast<uint8_t>(c.m));
      EXPECT_EQ(Apply(k, c.routine, dst.data(), src.data(), mask.data(), 56, c.a), kBlendDone);
      // Checks each byte, because the vector steps that make up the 56 bytes could go wrong
      // separately.
      for (size_t i = 0; i < dst.size(); ++i)
        ASSERT_EQ(dst[i], c.expected) << k.name << ": " << c.what << " at byte " << i;
    }
  }
}

// The length is checked before anything is written. 12 is the telling case: it holds one whole
// group of 8, but that group must not be blended either.
TEST(BlendRoutines, LengthsThatAreNotPositiveMultiplesOf8WriteNothing) {
  for (const BlendKernels& k : kKernels) {
    for (Routine routine : {Routine::Plain, Routine::Masked, Routine::Biased}) {
      for (int bytes : {0, 4, 12, 7, 1, -8, -16}) {
        std::vector<uint8_t> dst(32, 11);
        const std::vector<uint8_t> src(32, 222);
        const std::vector<uint8_t> mask(32, 255);
        EXPECT_EQ(Apply(k, routine, dst.data(), src.data(), mask.data(), bytes, 255),
                  kBlendBadLength)
            << k.name << " bytes " << bytes;
        EXPECT_EQ(dst, std::vector<uint8_t>(32, 11)) << k.name << " bytes " << bytes;
      }
    }
  }
}

TEST(BlendRoutines, TouchOnlyTheirRun) {
  for (const BlendKernels& k : kKernels) {
    for (Routine routine : {Routine::Plain, Routine::Masked, Routine::Biased}) {
      for (int bytes : {8, 16, 24, 40, 56, 72}) {
        // Leaves 8 bytes in front of the run and 8 behind it to catch stray writes.
        std::vector<uint8_t> dst(bytes + 16, 11);
        const std::vector<uint8_t> src(bytes + 16, 222);
        const std::vector<uint8_t> mask(bytes + 16, 255);
        ASSERT_EQ(Apply(k, routine, dst.data() + 8, src.data() + 8, mask.data() + 8, bytes, 255),
                  kBlendDone);
        for (int i = 0; i < bytes + 16; ++i) {
          const bool inside = i >= 8 && i < 8 + bytes;
          // 222 over 11 at mask 255 and alpha 255 gives 221 or 220, so each blended byte differs
          // from 11, and a byte still at 11 was not touched.
          EXPECT_EQ(dst[i] != 11, inside) << k.name << " bytes " << bytes << " at " << i;
        }
      }
    }
  }
}

// Every destination and source byte, per alpha.
class BlendExhaustive : public ::testing::TestWithParam<int> {};

TEST_P(BlendExhaustive, BlendRunMatchesTheFormulaForEveryPair) {
  const int alpha = GetParam();
  // 65536 bytes hold each pair of destination and source once, the pair d, s at index d * 256 + s,
  // so one call covers the whole table.
  std::vector<uint8_t> src(65536);
  std::vector<uint8_t> start(65536);
  for (int d = 0; d < 256; ++d)
    for (int s = 0; s < 256; ++s) {
      start[d * 256 + s] = static_cast<uint8_t>(d);
      src[d * 256 + s] = static_cast<uint8_t>(s);
    }
  for (const BlendKernels& k : kKernels) {
    // The routines blend in place, so each kernel gets a fresh copy of the destination.
    std::vector<uint8_t> dst = start;
    ASSERT_EQ(k.run(dst.data(), src.data(), 65536, alpha), kBlendDone);
    for (int d = 0; d < 256; ++d)
      for (int s = 0; s < 256; ++s)
        ASSERT_EQ(dst[d * 256 + s], PlainFormula(d, s, alpha))
            << k.name << " d " << d << " s " << s << " alpha " << alpha;
  }
}

// Every destination and source byte against uniform masks 0 and 255 and
// against masks that vary from byte to byte, so that across the passes every
// pair meets many masks and every mask meets many pairs.
TEST_P(BlendExhaustive, MaskedRunsMatchTheFormulaForEveryPair) {
  const int alpha = GetParam();
  std::vector<uint8_t> src(65536);
  std::vector<uint8_t> start(65536);
  for (int d = 0; d < 256; ++d)
    for (int s = 0; s < 256; ++s) {
      start[d * 256 + s] = static_cast<uint8_t>(d);
      src[d * 256 + s] = static_cast<uint8_t>(s);
    }
  std::vector<uint8_t> mask(65536);
  // Passes 0 to 11 use varying masks, pass 12 is clear and pass 13 is fully set.
  constexpr int kVaryingPasses = 12;
  for (const BlendKernels& k : kKernels) {
    for (int pass = 0; pass < kVaryingPasses + 2; ++pass) {
      // The multiplication scatters the masks over neighbouring bytes. Each pass adds 97, which is
      // odd, so a given pair meets twelve different masks in the twelve varying passes. The values
      // depend only on index and pass, so each kernel gets the same ones.
      for (size_t i = 0; i < mask.size(); ++i) {
        if (pass == kVaryingPasses) mask[i] = 0;
        else if (pass == kVaryingPasses + 1) mask[i] = 255;
        else mask[i] = static_cast<uint8_t>((i * 2654435761u >> 13) + pass * 97);
      }
      std::vector<uint8_t> masked = start;
      std::vector<uint8_t> biased = start;
      ASSERT_EQ(k.masked(masked.data(), src.data(), mask.data(), 65536, alpha), kBlendDone);
      ASSERT_EQ(k.biased(biased.data(), src.data(), mask.data(), 65536, alpha), kBlendDone);
      for (int d = 0; d < 256; ++d)
        for (int s = 0; s < 256; ++s) {
          const int i = d * 256 + s;
          const int m = mask[i];
          ASSERT_EQ(masked[i], MaskedFormula(d, s, m, alpha))
              << k.name << " masked d " << d << " s " << s << " m " << m << " alpha " << alpha;
          ASSERT_EQ(biased[i], BiasedFormula(d, s, m, alpha))
              << k.name << " biased d " << d << " s " << s << " m " << m << " alpha " << alpha;
        }
    }
  }
}

// ---- BlendRows: rows of any length, in every form ----

std::vector<BlendRowsKernel> RowsKernels() {
  // Built like the list for the fixed runs: the public BlendRows first, then the forms behind it.
  std::vector<BlendRowsKernel> kernels = {{"dispatched", &BlendRows}};
  for (const BlendRowsKernel& k : AvailableBlendRowsKernels()) kernels.push_back(k);
  return kernels;
}
const std::vector<BlendRowsKernel> kRowsKernels = RowsKernels();

int Formula(BlendForm form, int d, int s, int m, int a) {
  switch (form) {
    case BlendForm::Plain: return PlainFormula(d, s, a);
    case BlendForm::Masked: return MaskedFormula(d, s, m, a);
    case BlendForm::Biased: return BiasedFormula(d, s, m, a);
  }
  // No byte equals -1, so a form not handled above would fail the comparison.
  return -1;
}

const char* FormName(BlendForm form) {
  switch (form) {
    case BlendForm::Plain: return "plain";
    case BlendForm::Masked: return "masked";
    case BlendForm::Biased: return "biased";
  }
  return "?";
}

// Masks the fast paths look at: whole groups clear, whole groups set, and
// groups that mix, with the changes falling at every offset of a group, and
// clear and set bytes scattered one by one (a glyph's strokes).
enum class MaskKind { Varying, Clear, Set, Blocks, Speckled };

// Depends only on its arguments, so each kernel is tested with the same mask and a failure can be
// reproduced.
uint8_t MaskByte(MaskKind kind, size_t i, int pass) {
  const auto varying = static_cast<uint8_t>((i * 2654435761u >> 13) + pass * 97);
  switch (kind) {
    case MaskKind::Varying: return varying;
    case MaskKind::Clear: return 0;
    case MaskKind::Set: return 255;
    // One bit of the scattered value decides between clear and set, so the byte is never soft.
    case MaskKind::Speckled: return (varying & 0x10) != 0 ? 255 : 0;
    case MaskKind::Blocks: {
      // Blocks of 29 to 99 bytes: clear, set, varying, set, ...
      const size_t block = (i + static_cast<size_t>(pass) * 13) / (29 + (pass * 7) % 71);
      // For pass 0 the blocks are 29 bytes long: 0 to 28 clear, 29 to 57 set, then varying, then
      // set again. For pass 1 they are 36 long and start 13 bytes in, so the first change falls at
      // byte 23.
      switch (block % 4) {
        case 0: return 0;
        case 2: return varying;
        default: return 255;
      }
    }
  }
  return 0;
}

class BlendRowsExhaustive : public ::testing::TestWithParam<int> {};

// Every destination and source byte pair, cut into rows of several lengths
// (one long row, rows with tails of every size, the glyph cells' widths with
// and without tails), against every kind of mask.
TEST_P(BlendRowsExhaustive, EveryPairInRowsOfEveryLength) {
  const int alpha = GetParam();
  constexpr size_t kPairs = 65536;
  std::vector<uint8_t> src(kPairs);
  std::vector<uint8_t> start(kPairs);
  // The high byte of the index is the destination and the low byte the source, so each of the
  // 65536 pairs occurs once.
  for (size_t i = 0; i < kPairs; ++i) {
    start[i] = static_cast<uint8_t>(i >> 8);
    src[i] = static_cast<uint8_t>(i);
  }
  std::vector<uint8_t> mask(kPairs);
  for (const BlendRowsKernel& k : kRowsKernels) {
    for (BlendForm form : {BlendForm::Plain, BlendForm::Masked, BlendForm::Biased}) {
      for (MaskKind kind : {MaskKind::Varying, MaskKind::Clear, MaskKind::Set, MaskKind::Blocks,
                            MaskKind::Speckled}) {
        // A plain job reads no mask, so the other kinds would only repeat the same work.
        if (form == BlendForm::Plain && kind != MaskKind::Varying) continue;
        for (size_t rowBytes : {kPairs, size_t{1000}, size_t{4096}, size_t{96}, size_t{255},
                                size_t{256}, size_t{37}, size_t{72}, size_t{134}, size_t{192},
                                size_t{200}}) {
          for (size_t i = 0; i < kPairs; ++i)
            mask[i] = MaskByte(kind, i, static_cast<int>(rowBytes % 11));
          std::vector<uint8_t> dst = start;
          BlendRowsJob job;
          job.dst = dst.data();
          job.src = src.data();
          job.mask = mask.data();
          // The stride equals the row length, so the rows lie end to end and cut the pair table
          // without gaps.
          job.dstStride = job.srcStride = job.maskStride = static_cast<ptrdiff_t>(rowBytes);
          job.bytes = rowBytes;
          // Rounds down: rows of 1000 give 65 rows and cover 65000 bytes. The remaining 536 belong
          // to no row and must keep their starting values, which the loop below checks.
          job.rows = static_cast<int>(kPairs / rowBytes);
          job.alpha = alpha;
          job.form = form;
          k.rows(job);
          const size_t covered = rowBytes * static_cast<size_t>(job.rows);
          for (size_t i = 0; i < kPairs; ++i) {
            const int expected =
                i < covered ? Formula(form, start[i], src[i], mask[i], alpha) : start[i];
            ASSERT_EQ(dst[i], expected)
                << k.name << " " << FormName(form) << " mask kind " << static_cast<int>(kind)
                << " rows of " << rowBytes << " d " << int{start[i]} << " s " << int{src[i]}
                << " m " << int{mask[i]} << " alpha " << alpha;
          }
        }
      }
    }
  }
}

// -5 and 300 lie outside the range and must act as 0 and 256; the values around 128 and 255 are
// where rounding is most likely to slip.
INSTANTIATE_TEST_SUITE_P(Alphas, BlendRowsExhaustive,
                         ::testing::Values(-5, 0, 1, 64, 127, 128, 129, 200, 254, 255, 256, 300),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may hold only letters, digits and underscores, so a minus
                           // sign cannot go in. A second negative alpha in the list would get the
                           // same name and be refused.
                           return info.param < 0 ? "alphaNegative"
                                                 : "alpha" + std::to_string(info.param);
                         });

// Rows with gaps between them, walked upwards or downwards through memory
// (as bottom-up pictures are): only the rows' own bytes change, each by the
// formula, for lengths around every step of the vector forms.
TEST(BlendRows, RowsWithStridesTouchOnlyTheirBytes) {
  constexpr int kRows = 3;
  constexpr ptrdiff_t kGap = 5;
  for (const BlendRowsKernel& k : kRowsKernels) {
    for (BlendForm form : {BlendForm::Plain, BlendForm::Masked, BlendForm::Biased}) {
      // Lengths go up one by one to 70, then in steps of 23 to 254, then one by one to 300. Length
      // 0 is included and must change nothing.
      for (size_t bytes = 0; bytes <= 300; bytes += bytes < 70 || bytes > 240 ? 1 : 23) {
        for (bool upwards : {false, true}) {
          const ptrdiff_t stride = static_cast<ptrdiff_t>(bytes) + kGap;
          // Three rows with their gaps, and 8 spare bytes at either end.
          const size_t size = static_cast<size_t>(stride) * kRows + 16;
          std::vector<uint8_t> dst(size);
          std::vector<uint8_t> src(size);
          std::vector<uint8_t> mask(size);
          for (size_t i = 0; i < size; ++i) {
            dst[i] = static_cast<uint8_t>(i * 7 + 3);
            src[i] = static_cast<uint8_t>(i * 13 + 100);
            // 32 fully set bytes alternate with 32 that vary, so rows cross between full and soft
            // masks.
            mask[i] = static_cast<uint8_t>(i % 64 < 32 ? 255 : i * 29);
          }
          const std::vector<uint8_t> before = dst;
          // Row r starts at 8 + r * stride in memory, or the other way round.
          const size_t first = 8 + (upwards ? 0 : static_cast<size_t>(stride) * (kRows - 1));
          BlendRowsJob job;
          job.dst = dst.data() + first;
          job.src = src.data() + first;
          job.mask = mask.data() + first;
          job.dstStride = job.srcStride = job.maskStride = upwards ? stride : -stride;
          job.bytes = bytes;
          job.rows = kRows;
          job.alpha = 200;
          job.form = form;
          k.rows(job);
          for (size_t i = 0; i < size; ++i) {
            // Works on memory positions, so it holds for both directions. The test for i >= 8 must
            // come first, since i - 8 is unsigned and would wrap around.
            const bool inside =
                i >= 8 && (i - 8) % static_cast<size_t>(stride) < bytes &&
                i < 8 + static_cast<size_t>(stride) * kRows;
            const int expected =
                inside ? Formula(form, before[i], src[i], mask[i], 200) : before[i];
            ASSERT_EQ(dst[i], expected) << k.name << " " << FormName(form) << " bytes " << bytes
                                        << (upwards ? " upwards" : " downwards") << " at " << i;
          }
        }
      }
    }
  }
}

// Masks as pictures have them: runs of clear, fully set and soft bytes of
// random lengths, or noise, so that the vector forms' skips and fast paths
// start and end at every offset.
void FillRandomMask(std::mt19937& rng, uint8_t* mask, size_t bytes) {
  // The standard distribution does not accept byte types, so ints are drawn and narrowed.
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<size_t> length(1, 120);
  size_t i = 0;
  while (i < bytes) {
    // 0 gives a clear run and 1 a set one; 2 and 3 both give noise, so about half the runs are
    // soft.
    const int k = kind(rng);
    // A run is at least one byte long, so the loop moves on, and the minimum keeps the last run
    // inside the buffer.
    const size_t end = std::min(bytes, i + length(rng));
    for (; i < end; ++i)
      mask[i] = static_cast<uint8_t>(k == 0 ? 0 : k == 1 ? 255 : byte(rng));
  }
}

// The tests unpack this by position as start, src and mask, so the order of the members matters.
struct Buffers {
  std::vector<uint8_t> dst, src, mask;
};

// Destination and source bytes of noise and a mask of runs, `size` each.
Buffers RandomBuffers(std::mt19937& rng, size_t size) {
  std::uniform_int_distribution<int> byte(0, 255);
  Buffers b{std::vector<uint8_t>(size), std::vector<uint8_t>(size), std::vector<uint8_t>(size)};
  for (size_t i = 0; i < size; ++i) {
    b.dst[i] = static_cast<uint8_t>(byte(rng));
    b.src[i] = static_cast<uint8_t>(byte(rng));
  }
  FillRandomMask(rng, b.mask.data(), size);
  return b;
}

// Random rows through every form this processor runs, against the plain
// C++ form: every alpha, lengths of every size (odd ones too), starts at any
// offset of a vector, gaps between rows, rows walked either way through
// memory, and one mask row read again for every row. Only the rows' own
// bytes change.
TEST(BlendRows, EveryFormGivesThePortableBytesOnRandomRows) {
  // The portable form serves as the reference here; the tests above hold it to the formulas. The
  // name is checked because the code relies on it being first in the list.
  const BlendRowsKernel& portable = AvailableBlendRowsKernels().front();
  ASSERT_STREQ(portable.name, "portable");
  // The fixed seed makes each run draw the same data, so a failure comes back when the test is
  // repeated.
  std::mt19937 rng(1305);
  std::uniform_int_distribution<size_t> offset(0, 63);
  std::uniform_int_distribution<size_t> length(1, 900);
  std::uniform_int_distribution<int> rowCount(1, 4);
  std::uniform_int_distribution<int> coin(0, 1);
  // Must exceed the largest starting offset, 63. With two guards in the size, at least one whole
  // guard remains behind the last row.
  constexpr size_t kGuard = 64;
  constexpr int kJobsEach = 3;
  // Goes one step beyond the range at both ends, so the clamping is covered too.
  for (int alpha = -1; alpha <= 257; ++alpha) {
    for (int n = 0; n < 3 * kJobsEach; ++n) {
      // n runs from 0 to 8, so each form gets three random jobs per alpha.
      const auto form = static_cast<BlendForm>(n % 3);
      const size_t bytes = length(rng);
      const int rows = rowCount(rng);
      const auto stride = static_cast<ptrdiff_t>(bytes + offset(rng));
      const bool upwards = coin(rng) == 0;
      const bool oneMaskRow = coin(rng) == 0;
      const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(rows) + 2 * kGuard;
      const auto [start, src, mask] = RandomBuffers(rng, size);
      // Each buffer's first row at its own offset into the guard.
      const size_t lastRow = static_cast<size_t>(stride) * static_cast<size_t>(rows - 1);
      const size_t dstAt = offset(rng) + (upwards ? 0 : lastRow);
      const size_t srcAt = offset(rng) + (upwards ? 0 : lastRow);
      // With one mask row the mask stride is 0 and the row is read again each time, so its start
      // does not move to the last row even when the pictures are walked downwards.
      const size_t maskAt = offset(rng) + (upwards || oneMaskRow ? 0 : lastRow);
      // Builds the same job for whichever destination is passed in, so the forms differ in nothing
      // but their output buffer.
      const auto job = [&](uint8_t* dst) {
        BlendRowsJob j;
        j.dst = dst + dstAt;
        j.src = src.data() + srcAt;
        j.mask = mask.data() + maskAt;
        j.dstStride = j.srcStride = upwards ? stride : -stride;
        j.maskStride = oneMaskRow ? 0 : j.dstStride;
        j.bytes = bytes;
        j.rows = rows;
        j.alpha = alpha;
        j.form = form;
        return j;
      };
      std::vector<uint8_t> expected = start;
      portable.rows(job(expected.data()));
      for (const BlendRowsKernel& k : kRowsKernels) {
        std::vector<uint8_t> dst = start;
        k.rows(job(dst.data()));
        for (size_t i = 0; i < size; ++i)
          ASSERT_EQ(dst[i], expected[i])
              << k.name << " " << FormName(form) << " alpha " << alpha << " rows " << rows
              << " of " << bytes << " bytes, stride " << stride << (upwards ? " up" : " down")
              << (oneMaskRow ? ", one mask row" : "") << ", at byte " << i;
      }
      // The portable form itself only changed the rows' bytes.
      for (size_t i = 0; i < size; ++i) {
        // The lowest address of the rows, whichever way they are walked: going downwards, dstAt
        // already includes lastRow.
        const size_t from = upwards ? dstAt : dstAt - lastRow;
        // The upper bound ends with the last row's own bytes, so the gap after it counts as
        // outside.
        const bool inside = i >= from && i < from + lastRow + bytes &&
                            (i - from) % static_cast<size_t>(stride) < bytes;
        if (!inside) {
          ASSERT_EQ(expected[i], start[i]) << "outside the rows at byte " << i;
        }
      }
    }
  }
}

// The runs of whole groups of 8 at unaligned starts, every alpha, against the
// plain C++ form.
TEST(BlendRoutines, EveryFormGivesThePortableBytesOnUnalignedRuns) {
  const BlendKernels& portable = AvailableBlendKernels().front();
  ASSERT_STREQ(portable.name, "portable");
  std::mt19937 rng(2115);
  std::uniform_int_distribution<size_t> offset(0, 31);
  std::uniform_int_distribution<int> groups(1, 100);
  for (int alpha = -1; alpha <= 257; ++alpha) {
    for (Routine routine : {Routine::Plain, Routine::Masked, Routine::Biased}) {
      // 8 to 800 bytes. The offsets reach at most 31 and the buffers have 64 bytes to spare, so
      // the runs stay inside.
      const int bytes = 8 * groups(rng);
      const size_t size = static_cast<size_t>(bytes) + 64;
      const auto [start, src, mask] = RandomBuffers(rng, size);
      const size_t dstAt = offset(rng);
      const size_t srcAt = offset(rng);
      const size_t maskAt = offset(rng);
      std::vector<uint8_t> expected = start;
      ASSERT_EQ(Apply(portable, routine, expected.data() + dstAt, src.data() + srcAt,
                      mask.data() + maskAt, bytes, alpha),
                kBlendDone);
      for (const BlendKernels& k : kKernels) {
        std::vector<uint8_t> dst = start;
        ASSERT_EQ(Apply(k, routine, dst.data() + dstAt, src.data() + srcAt, mask.data() + maskAt,
                        bytes, alpha),
                  kBlendDone);
        // Compares the whole buffers, so bytes before and behind the run are checked along with
        // it.
        ASSERT_EQ(dst, expected) << k.name << " routine " << static_cast<int>(routine)
                                 << " alpha " << alpha << " bytes " << bytes;
      }
    }
  }
}

// A plain job reads no mask: none need be given.
TEST(BlendRows, APlainJobNeedsNoMask) {
  for (const BlendRowsKernel& k : kRowsKernels) {
    std::vector<uint8_t> dst(40, 10);
    const std::vector<uint8_t> src(40, 250);
    // The form is left unset as well, and the expected bytes take the default to be plain: 10 +
    // 240 * 128 / 256 = 130.
    BlendRowsJob job;
    job.dst = dst.data();
    job.src = src.data();
    job.dstStride = job.srcStride = 20;
    job.bytes = 20;
    job.rows = 2;
    job.alpha = 128;
    k.rows(job);
    EXPECT_EQ(dst, std::vector<uint8_t>(40, PlainFormula(10, 250, 128))) << k.name;
  }
}

// Each alpha runs through the full pair table for the plain, masked and biased routines, so the
// list is kept to the ends of the range, the middle and one value between.
INSTANTIATE_TEST_SUITE_P(Alphas, BlendExhaustive,
                         ::testing::Values(0, 1, 127, 128, 129, 200, 255, 256),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "alpha" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace tsumugi
