/*
 * Generates PCM test tones, encodes them as Ogg Vorbis and packs sounds into archives with a table
 * of hexadecimal text. Samples travel interleaved from the tone functions into the encoder, which
 * splits them by channel and collects the finished pages in memory. Both archive kinds share one
 * builder that takes the entry size and two callbacks, one giving a sound's bytes and one the
 * digits after its offset.
 */
#include "kit/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

namespace tsumugi::kit {

namespace {

constexpr int kEncoderSerial = 0x7473756d;
constexpr size_t kEncodeChunkFrames = 1024;

int16_t ToSample(double v) {
  // Clamping comes before the narrowing cast, so a value past full scale saturates instead of
  // wrapping: 1.2 rounds to 39320 and becomes 32767.
  return static_cast<int16_t>(std::clamp(std::lround(v * 32767.0), -32768L, 32767L));
}

// The page points into memory owned by the stream, so its bytes are copied out before the next
// call on that stream.
void AppendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Pcm SineTone(double frequency, double amplitude, size_t frames, int channels, int rate) {
  Pcm pcm(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    // The phase is computed afresh from i, so rounding errors do not build up over a long tone.
    const int16_t s = ToSample(amplitude * std::sin(2.0 * std::numbers::pi * frequency *
                                                    static_cast<double>(i) / rate));
    for (int c = 0; c < channels; ++c) pcm[i * static_cast<size_t>(channels) + c] = s;
  }
  return pcm;
}

Pcm StereoTones(double leftFrequency, double rightFrequency, double amplitude, size_t frames,
                int rate) {
  Pcm pcm(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const double t = 2.0 * std::numbers::pi * static_cast<double>(i) / rate;
    pcm[i * 2] = ToSample(amplitude * std::sin(leftFrequency * t));
    pcm[i * 2 + 1] = ToSample(amplitude * std::sin(rightFrequency * t));
  }
  return pcm;
}

Bytes PcmBytes(std::span<const int16_t> pcm) {
  Bytes out;
  out.reserve(pcm.size() * 2);
  for (int16_t s : pcm) {
    // Going through unsigned gives the two's complement bytes: -2 is 0xfffe and is stored as fe
    // ff.
    const auto u = static_cast<uint16_t>(s);
    out.push_back(static_cast<uint8_t>(u & 0xff));
    out.push_back(static_cast<uint8_t>(u >> 8));
  }
  return out;
}

Bytes EncodeOggVorbis(std::span<const int16_t> pcm, int channels, int rate, float quality,
                      size_t commentBytes) {
  Bytes out;
  // Rejected early because the frame count below divides by channels.
  if (channels < 1) return out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "tsumugi-kit");
  if (commentBytes > 0) {
    const std::string padding(commentBytes, 'x');
    vorbis_comment_add_tag(&comment, "PADDING", padding.c_str());
  }
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, kEncoderSerial);

  ogg_packet header, commentHeader, codeHeader;
  // Vorbis requires these three headers, in this order, ahead of any audio packet.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  // The audio starts on a page of its own.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  // Moves whatever the encoder has ready through block, packet and page. pageout yields a page
  // only once enough data has gathered, so a remainder stays in the stream for the next call or
  // the final flush.
  auto drain = [&]() {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
      }
    }
  };

  // Samples that do not fill a last frame are dropped: 5 samples in stereo give 2 frames.
  const size_t frames = pcm.size() / static_cast<size_t>(channels);
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(kEncodeChunkFrames, frames - done);
    // The buffer is requested again for each chunk, since the pointers are good only until the
    // samples are submitted.
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (int c = 0; c < channels; ++c) {
      for (size_t i = 0; i < n; ++i) {
        // Splits the interleaved samples into one float array per channel; -32768 maps to exactly
        // -1.0.
        buffer[c][i] = pcm[(done + i) * static_cast<size_t>(channels) + c] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
    done += n;
  }
  // A count of 0 tells the encoder that the input has ended, so the next drain gets the remaining
  // blocks and the last packet carries the end-of-stream mark.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  // Torn down in reverse order of setup: the block and the encoder state refer to info, so info
  // goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

OggSound MakeOggSound(std::span<const int16_t> pcm, int channels, int rate, float quality) {
  return OggSound{EncodeOggVorbis(pcm, channels, rate, quality),
                  static_cast<uint32_t>(pcm.size() * 2)};
}

std::string SoundArchiveHex(uint32_t value) {
  // Eight digits and the terminating zero: 42 gives 0000002a.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08x", value);
  return std::string(digits, 8);
}

namespace {

void AppendText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Head, table and data; `fields` gives the digits after each entry's offset.
template <typename Sounds, typename Stream, typename Fields>
Bytes BuildArchive(const Sounds& sounds, size_t entryBytes, Stream stream, Fields fields) {
  Bytes out;
  AppendText(out, "SNDARCH0");
  // Offsets count from the start of the archive, and the table has one closing entry. Two Ogg
  // sounds of 100 and 50 bytes give 8 + 3 * 24 = 80, so the offsets are 80, 180 and, for the end,
  // 230.
  const size_t tableEnd = kSoundArchiveHeadBytes + (sounds.size() + 1) * entryBytes;
  size_t offset = tableEnd;
  for (const auto& sound : sounds) {
    AppendText(out, SoundArchiveHex(static_cast<uint32_t>(offset)));
    // The returned text must fill the entry after its 8 offset digits, 16 characters for Ogg and 8
    // for PCM, or the data would not start at tableEnd.
    AppendText(out, fields(&sound));
    offset += stream(sound).size();
  }
  AppendText(out, SoundArchiveHex(static_cast<uint32_t>(offset)));
  // The null pointer marks the closing entry, which has no sound behind it.
  AppendText(out, fields(nullptr));
  for (const auto& sound : sounds) {
    const Bytes& bytes = stream(sound);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

}  // namespace

Bytes BuildOggSoundArchive(const std::vector<OggSound>& sounds) {
  return BuildArchive(
      sounds, kOggEntryBytes, [](const OggSound& s) -> const Bytes& { return s.stream; },
      [](const OggSound* s) {
        return SoundArchiveHex(s != nullptr ? s->decodedSize : 0) + "00000000";
      });
}

Bytes BuildPcmSoundArchive(const std::vector<Bytes>& sounds) {
  return BuildArchive(
      sounds, kPcmEntryBytes, [](const Bytes& s) -> const Bytes& { return s; },
      [](const Bytes*) { return std::string("00000000"); });
}

void PutDigits(Bytes& archive, size_t at, const std::string& digits) {
  // Digits of another length, or a position too near the end, leave the archive unchanged.
  if (digits.size() != 8 || at + 8 > archive.size()) return;
  std::memcpy(archive.data() + at, digits.data(), 8);
}

}  // namespace tsumugi::kit
