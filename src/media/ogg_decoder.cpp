#include "media/ogg_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tsumugi {

namespace {

// trunc(f * 32767) clamped to 16 bits; the product is exact in double. The
// clamps are written so that a NaN from a corrupt stream becomes -32768
// (no undefined conversion) and the loops vectorise.
inline int16_t ConvertSample(float f) {
  const double v = std::min(32767.0, std::max(-32768.0, static_cast<double>(f) * 32767.0));
  return static_cast<int16_t>(v);
}

}  // namespace

uint32_t OggStreamDecoder::Feed() {
  const uint32_t remaining = sourceSize_ - std::min(sourceSize_, bytesFed_);
  const uint32_t piece = std::min(kOggFeedBytes, remaining);
  lastFeed_ = 0;
  if (piece == 0) return 0;
  char* buffer = ogg_sync_buffer(&sync_, static_cast<long>(piece));
  if (buffer == nullptr) return 0;
  std::memcpy(buffer, source_ + bytesFed_, piece);
  if (ogg_sync_wrote(&sync_, static_cast<long>(piece)) != 0) return 0;
  bytesFed_ += piece;
  lastFeed_ = piece;
  return piece;
}

// The second and third headers. Every instance keeps feeding until they are
// complete or the stream ends: a setup header that reaches past the first
// 4096 bytes is still a valid stream.
bool OggStreamDecoder::ReadHeaders() {
  int headers = 1;
  while (headers < 3) {
    const int pageResult = ogg_sync_pageout(&sync_, &page_);
    if (pageResult == 0) {
      if (Feed() == 0) return false;
      continue;
    }
    if (pageResult < 0) continue;  // bytes skipped to the next page
    if (ogg_stream_pagein(&stream_, &page_) != 0) continue;  // another stream's page
    while (headers < 3) {
      const int packetResult = ogg_stream_packetout(&stream_, &packet_);
      if (packetResult == 0) break;
      if (packetResult < 0) return false;
      if (vorbis_synthesis_headerin(&info_, &comment_, &packet_) < 0) return false;
      ++headers;
    }
  }
  return true;
}

int OggStreamDecoder::Open(std::span<const uint8_t> src, uint32_t capacity) {
  Close();
  open_ = 1;
  bytesWritten_ = 0;
  bytesFed_ = 0;
  lastFeed_ = 0;
  source_ = src.data();
  sourceSize_ = static_cast<uint32_t>(src.size());
  capacity_ = capacity;
  scratch_.fill(0);

  ogg_sync_init(&sync_);
  syncReady_ = true;
  if (ogg_sync_buffer(&sync_, kOggFeedBytes) == nullptr) {
    Close();
    return kDecoderNoSyncBuffer;
  }
  Feed();

  if (ogg_sync_pageout(&sync_, &page_) != 1) {
    Close();
    return kDecoderNotVorbis;
  }
  ogg_stream_init(&stream_, ogg_page_serialno(&page_));
  streamReady_ = true;
  vorbis_info_init(&info_);
  vorbis_comment_init(&comment_);
  infoReady_ = true;
  if (ogg_stream_pagein(&stream_, &page_) < 0 || ogg_stream_packetout(&stream_, &packet_) != 1 ||
      vorbis_synthesis_headerin(&info_, &comment_, &packet_) < 0 || !ReadHeaders()) {
    Close();
    return kDecoderNotVorbis;
  }
  Feed();

  if (info_.channels < 1 || vorbis_synthesis_init(&dsp_, &info_) != 0) {
    Close();
    return kDecoderNotVorbis;
  }
  if (vorbis_block_init(&dsp_, &block_) != 0) {
    vorbis_dsp_clear(&dsp_);
    Close();
    return kDecoderNotVorbis;
  }
  synthesisReady_ = true;
  samplesPerChunk_ = std::max(1, kDecodeScratchSamples / info_.channels);
  endOfStream_ = 0;
  return kDecoderOpened;
}

