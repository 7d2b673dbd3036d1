#include "engine/texture.h"

#include "engine/image.h"
#include "engine/log.h"

namespace engine {

Texture2D* Texture2D::createWithImage(DecodedImage image, const std::string& source) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    log("texture: empty or inconsistent image%s%s", source.empty() ? "" : " from ", source.c_str());
    return nullptr;
  }
  auto* t = new Texture2D();
  t->sourcePremultiplied_ = image.premultiplied;
  if (image.premultiplied) unpremultiplyAlpha(image);
  t->image_ = std::move(image);
  t->source_ = source;
  t->autorelease();
  return t;
}

Texture2D* Texture2D::createWithFile(const std::string& path) {
  std::string error;
  bool premultiplied = false;
  auto img = loadImageFile(path, error, &premultiplied);
  if (!img) {
    log("texture: %s", error.c_str());
    return nullptr;
  }
  Texture2D* t = createWithImage(std::move(*img), path);
  if (t) t->sourcePremultiplied_ = premultiplied;
  return t;
}

bool Texture2D::reload() {
  if (source_.empty()) return false;
  std::string error;
  bool premultiplied = false;
  auto img = loadImageFile(source_, error, &premultiplied);
  if (!img) {
    log("texture: cannot reload %s", error.c_str());
    return false;
  }
  image_ = std::move(*img);
  sourcePremultiplied_ = premultiplied;
  ++version_;
  return true;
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
