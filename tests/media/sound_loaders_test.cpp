// The loaders and the decode jobs on the headless platform: what each loader
// leaves in its channel, and how jobs end.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "kit/sound.h"
#include "media/decode_jobs.h"
#include "media/sound_device.h"
#include "media/sound_loaders.h"
#include "ogg_decoder_oracle.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

namespace kit = tsumugi::kit;

std::vector<uint8_t> Contents(const SoundBufferRef& buffer) {
  const std::span<uint8_t> bytes = buffer->WritableRegion(0, buffer->Size());
  return {bytes.begin(), bytes.end()};
}

bool Prefix(const std::vector<uint8_t>& got, const std::vector<uint8_t>& expected, size_t n) {
  return got.size() >= n && expected.size() >= n && std::equal(got.begin(), got.begin() + n, expected.begin());
}

template <typename Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done();
}

class SoundLoaders : public test::HeadlessTest {
 protected:
  void TearDown() override { StopAllDecodeJobs(); }

  // Writes an Ogg archive of the sounds as `name`.
  void WriteOggArchive(const std::string& name, const std::vector<kit::OggSound>& sounds) {
    ASSERT_TRUE(kit::WriteFile(folder.File(name), kit::BuildOggSoundArchive(sounds)));
  }
  GameFile Open(const char* name) { return GameFile(name, "rb"); }
};

// 20 s of mono tone: long enough that its job still runs right after the load.
const kit::Bytes& LongMonoStream() {
  static const kit::Bytes stream = kit::EncodeOggVorbis(kit::SineTone(440.0, 0.5, 44100 * 20, 1), 1);
  return stream;
}
const kit::Bytes& ShortMonoStream() {
  static const kit::Bytes stream = kit::EncodeOggVorbis(kit::SineTone(660.0, 0.4, 400, 1), 1);
  return stream;
}
constexpr uint32_t kLongBytes = 44100 * 20 * 2;

TEST_F(SoundLoaders, VoiceStopDuringDecodingLeavesEffectsDecoding) {
  WriteOggArchive("data04.pkd", {{LongMonoStream(), kLongBytes}});
  WriteOggArchive("voice.pkd", {{LongMonoStream(), kLongBytes}});
  const std::vector<uint8_t> full = test::OracleDecode(LongMonoStream());

  SoundBufferRef effect = LoadSeIntoSlot(0, Open("data04.pkd"), 0, nullptr, 0);
  ASSERT_TRUE(effect);
  PlayVoice(0, Open("voice.pkd"), 0);
  ASSERT_TRUE(VoiceBuffer);
  ASSERT_TRUE(VoiceDecodeJobRunning());
  ASSERT_TRUE(SlotDecodeJobRunning(0));

  StopVoiceDecodeJob();
  EXPECT_FALSE(VoiceDecodeJobRunning());
  EXPECT_EQ(VoiceRunFlag.load(), 1);
  EXPECT_FALSE(VoiceDecoder.IsOpen());
  EXPECT_TRUE(VoiceCompressedData.bytes.empty());
  // Cut short: the buffer is playable to its end, but the tail is silence.
  EXPECT_EQ(VoiceBuffer->ValidBytes(), VoiceBuffer->Size());
  EXPECT_FALSE(Prefix(Contents(VoiceBuffer), full, kLongBytes));

  // The effect's job went on and decoded all of it.
  ASSERT_TRUE(WaitFor([] { return !SlotDecodeJobRunning(0); }));
  EXPECT_TRUE(Prefix(Contents(effect), full, kLongBytes));
  EXPECT_EQ(effect->ValidBytes(), effect->Size());
  EXPECT_EQ(SlotRunFlags[0].load(), 1);
}

// System sound 1 decodes through slot 3, as does effect channel 3: loading
// an effect there while the system sound still decodes must not cut the kept
// system sound short.
TEST_F(SoundLoaders, ReusingASlotLetsAKeptSoundDecodeToItsEnd) {
  WriteOggArchive("data04.pkd", {{LongMonoStream(), kLongBytes}, {ShortMonoStream(), 800}});
  const std::vector<uint8_t> full = test::OracleDecode(LongMonoStream());
  ASSERT_TRUE(LoadCustomMenuSounds(0, 1));
  const SoundBufferRef kept = SystemSoundBuffers[3];
  ASSERT_TRUE(kept && SlotDecodeJobRunning(3));

  SeChannels[3] = LoadSeIntoSlot(1, Open("data04.pkd"), 0, nullptr, 3);
  ASSERT_TRUE(SeChannels[3]);
  EXPECT_TRUE(Prefix(Contents(kept), full, kLongBytes));
}