void OggStreamDecoder::AppendPcm(std::span<uint8_t> dst) {
  const uint32_t limit = std::min<uint64_t>(capacity_, dst.size());
  const int channels = info_.channels;
  float** pcm = nullptr;
  int available;
  while ((available = vorbis_synthesis_pcmout(&dsp_, &pcm)) > 0) {
    const int take = std::min(available, samplesPerChunk_);
    int16_t* out = scratch_.data();
    if (channels == 1) {
      const float* in = pcm[0];
      for (int i = 0; i < take; ++i) out[i] = ConvertSample(in[i]);
    } else if (channels == 2) {
      const float* left = pcm[0];
      const float* right = pcm[1];
      for (int i = 0; i < take; ++i) {
        out[2 * i] = ConvertSample(left[i]);
        out[2 * i + 1] = ConvertSample(right[i]);
      }
    } else {
      for (int c = 0; c < channels; ++c) {
        const float* in = pcm[c];
        for (int i = 0; i < take; ++i) out[i * channels + c] = ConvertSample(in[i]);
      }
    }
    const uint32_t chunkBytes = static_cast<uint32_t>(take * channels) * 2;
    if (bytesWritten_ < limit) {
      const uint32_t copy = std::min(chunkBytes, limit - bytesWritten_);
      std::memcpy(dst.data() + bytesWritten_, scratch_.data(), copy);
      bytesWritten_ += copy;
    }
    vorbis_synthesis_read(&dsp_, take);
  }
}

bool OggStreamDecoder::DecodePackets(std::span<uint8_t> dst, const DecodeStepLimit& limit) {
  for (;;) {
    // Checked between packets: a stop request waits for one packet at most,
    // not for a whole page.
    if (limit.Reached(bytesWritten_) && ogg_stream_packetpeek(&stream_, nullptr) == 1) return false;
    const int packetResult = ogg_stream_packetout(&stream_, &packet_);
    if (packetResult == 0) return true;
    if (packetResult < 0) continue;  // a hole in the data
    if (vorbis_synthesis(&block_, &packet_) == 0) vorbis_synthesis_blockin(&dsp_, &block_);
    AppendPcm(dst);
  }
}

int OggStreamDecoder::DecodePage(std::span<uint8_t> dst, DecodeStepLimit limit) {
  if (open_ == 0) return 1;
  int pageResult = 1;
  if (!pageOpen_) {
    pageResult = ogg_sync_pageout(&sync_, &page_);
    if (pageResult == 1) {
      pageOpen_ = true;
      pageEos_ = ogg_page_eos(&page_) != 0;
      // Another stream's page gives no packets.
      ogg_stream_pagein(&stream_, &page_);
    }
  }
  if (pageOpen_) {
    if (!DecodePackets(dst, limit)) return 0;
    pageOpen_ = false;
    if (pageEos_) {
      endOfStream_ = 1;
      return 1;
    }
  }
  if (endOfStream_ == 0) {
    // The stream ends when nothing is left to feed and the sync layer holds
    // no page any more; pages still buffered are decoded by the next steps.
    if (Feed() == 0 && pageResult == 0) endOfStream_ = 1;
  }
  return endOfStream_;
}

void OggStreamDecoder::Close() {
  open_ = 0;
  if (synthesisReady_) {
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    synthesisReady_ = false;
  }
  if (streamReady_) {
    ogg_stream_clear(&stream_);
    streamReady_ = false;
  }
  if (syncReady_) {
    ogg_sync_clear(&sync_);
    syncReady_ = false;
  }
  if (infoReady_) {
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
    infoReady_ = false;
  }
  scratch_.fill(0);
  source_ = nullptr;
  sourceSize_ = 0;
  endOfStream_ = 0;
  pageOpen_ = false;
  pageEos_ = false;
}

}  // namespace tsumugi
