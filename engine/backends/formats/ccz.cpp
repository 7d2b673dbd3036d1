// The CCZ wrapper: a 16-byte big-endian header and a zlib stream. The output grows with what the
// stream really yields instead of trusting the announced length, so a small hostile file cannot
// make us reserve a large buffer; the announced length must still match exactly at the end.
#include <zlib.h>

#include <algorithm>
#include <string>

#include "engine/pvr_image.h"

namespace engine {

namespace {

constexpr size_t kCczHeader = 16;
// A PVR header, generous metadata and the largest texture we accept.
constexpr size_t kMaxInflated = 52 + (1u << 20) + static_cast<size_t>(kMaxTextureSide) * kMaxTextureSide * 4;
// deflate cannot compress better than about 1032:1.
constexpr size_t kMaxRatio = 1040;

uint32_t be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

}  // namespace

namespace {

// Checks the 16-byte header; the announced length, or 0 with `error` set.
uint32_t cczLength(const uint8_t* data, size_t size, std::string& error) {
  if (size < kCczHeader) {
    error = "CCZ file shorter than its header (" + std::to_string(size) + " bytes)";
    return 0;
  }
  if (data[0] != 'C' || data[1] != 'C' || data[2] != 'Z' || (data[3] != '!' && data[3] != 'p')) {
    error = "not a CCZ file";
    return 0;
  }
  if (data[3] == 'p') {
    error = "encrypted CCZ files are not supported";
    return 0;
  }
  uint16_t type = be16(data + 4);
  uint32_t length = be32(data + 12);
  if (type != 0) {
    error = "CCZ compression type " + std::to_string(type) + " is not zlib";
    return 0;
  }
  size_t compressed = size - kCczHeader;
  if (length == 0 || length > kMaxInflated || length > compressed * kMaxRatio + 64) {
    error = "CCZ announces an impossible length of " + std::to_string(length) + " bytes";
    return 0;
  }
  return length;
}

// A zlib stream inflated piece by piece into buffers of the caller's choosing.
class Inflater {
 public:
  Inflater(const uint8_t* data, size_t size) {
    ok_ = inflateInit(&zs_) == Z_OK;
    zs_.next_in = const_cast<Bytef*>(data);
    zs_.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
  }
  ~Inflater() {
    if (ok_) inflateEnd(&zs_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  // Fills exactly n bytes at out (null: thrown away); false when the stream ends or breaks first.
  bool read(uint8_t* out, size_t n) {
    uint8_t scratch[16384];
    while (n > 0 && ok_ && rc_ == Z_OK) {
      const size_t piece = out ? std::min<size_t>(n, UINT32_MAX) : std::min(n, sizeof scratch);
      zs_.next_out = out ? out : scratch;
      zs_.avail_out = static_cast<uInt>(piece);
      rc_ = inflate(&zs_, Z_NO_FLUSH);
      const size_t got = piece - zs_.avail_out;
      if (rc_ == Z_BUF_ERROR && got > 0) rc_ = Z_OK;  // no progress only when nothing came
      n -= got;
      if (out) out += got;
    }
    return n == 0;
  }
  // Whether the stream ends exactly here.
  bool endsHere() {
    if (!ok_) return false;
    if (rc_ == Z_STREAM_END) return true;
    uint8_t probe = 0;
    zs_.next_out = &probe;
    zs_.avail_out = 1;
    rc_ = inflate(&zs_, Z_NO_FLUSH);
    return rc_ == Z_STREAM_END && zs_.avail_out == 1;
  }
  int code() const { return ok_ ? rc_ : Z_MEM_ERROR; }
  size_t produced() const { return zs_.total_out; }

 private:
  z_stream zs_{};
  bool ok_ = false;
  int rc_ = Z_OK;
};

std::string streamError(int rc, size_t produced, uint32_t length) {
  if (rc == Z_MEM_ERROR) return "zlib could not start";
  if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_STREAM_ERROR) return "CCZ stream is corrupt";
  return "CCZ stream gave " + std::to_string(produced) + " bytes, " + std::to_string(length) + " announced";
}

}  // namespace

std::optional<DecodedImage> inflateCczPvr(const uint8_t* data, size_t size, std::string& error) {
  const uint32_t length = cczLength(data, size, error);
  if (length == 0) return std::nullopt;
  Inflater in(data + kCczHeader, size - kCczHeader);
  uint8_t header[52];
  if (length < sizeof header) {
    error = "PVR texture shorter than its header (" + std::to_string(length) + " bytes)";
    return std::nullopt;
  }
  if (!in.read(header, sizeof header)) {
    error = streamError(in.code(), in.produced(), length);
    return std::nullopt;
  }
  const std::optional<PvrLayout> layout = readPvrHeader(header, length, error);
  if (!layout) return std::nullopt;
  DecodedImage img = layout->emptyImage();
  // The header's size is bounded by the announced length, which the compressed size bounds.
  img.rgba.resize(layout->pixelBytes);
  if (!in.read(nullptr, layout->pixelOffset - sizeof header) || !in.read(img.rgba.data(), img.rgba.size()) ||
      !in.read(nullptr, length - layout->pixelOffset - layout->pixelBytes)) {
    error = streamError(in.code(), in.produced(), length);
    return std::nullopt;
  }
  if (!in.endsHere()) {
    error = in.code() == Z_OK || in.code() == Z_STREAM_END ? "CCZ stream truncated or longer than announced"
                                                           : streamError(in.code(), in.produced(), length);
    return std::nullopt;
  }
  return img;
}

std::optional<PvrLayout> peekCczPvr(const uint8_t* data, size_t size, std::string& error) {
  const uint32_t length = cczLength(data, size, error);
  if (length == 0) return std::nullopt;
  uint8_t header[52];
  if (length < sizeof header) {
    error = "PVR texture shorter than its header (" + std::to_string(length) + " bytes)";
    return std::nullopt;
  }
  Inflater in(data + kCczHeader, size - kCczHeader);
  if (!in.read(header, sizeof header)) {
    error = streamError(in.code(), in.produced(), length);
    return std::nullopt;
  }
  return readPvrHeader(header, length, error);
}

std::optional<std::vector<uint8_t>> inflateCcz(const uint8_t* data, size_t size, std::string& error) {
  const uint32_t length = cczLength(data, size, error);
  if (length == 0) return std::nullopt;
  size_t compressed = size - kCczHeader;

  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) {
    error = "zlib could not start";
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  out.resize(std::min<size_t>(length, std::max<size_t>(compressed * 4, 4096)));
  zs.next_in = const_cast<Bytef*>(data + kCczHeader);
  zs.avail_in = static_cast<uInt>(std::min<size_t>(compressed, UINT32_MAX));
  int rc = Z_OK;
  uint8_t probe = 0;  // catches a stream that goes on past the announced length
  while (rc == Z_OK) {
    if (zs.total_out == out.size() && out.size() < length)
      out.resize(std::min<size_t>(length, out.size() * 2));
    if (zs.total_out < out.size()) {
      zs.next_out = out.data() + zs.total_out;
      zs.avail_out = static_cast<uInt>(out.size() - zs.total_out);
    } else {
      zs.next_out = &probe;
      zs.avail_out = 1;
    }
    rc = inflate(&zs, Z_NO_FLUSH);
    if (zs.total_out > length) {
      rc = Z_BUF_ERROR;
      break;
    }
  }
  size_t produced = zs.total_out;
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    error = rc == Z_BUF_ERROR ? "CCZ stream truncated or longer than announced" : "CCZ stream is corrupt";
    return std::nullopt;
  }
  if (produced != length) {
    error =
        "CCZ stream gave " + std::to_string(produced) + " bytes, " + std::to_string(length) + " announced";
    return std::nullopt;
  }
  out.resize(produced);
  return out;
}

std::vector<uint8_t> deflateCcz(const std::vector<uint8_t>& raw) {
  uLongf bound = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> out(kCczHeader + bound);
  compress2(out.data() + kCczHeader, &bound, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
  out.resize(kCczHeader + bound);
  const uint8_t header[12] = {'C', 'C', 'Z', '!', 0, 0, 0, 1, 0, 0, 0, 0};
  std::copy(header, header + 12, out.begin());
  uint32_t n = static_cast<uint32_t>(raw.size());
  out[12] = static_cast<uint8_t>(n >> 24);
  out[13] = static_cast<uint8_t>(n >> 16);
  out[14] = static_cast<uint8_t>(n >> 8);
  out[15] = static_cast<uint8_t>(n);
  return out;
}

}  // namespace engine
