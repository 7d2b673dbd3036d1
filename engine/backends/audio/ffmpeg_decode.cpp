// Whole-file decoding with FFmpeg. The game's sounds are short effects and a few minutes of music,
// so decoding to PCM up front keeps the mixer thread free of codec work and lets one decoder serve
// every container the game names (.mp3 for effects, .m4a/AAC for music and weapon sounds).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

#include "engine/audio_decode.h"

namespace engine {

namespace {

constexpr int kMinSampleRate = 4000;  // Hz

// The largest single block FFmpeg may allocate for us. Its readers size some blocks by what a
// header claims (a WAVE file's INFO entries, ID3 frames) before reading them, so a file of 100
// bytes claiming a 1.9 GB entry took 1.9 GB. No block of a sound the game plays, minutes of
// compressed music included, comes near this.
constexpr size_t kMaxFfmpegBlock = size_t{32} << 20;

struct FormatCloser {
  AVFormatContext* p = nullptr;
  ~FormatCloser() { avformat_close_input(&p); }
};
struct CodecCloser {
  AVCodecContext* p = nullptr;
  ~CodecCloser() { avcodec_free_context(&p); }
};
struct SwrCloser {
  SwrContext* p = nullptr;
  ~SwrCloser() { swr_free(&p); }
};
struct FrameCloser {
  AVFrame* p = av_frame_alloc();
  ~FrameCloser() { av_frame_free(&p); }
};
struct PacketCloser {
  AVPacket* p = av_packet_alloc();
  ~PacketCloser() { av_packet_free(&p); }
};

std::string avError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, buf, sizeof buf);
  return buf;
}

uint32_t readLE32(const char* p) {
  return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

// A WAVE file is a list of chunks, each with the length it claims. Every chunk before the samples,
// and every entry of a LIST chunk, must fit in the file; only the samples may run past its end (a
// recording cut short still plays). Returns why the file is refused, or nothing when it is no
// WAVE file or its chunks fit.
std::string wavChunkOverrun(const std::string& path) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  char head[12];
  if (ec || !in.read(head, sizeof head) || std::string_view(head, 4) != "RIFF" ||
      std::string_view(head + 8, 4) != "WAVE")
    return {};
  auto chunkAt = [&](uint64_t at, char(&chunk)[8]) {
    in.seekg(static_cast<std::streamoff>(at));
    return static_cast<bool>(in.read(chunk, sizeof chunk));
  };
  auto overrun = [&](std::string_view id, uint64_t claimed, uint64_t room) {
    return path + " has a '" + std::string(id) + "' chunk of " + std::to_string(claimed) +
           " bytes where the file holds " + std::to_string(room);
  };
  char chunk[8];
  for (uint64_t at = 12; at + 8 <= size && chunkAt(at, chunk);) {
    const std::string_view id(chunk, 4);
    const uint64_t length = readLE32(chunk + 4);
    const uint64_t end = at + 8 + length;
    if (end > size) return id == "data" ? std::string() : overrun(id, length, size - at - 8);
    if (id == "LIST") {
      for (uint64_t sub = at + 12; sub + 8 <= end && chunkAt(sub, chunk);) {
        const uint64_t subLength = readLE32(chunk + 4);
        if (sub + 8 + subLength > end) return overrun(std::string_view(chunk, 4), subLength, end - sub - 8);
        sub += 8 + subLength + (subLength & 1);
      }
    }
    at = end + (length & 1);
  }
  return {};
}

}  // namespace

