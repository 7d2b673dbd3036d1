/*
 * Keeps pictures as straight-alpha RGBA pixels that can be dropped and read again from their
 * source file. Decoding happens at creation or, in the deferred mode, at the first pixelsForUpload
 * that finds no pixels. Both reload and pixelsForUpload fetch through readSource and store through
 * setPixels, so new pixels get matching alpha runs. A version count, raised by each successful
 * reload, ties the stored handle to the pixels it was made for.
 */
#include "engine/texture.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/image.h"
#include "engine/log.h"

namespace engine {

Texture2D* Texture2D::createWithImage(DecodedImage image, const std::string& source) {
  // The buffer must hold exactly four bytes per pixel: a 2 by 3 image needs 24. Widening to size_t
  // before multiplying keeps large sides from overflowing int.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    log("texture: empty or inconsistent image%s%s", source.empty() ? "" : " from ", source.c_str());
    return nullptr;
  }
  auto* t = new Texture2D();
  // Taken before the conversion below, so it tells how the source stored its alpha, not how the
  // texture holds it.
  t->sourcePremultiplied_ = image.premultiplied;
  if (image.premultiplied) unpremultiplyAlpha(image);
  t->width_ = image.width;
  t->height_ = image.height;
  t->setPixels(std::move(image));
  t->source_ = source;
  t->autorelease();
  return t;
}

namespace {

bool decodeWhenDrawn = false;

// The size of a .pvr.ccz or PNG file from its header, or nothing (then the file is read whole).
std::optional<PvrLayout> sizeFromHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  // The PNG height ends at byte 24, so a shorter file cannot hold both sides; one above 256 MiB is
  // not sized here either.
  if (size < 24 || size > (256ll << 20)) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  std::string error;
  if (looksLikeCcz(bytes.data(), bytes.size())) return peekCczPvr(bytes.data(), bytes.size(), error);
  static const uint8_t kPng[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // A match through the IHDR tag is what makes offsets 16 and 20 the places of width and height.
  if (std::memcmp(bytes.data(), kPng, sizeof kPng) != 0) return std::nullopt;
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  const uint32_t w = be32(16), h = be32(20);
  // Compared while still unsigned: 0xFFFFFFFF is rejected here instead of becoming -1 in the casts
  // below.
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxTextureSide) ||
      h > static_cast<uint32_t>(kMaxTextureSide))
    return std::nullopt;
  PvrLayout layout;
  layout.width = static_cast<int>(w);
  layout.height = static_cast<int>(h);
  return layout;
}

}  // namespace

void Texture2D::setDecodeWhenDrawn(bool on) { decodeWhenDrawn = on; }

Texture2D* Texture2D::createWithFile(const std::string& path) {
  if (decodeWhenDrawn) {
    // A readable header is enough to succeed here. Damage further into the file shows up later,
    // when pixelsForUpload returns null.
    if (const std::optional<PvrLayout> layout = sizeFromHeader(path)) {
      auto* t = new Texture2D();
      t->width_ = layout->width;
      t->height_ = layout->height;
      t->image_ = layout->emptyImage();
      t->image_.premultiplied = false;  // held straight once decoded
      t->sourcePremultiplied_ = layout->premultiplied;
      t->source_ = path;
      t->autorelease();
      return t;
    }
  }
  std::string error;
  bool premultiplied = false;
  auto img = loadImageFile(path, error, &premultiplied);
  if (!img) {
    log("texture: %s", error.c_str());
    return nullptr;
  }
  Texture2D* t = createWithImage(std::move(*img), path);
  // The loader reports the file's own alpha form separately, and that report replaces the value
  // createWithImage took from the image.
  if (t) t->sourcePremultiplied_ = premultiplied;
  return t;
}

// Reads the source file again, in the form the texture holds (straight alpha).
bool Texture2D::readSource(DecodedImage& out) const {
  if (source_.empty()) return false;
  std::string error;
  auto img = loadImageFile(source_, error);
  if (!img || img->width <= 0 || img->height <= 0) {
    log("texture: cannot read again %s", img ? source_.c_str() : error.c_str());
    return false;
  }
  if (img->premultiplied) unpremultiplyAlpha(*img);
  out = std::move(*img);
  return true;
}

bool Texture2D::reload() {
  DecodedImage img;
  // A failed read leaves the old pixels, size and version in place.
  if (!readSource(img)) return false;
  width_ = img.width;
  height_ = img.height;
  setPixels(std::move(img));
  // Makes getHandle refuse a handle stored for the earlier pixels.
  ++version_;
  return true;
}

const DecodedImage* Texture2D::pixelsForUpload() const {
  if (holdsPixels()) return &image_;
  DecodedImage img;
  if (!readSource(img)) return nullptr;
  // The size given out at creation must stay true, so a 64 by 64 texture whose file is now 128 by
  // 64 yields null; only reload accepts a new size.
  if (img.width != width_ || img.height != height_) {
    log("texture: %s changed size on disk; not drawn", source_.c_str());
    return nullptr;
  }
  setPixels(std::move(img));
  return &image_;
}

void Texture2D::setPixels(DecodedImage image) const {
  image_ = std::move(image);
  // Built from the member, because the parameter has just been moved from.
  alpha_ = AlphaRuns(image_);
}

void Texture2D::releasePixels() const {
  // Without a source file the pixels could not be read back, so they stay.
  if (source_.empty()) return;
  image_.rgba.clear();
  // Clearing alone keeps the vector's capacity; this asks for the memory back.
  image_.rgba.shrink_to_fit();
}

TextureHandle* Texture2D::getHandle(const void* owner) const {
  return handle_ && handleOwner_ == owner && handleVersion_ == version_ ? handle_.get() : nullptr;
}

void Texture2D::setHandle(const void* owner, std::unique_ptr<TextureHandle> handle) const {
  handle_ = std::move(handle);
  handleOwner_ = owner;
  handleVersion_ = version_;
}

void Texture2D::clearHandle() const {
  handle_.reset();
  handleOwner_ = nullptr;
}

}  // namespace engine
