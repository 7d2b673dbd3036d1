/*
 * Loads bitmap fonts and draws text with them. A font is parsed once per file name, its page
 * textures are fetched, and the result is shared through a process-wide cache. A label recomputes
 * its stored layout when its text, width or alignment changes, and takes its content size from it.
 * Drawing only turns that layout into textured quads, one batch per font page.
 */
#include "engine/label.h"

#include <map>
#include <set>

#include "asset_path.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// A function-local static is built on first use, so the cache does not depend on the order in
// which globals are initialised.
std::map<std::string, std::shared_ptr<const BitmapFont>>& fontCache() {
  static std::map<std::string, std::shared_ptr<const BitmapFont>> cache;
  return cache;
}

}  // namespace

// The key is the name as passed in, not the path it resolves to. Failures are not cached, so the
// next call tries again.
std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fntFile) {
  auto& cache = fontCache();
  if (auto it = cache.find(fntFile); it != cache.end()) return it->second;
  std::string path = findAssetPath(fntFile);
  std::string bytes;
  if (path.empty() || !readAssetFile(path, bytes, 8u << 20)) {
    log("label: cannot read font %s", fntFile.c_str());
    return nullptr;
  }
  std::string error;
  auto data = parseBMFont(bytes, error);
  if (!data) {
    log("label: font %s is unreadable: %s", fntFile.c_str(), error.c_str());
    return nullptr;
  }
  for (const auto& w : data->warnings) log("label: font %s: %s", fntFile.c_str(), w.c_str());
  auto font = std::make_shared<BitmapFont>();
  font->file = fntFile;
  for (const std::string& page : data->pages) {
    // Page names are taken relative to the directory where the font file was found.
    Texture2D* t = TextureCache::sharedTextureCache()->addImage(directoryOf(path) + page);
    if (!t) {
      log("label: font %s lacks its page %s", fntFile.c_str(), page.c_str());
      return nullptr;
    }
    font->pages.emplace_back(t);
  }
  font->data = std::move(*data);
  // Stored only once every page has loaded, so a half-built font never reaches the cache.
  cache[fntFile] = font;
  return font;
}

// Labels hold their own shared pointer, so fonts in use survive this; loading the same name later
// builds a second copy.
void BitmapFont::purgeCache() { fontCache().clear(); }

Label* Label::create(const std::string& text, const std::string& fntFile, float width,
                     TextAlignment alignment) {
  // Loading the font before allocating the label leaves nothing to undo when it fails.
  auto font = BitmapFont::load(fntFile);
  if (!font) return nullptr;
  auto* l = new Label();
  if (!l->init()) {
    delete l;
    return nullptr;
  }
  l->font_ = std::move(font);
  l->setAnchorPoint(Vec2(0.5f, 0.5f));
  // Zero, negative and NaN widths are all stored as 0.
  l->width_ = width > 0 ? width : 0;
  l->alignment_ = alignment;
  l->text_ = text;
  l->relayout();
  l->autorelease();
  return l;
}

Label* Label::createBlank(const std::string& text) {
  auto* l = new Label();
  if (!l->init()) {
    delete l;
    return nullptr;
  }
  l->setAnchorPoint(Vec2(0.5f, 0.5f));
  l->text_ = text;
  l->autorelease();
  return l;
}

const std::string& Label::getFntFile() const {
  // Gives the reference something lasting to refer to when the label has no font.
  static const std::string none;
  return font_ ? font_->file : none;
}

void Label::setString(const std::string& text) {
  // Unchanged text skips the layout, and with it a repeat of the missing-glyph log line.
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setWidth(float width) {
  width_ = width > 0 ? width : 0;
  relayout();
}

void Label::setAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  relayout();
}

void Label::relayout() {
  if (!font_) return;  // a blank label has nothing to lay out
  layout_ = layoutText(font_->data, text_, width_, alignment_);
  if (!layout_.missing.empty()) {
    std::string list;
    for (uint32_t cp : layout_.missing) {
      // The longest entry is a space, "U+", eight hex digits and the terminator, 12 bytes in all.
      char buf[16];
      std::snprintf(buf, sizeof buf, "%sU+%04X", list.empty() ? "" : " ", cp);
      list += buf;
    }
    log("label: font %s has no glyph for %s", font_->file.c_str(), list.c_str());
  }
  setContentSize(Size(layout_.width, layout_.height));
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
  if (layout_.glyphs.empty() || getDisplayedOpacity() == 0) return;
  Color3B c = getDisplayedColor();
  Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
  const float height = layout_.height;
  // Glyphs of one page go out together so that the renderer batches them.
  for (size_t page = 0; page < font_->pages.size(); ++page) {
    const Texture2D& tex = *font_->pages[page];
    const float tw = static_cast<float>(tex.getPixelsWide()), th = static_cast<float>(tex.getPixelsHigh());
    std::vector<Quad> quads;
    // Reserves for the worst case, in which all glyphs lie on this page.
    quads.reserve(layout_.glyphs.size());
    for (const PlacedGlyph& p : layout_.glyphs) {
      const BMFontGlyph& g = *p.glyph;
      // Glyphs without area get no quad.
      if (static_cast<size_t>(g.page) != page || g.width == 0 || g.height == 0) continue;
      // Layout is y-down from the top; the node's space is y-up from the bottom.
      const float x0 = p.x, x1 = p.x + static_cast<float>(g.width);
      // With a layout height of 40, a glyph 20 high at p.y = 10 spans y from 10 (y0) to 30 (y1).
      const float y1 = height - p.y, y0 = y1 - static_cast<float>(g.height);
      const float u0 = static_cast<float>(g.x) / tw, u1 = static_cast<float>(g.x + g.width) / tw;
      const float v0 = static_cast<float>(g.y) / th, v1 = static_cast<float>(g.y + g.height) / th;
      Quad q;
      // Texture v grows downwards here, so the bottom corners take v1 and the top ones v0.
      q.bl = {transform.apply(Vec2(x0, y0)), color, u0, v1};
      q.br = {transform.apply(Vec2(x1, y0)), color, u1, v1};
      q.tl = {transform.apply(Vec2(x0, y1)), color, u0, v0};
      q.tr = {transform.apply(Vec2(x1, y1)), color, u1, v0};
      if (!renderer.isOutsideView(q)) quads.push_back(q);
    }
    if (!quads.empty()) renderer.drawQuads(tex, quads.data(), quads.size());
  }
}

}  // namespace engine
