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

std::optional<std::vector<uint8_t>> inflateCcz(const uint8_t* data, size_t size, std::string& error) {
  if (size < kCczHeader) {
    error = "CCZ file shorter than its header (" + std::to_string(size) + " bytes)";
    return std::nullopt;
  }
  if (data[0] != 'C' || data[1] != 'C' || data[2] != 'Z' || (data[3] != '!' && data[3] != 'p')) {
    error = "not a CCZ file";
    return std::nullopt;
  }
  if (data[3] == 'p') {
    error = "encrypted CCZ files are not supported";
    return std::nullopt;
  }
  uint16_t type = be16(data + 4);
  uint32_t length = be32(data + 12);
  if (type != 0) {
    error = "CCZ compression type " + std::to_string(type) + " is not zlib";
    return std::nullopt;
  }
  size_t compressed = size - kCczHeader;
  if (length == 0 || length > kMaxInflated || length > compressed * kMaxRatio + 64) {
    error = "CCZ announces an impossible length of " + std::to_string(length) + " bytes";
    return std::nullopt;
  }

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