TEST_F(SoundLoaders, JobsAreJoinedOnShutdown) {
  WriteOggArchive("data05.pkd", {{kit::EncodeOggVorbis(kit::StereoTones(220, 330, 0.5, 44100 * 20), 2),
                                  kLongBytes * 2}});
  WriteOggArchive("data04.pkd", {{LongMonoStream(), kLongBytes}});
  UserSettings.MusicOn = 1;
  // The three jobs must still run together when the shutdown comes; on a
  // loaded machine one may already have finished, so the start is retried.
  SoundBufferRef effect;
  bool allRunning = false;
  for (int attempt = 0; attempt < 10 && !allRunning; ++attempt) {
    StopAllDecodeJobs();
    ASSERT_TRUE(PlayBgm(0, 0));
    PlayVoice(0, Open("data04.pkd"), 0);
    effect = LoadSeIntoSlot(0, Open("data04.pkd"), 0, nullptr, 3);
    allRunning = BgmDecodeJobRunning() && VoiceDecodeJobRunning() && SlotDecodeJobRunning(3);
  }
  ASSERT_TRUE(allRunning);

  StopAllDecodeJobs();
  EXPECT_FALSE(BgmDecodeJobRunning() || VoiceDecodeJobRunning() || SlotDecodeJobRunning(3));
  EXPECT_FALSE(BgmDecoder.IsOpen() || VoiceDecoder.IsOpen() || SeDecoderSlot[3].IsOpen());
  EXPECT_TRUE(BgmCompressedData.bytes.empty() && VoiceCompressedData.bytes.empty() &&
              SlotCompressedData[3].bytes.empty());
  EXPECT_EQ(BgmRunFlag.load() + VoiceRunFlag.load() + SlotRunFlags[3].load(), 3);
  // Only now may the buffers go.
  BgmBuffer.reset();
  VoiceBuffer.reset();
  effect.reset();
  EXPECT_EQ(AudioMixer().BufferCount(), 0u);
}

// Effect channel 0 reloaded through slot 4 while slot 0 still fills its old
// buffer: only slot 4's job is ended, and the old buffer lives until slot 0's
// job is done with it.
TEST_F(SoundLoaders, ReplacedBufferLivesUntilItsJobEnds) {
  WriteOggArchive("data04.pkd", {{LongMonoStream(), kLongBytes}, {ShortMonoStream(), 800}});
  SoundBufferRef channel0 = LoadSeIntoSlot(0, Open("data04.pkd"), 0, nullptr, 0);
  ASSERT_TRUE(channel0 && SlotDecodeJobRunning(0));
  const std::weak_ptr<SoundBuffer> old = channel0;

  channel0 = LoadSeIntoSlot(1, Open("data04.pkd"), 0, std::move(channel0), 4);
  ASSERT_TRUE(channel0);
  // Taken before asking after the job: while the job runs, the old buffer
  // must still be alive.
  std::shared_ptr<SoundBuffer> held = old.lock();
  ASSERT_TRUE(SlotDecodeJobRunning(0));
  ASSERT_TRUE(held);
  EXPECT_NE(channel0.get(), held.get());
  EXPECT_FALSE(held->IsPlaying());
  held.reset();
  ASSERT_TRUE(WaitFor([&] { return old.expired(); }));
  EXPECT_FALSE(SlotDecodeJobRunning(0));
}

TEST_F(SoundLoaders, ShortSoundNeedsNoJob) {
  WriteOggArchive("data04.pkd", {{ShortMonoStream(), 800}});
  const std::vector<uint8_t> full = test::OracleDecode(ShortMonoStream());
  SoundBufferRef effect = LoadSeIntoSlot(0, Open("data04.pkd"), -600, nullptr, 2);
  ASSERT_TRUE(effect);
  EXPECT_FALSE(SlotDecodeJobRunning(2));
  EXPECT_FALSE(SeDecoderSlot[2].IsOpen());
  EXPECT_EQ(effect->Size(), 816u);
  EXPECT_EQ(effect->ValidBytes(), 816u);
  EXPECT_EQ(effect->Volume(), -600);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(Prefix(Contents(effect), full, 800));
  EXPECT_EQ(Contents(effect)[810], 0);
}