std::optional<DecodedAudio> decodeAudioFile(const std::string& path, std::string& error, int outRate,
                                            int outChannels) {
  // FFmpeg's own chatter would bypass the engine log; we report failures ourselves.
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    av_log_set_level(AV_LOG_QUIET);
    av_max_alloc(kMaxFfmpegBlock);
  });
  error.clear();
  if (std::string overrun = wavChunkOverrun(path); !overrun.empty()) {
    error = std::move(overrun);
    return std::nullopt;
  }

  FormatCloser fmt;
  int rc = avformat_open_input(&fmt.p, path.c_str(), nullptr, nullptr);
  if (rc < 0) {
    error = "cannot open " + path + ": " + avError(rc);
    return std::nullopt;
  }
  if ((rc = avformat_find_stream_info(fmt.p, nullptr)) < 0) {
    error = "cannot read " + path + ": " + avError(rc);
    return std::nullopt;
  }
  const AVCodec* codec = nullptr;
  int stream = av_find_best_stream(fmt.p, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (stream < 0 || !codec) {
    error = path + " has no audio stream that can be decoded";
    return std::nullopt;
  }
  CodecCloser cc;
  cc.p = avcodec_alloc_context3(codec);
  if (!cc.p || avcodec_parameters_to_context(cc.p, fmt.p->streams[stream]->codecpar) < 0 ||
      (rc = avcodec_open2(cc.p, codec, nullptr)) < 0) {
    error = "cannot start the " + std::string(codec->name) + " decoder for " + path;
    return std::nullopt;
  }
  int inRate = cc.p->sample_rate;
  int inChannels = cc.p->ch_layout.nb_channels;
  // Below a few kHz no sound of ours exists; such a rate only blows a small file up to minutes
  // of samples on the way to the mixer's rate (a 2 KB file at 1 Hz made 15 minutes).
  if (inRate < kMinSampleRate || inRate > 384000 || inChannels <= 0 || inChannels > 64) {
    error = path + " announces an unusable sample rate or channel count";
    return std::nullopt;
  }
  DecodedAudio out;
  out.sampleRate = outRate > 0 ? outRate : inRate;
  out.channels = outChannels > 0 ? std::min(outChannels, 2) : std::min(inChannels, 2);

  AVChannelLayout inLayout{}, outLayout{};
  if (cc.p->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    av_channel_layout_default(&inLayout, inChannels);
  } else {
    av_channel_layout_copy(&inLayout, &cc.p->ch_layout);
  }
  av_channel_layout_default(&outLayout, out.channels);
  SwrCloser swr;
  rc = swr_alloc_set_opts2(&swr.p, &outLayout, AV_SAMPLE_FMT_S16, out.sampleRate, &inLayout, cc.p->sample_fmt,
                           inRate, 0, nullptr);
  av_channel_layout_uninit(&inLayout);
  av_channel_layout_uninit(&outLayout);
  if (rc < 0 || swr_init(swr.p) < 0) {
    error = "cannot convert the samples of " + path;
    return std::nullopt;
  }

  const size_t maxFrames = static_cast<size_t>(kMaxDecodedSeconds) * static_cast<size_t>(out.sampleRate);
  bool tooLong = false;
  int badPackets = 0;
  const AVSampleFormat inFormat = cc.p->sample_fmt;
  int changedFrames = 0;
  auto convert = [&](const AVFrame* frame) {
    // A frame whose samples are laid out otherwise than the stream announced (a damaged or
    // hostile file switching channels or sample format midway) would make the resampler read
    // planes that are not there: it is dropped.
    if (frame && (frame->format != inFormat || frame->ch_layout.nb_channels != inChannels ||
                  (frame->sample_rate > 0 && frame->sample_rate != inRate) || frame->nb_samples < 0)) {
      ++changedFrames;
      return;
    }
    int inSamples = frame ? frame->nb_samples : 0;
    int room = swr_get_out_samples(swr.p, inSamples);
    if (room <= 0) return;
    size_t at = out.samples.size();
    out.samples.resize(at + static_cast<size_t>(room) * static_cast<size_t>(out.channels));
    uint8_t* dst = reinterpret_cast<uint8_t*>(out.samples.data() + at);
    int n = swr_convert(swr.p, &dst, room,
                        frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inSamples);
    out.samples.resize(at + static_cast<size_t>(std::max(n, 0)) * static_cast<size_t>(out.channels));
    if (out.samples.size() / static_cast<size_t>(out.channels) > maxFrames) tooLong = true;
  };

  FrameCloser frame;
  PacketCloser packet;
  auto drain = [&]() {
    while (!tooLong && avcodec_receive_frame(cc.p, frame.p) == 0) {
      convert(frame.p);
      av_frame_unref(frame.p);
    }
  };
  while (!tooLong && av_read_frame(fmt.p, packet.p) >= 0) {
    if (packet.p->stream_index == stream) {
      if (avcodec_send_packet(cc.p, packet.p) < 0) ++badPackets;  // a damaged packet is skipped
      drain();
    }
    av_packet_unref(packet.p);
  }
  avcodec_send_packet(cc.p, nullptr);
  drain();
  if (!tooLong) convert(nullptr);  // what the resampler still holds

  if (tooLong) {
    error = path + " is longer than " + std::to_string(kMaxDecodedSeconds) + " s";
    return std::nullopt;
  }
  if (out.samples.empty()) {
    error = path + " holds no decodable audio" +
            (badPackets ? " (" + std::to_string(badPackets) + " bad packets)" : "") +
            (changedFrames ? " (" + std::to_string(changedFrames) + " frames of another layout)" : "");
    return std::nullopt;
  }
  out.frames = out.samples.size() / static_cast<size_t>(out.channels);
  int peak = 0;
  for (int16_t s : out.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  out.peak = static_cast<float>(peak) / 32768.0f;
  return out;
}

}  // namespace engine