// A decoded-size field below what the stream holds: the buffer holds the
// field's size + 16 and the rest is dropped.
TEST_F(SoundLoaders, DecodedSizeFieldCutsTheSound) {
  WriteOggArchive("data04.pkd", {{LongMonoStream(), 10000}});
  const std::vector<uint8_t> full = test::OracleDecode(LongMonoStream());
  PlayVoice(0, Open("data04.pkd"), 0);
  ASSERT_TRUE(VoiceBuffer);
  ASSERT_TRUE(WaitFor([] { return !VoiceDecodeJobRunning(); }));
  EXPECT_EQ(VoiceBuffer->Size(), 10016u);
  EXPECT_TRUE(Prefix(Contents(VoiceBuffer), full, 10016));
}

TEST_F(SoundLoaders, VoicePlaysOnceAtThePanOfTheMessage) {
  WriteOggArchive("voice.pkd", {{ShortMonoStream(), 800}});
  const struct {
    int32_t voicePan;
    int32_t pan;
  } cases[] = {{0, 0}, {1, -10000}, {2, 10000}, {-1, 10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.voicePan);
    MessageHistory.records[0].voicePan = c.voicePan;
    PlayVoice(0, Open("voice.pkd"), -1200);
    ASSERT_TRUE(VoiceBuffer);
    EXPECT_EQ(VoiceBuffer->Pan(), c.pan);
    EXPECT_EQ(VoiceBuffer->Volume(), -1200);
    EXPECT_EQ(VoiceBuffer->Status(), SoundStatusPlaying);
    EXPECT_EQ(VoiceBuffer->Format().channels, 1);
  }
  // Each load released the voice before it.
  EXPECT_EQ(AudioMixer().BufferCount(), 1u);
}

TEST_F(SoundLoaders, VoiceExtendsTheAutoWait) {
  // Whole seconds of sound plus one.
  const struct {
    uint32_t decodedSize;
    uint32_t waitMs;
  } cases[] = {{88199, 1000}, {88200, 2000}, {200000, 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.decodedSize);
    WriteOggArchive("voice.pkd", {{ShortMonoStream(), c.decodedSize}});
    AutoMode = 1;
    UserSettings.AutoWait = 1;
    AutoWaitStart = 0;
    PlayVoice(0, Open("voice.pkd"), 0);
    EXPECT_EQ(AutoWaitStart, Os().NowMs() + c.waitMs);
    UserSettings.AutoWait = 0;
    AutoWaitStart = 0;
    PlayVoice(0, Open("voice.pkd"), 0);
    EXPECT_EQ(AutoWaitStart, 0u);
  }
}

TEST_F(SoundLoaders, MusicLoopsAndIsMutedWhenOff) {
  const kit::Pcm pcm = kit::StereoTones(220, 330, 0.5, 5000);
  WriteOggArchive("data05.pkd", {{kit::EncodeOggVorbis(pcm, 2), 20000}});
  for (uint8_t on : {1, 0}) {
    SCOPED_TRACE(on);
    UserSettings.MusicOn = on;
    ASSERT_TRUE(PlayBgm(0, -450));
    ASSERT_TRUE(BgmBuffer);
    EXPECT_EQ(BgmBuffer->Size(), 20000u);
    EXPECT_EQ(BgmBuffer->Format().channels, 2);
    EXPECT_EQ(BgmBuffer->Status(), SoundStatusPlaying | SoundStatusLooping);
    EXPECT_EQ(BgmBuffer->Volume(), on ? -450 : -10000);
  }
  EXPECT_FALSE(PlayBgm(1, 0));  // past the table
  EXPECT_FALSE(BgmBuffer);
}

// Whatever is wrong with the archive, the channel stays empty and the
// instance closed.
TEST_F(SoundLoaders, MalformedArchiveLeavesChannelEmpty) {
  kit::Bytes notOgg = kit::BuildOggSoundArchive({{kit::Bytes(6000, 'x'), 800}});
  kit::Bytes badDigits = kit::BuildOggSoundArchive({{ShortMonoStream(), 800}});
  kit::PutDigits(badDigits, kit::OggEntryOffsetAt(1), "0000FFFF");
  const struct {
    const char* name;
    kit::Bytes archive;
    int32_t index;
  } cases[] = {
      {"stream not ogg", notOgg, 0},
      {"bad digits", badDigits, 0},
      {"index past the table", kit::BuildOggSoundArchive({{ShortMonoStream(), 800}}), 1},
      {"empty file", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(kit::WriteFile(folder.File("data04.pkd"), c.archive));
    WriteOggArchive("good.pkd", {{ShortMonoStream(), 800}});
    PlayVoice(0, Open("good.pkd"), 0);
    ASSERT_TRUE(VoiceBuffer);
    PlayVoice(c.index, Open("data04.pkd"), 0);
    EXPECT_FALSE(VoiceBuffer);
    EXPECT_FALSE(VoiceDecoder.IsOpen());
    EXPECT_FALSE(LoadSeIntoSlot(c.index, Open("data04.pkd"), 0, nullptr, 1));
    EXPECT_FALSE(SeDecoderSlot[1].IsOpen());
    EXPECT_FALSE(LoadSoundLineOgg(c.index, Open("data04.pkd"), 0, 0));
    EXPECT_FALSE(LineDecoders[0].IsOpen());
  }
  EXPECT_FALSE(LoadSeIntoSlot(0, Open("good.pkd"), 0, nullptr, 5));  // no such slot
  EXPECT_FALSE(LoadSoundLineOgg(0, Open("good.pkd"), 0, -1));
  EXPECT_EQ(AudioMixer().BufferCount(), 0u);
}

TEST_F(SoundLoaders, SoundLineIsDecodedWhole) {
  WriteOggArchive("snd.pkd", {{LongMonoStream(), kLongBytes}});
  const std::vector<uint8_t> full = test::OracleDecode(LongMonoStream());
  SoundBufferRef line = LoadSoundLineOgg(0, Open("snd.pkd"), -300, 3);
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->IsPlaying());
  EXPECT_FALSE(LineDecoders[3].IsOpen());
  EXPECT_TRUE(LineCompressedData[3].bytes.empty());
  EXPECT_TRUE(Prefix(Contents(line), full, kLongBytes));
}

TEST_F(SoundLoaders, RepeatedPcmEffect) {
  const kit::Bytes pcm = kit::PcmBytes(kit::SineTone(500.0, 0.5, 301, 1));
  ASSERT_TRUE(kit::WriteFile(folder.File("data04.pkd"),
                             kit::BuildPcmSoundArchive({kit::Bytes(50, 1), pcm, {1, 2, 3}})));
  const struct {
    int32_t index;
    int32_t n;
    kit::Bytes one;
  } cases[] = {{1, 1, pcm}, {1, 5, pcm}, {0, 2, kit::Bytes(50, 1)}, {2, 1, {1, 2, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index * 100 + c.n);
    SoundBufferRef buffer = LoadPcmSoundRepeated(c.index, Open("data04.pkd"), c.n);
    ASSERT_TRUE(buffer);
    kit::Bytes expected;
    for (int i = 0; i < c.n; ++i) expected.insert(expected.end(), c.one.begin(), c.one.end());
    // Whole frames: an odd byte count gains one silent byte.
    EXPECT_EQ(buffer->Size(), (expected.size() + 1) / 2 * 2);
    expected.resize(buffer->Size(), 0);
    EXPECT_EQ(Contents(buffer), expected);
    EXPECT_EQ(buffer->ValidBytes(), buffer->Size());
    EXPECT_FALSE(buffer->IsPlaying());
  }
  EXPECT_FALSE(LoadPcmSoundRepeated(1, Open("data04.pkd"), 0));
  EXPECT_FALSE(LoadPcmSound(3, Open("data04.pkd")));
  EXPECT_TRUE(LoadPcmSound(1, Open("data04.pkd")));
}

}  // namespace
}  // namespace tsumugi
