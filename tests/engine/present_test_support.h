// Fixtures of the presentation tests: a tiny sheet and a tiny font written into a temporary
// folder, and a headless surface the director draws into.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/director.h"
#include "engine/gles2.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture_cache.h"
#include "engine/window.h"

namespace present_test {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}
inline void writeFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of fixtures that disappears with the test.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& name)
      : path(fs::temp_directory_path() / ("vantorra_" + name + "_" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string operator/(const std::string& file) const { return (path / file).string(); }
};

inline void fill(engine::DecodedImage& img, int x0, int y0, int w, int h, engine::Color4B c) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
}

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};

// The tiny sheet, 16 × 8 pixels:
//  "red.png"    red 4 × 4 at (0, 0), trimmed from 8 × 8 with offset (1, -1);
//  "turned.png" a 4 × 2 picture, left half blue, right half green, stored turned clockwise at
//               (8, 0) as 2 × 4 (its left half becomes the region's top rows);
//  "white.png"  white 4 × 4 at (12, 0).
inline void writeTinySheet(const TempDir& dir) {
  engine::DecodedImage img;
  img.width = 16;
  img.height = 8;
  img.rgba.assign(16 * 8 * 4, 0);
  fill(img, 0, 0, 4, 4, kRed);
  fill(img, 8, 0, 2, 2, kBlue);
  fill(img, 8, 2, 2, 2, kGreen);
  fill(img, 12, 0, 4, 4, kWhite);
  engine::premultiplyAlpha(img);
  writeFile(dir.path / "tiny.pvr.ccz", engine::deflateCcz(engine::encodePvr(img)));
  writeFile(dir.path / "tiny.plist", std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>red.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{1,-1}</string>
<key>rotated</key><false/><key>sourceColorRect</key><string>{{3,3},{4,4}}</string><key>sourceSize</key><string>{8,8}</string></dict>
<key>turned.png</key><dict><key>frame</key><string>{{8,0},{4,2}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><true/><key>sourceSize</key><string>{4,2}</string></dict>
<key>white.png</key><dict><key>frame</key><string>{{12,0},{4,4}}</string></dict>
<key>outside.png</key><dict><key>frame</key><string>{{14,6},{4,4}}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>tiny.pvr.ccz</string></dict></dict></plist>
)"));
}

// The tiny font: 'A' a 3 × 5 white block advancing 4, blank advancing 2, 'Ж' 5 × 5 advancing 6.
inline void writeTinyFont(const TempDir& dir) {
  engine::DecodedImage page;
  page.width = page.height = 16;
  page.rgba.assign(16 * 16 * 4, 0);
  fill(page, 0, 0, 3, 5, kWhite);
  fill(page, 4, 0, 5, 5, kWhite);
  std::string err;
  ASSERT_TRUE(engine::writePng(page, dir / "tiny_0.png", err)) << err;
  writeFile(dir.path / "tiny.fnt",
            std::string("info face=\"tiny\" size=5\n"
                        "common lineHeight=7 base=6 scaleW=16 scaleH=16 pages=1\n"
                        "page id=0 file=\"tiny_0.png\"\n"
                        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=2 page=0\n"
                        "char id=65 x=0 y=0 width=3 height=5 xoffset=0 yoffset=1 xadvance=4 page=0\n"
                        "char id=1046 x=4 y=0 width=5 height=5 xoffset=0 yoffset=1 xadvance=6 page=0\n"));
}

// The render backends a pixel test can run on.
enum class Backend { Sdl, Gles2 };

inline std::unique_ptr<engine::Surface> makeSurface(Backend backend, int width, int height,
                                                    std::string& error) {
  return backend == Backend::Gles2 ? engine::createGles2Surface(width, height, error)
                                   : engine::Surface::create(width, height, error);
}

inline void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::Gles2 ? "gles2" : "sdl"); }

// Names the cases of a test run on each backend: ".../sdl", ".../gles2".
inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Gles2 ? "gles2" : "sdl";
}
#define PRESENT_ON_EACH_BACKEND(Fixture) \
  INSTANTIATE_TEST_SUITE_P(Backends, Fixture, ::testing::Values(Backend::Sdl, Backend::Gles2), backendName)

// A headless surface wired to the director, with a fresh scene; every cache is emptied around it.
// It draws with the SDL backend unless a fixture run on each backend sets `backend` first.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink([this](const std::string& l) { logs.push_back(l); });
    director()->end();
    std::string err;
    surface = makeSurface(backend, 64, 48, err);
    ASSERT_TRUE(surface) << err;
    director()->setWinSizeInPixels({64, 48});
    director()->setContentScaleFactor(1);
    director()->setRenderer(&surface->renderer());
    scene = engine::Scene::create();
    director()->runWithScene(scene);
    director()->step(0);
  }
  void TearDown() override {
    director()->setRenderer(nullptr);
    director()->end();
    engine::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    engine::TextureCache::sharedTextureCache()->removeAllTextures();
    engine::BitmapFont::purgeCache();
    director()->setWinSizeInPixels({960, 640});
    engine::setLogSink(nullptr);
  }
  static engine::Director* director() { return engine::Director::sharedDirector(); }
  // Draws one frame and returns its picture.
  engine::DecodedImage frame() {
    director()->step(1.0f / 60);
    auto img = surface->renderer().readPixels();
    EXPECT_TRUE(img);
    return img ? *img : engine::DecodedImage();
  }
  // The pixel at (x, y), y from the top.
  static engine::Color4B at(const engine::DecodedImage& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  bool logged(const std::string& piece) const {
    for (const auto& l : logs)
      if (l.find(piece) != std::string::npos) return true;
    return false;
  }

  Backend backend = Backend::Sdl;
  std::unique_ptr<engine::Surface> surface;
  engine::Scene* scene = nullptr;
  std::vector<std::string> logs;
};

}  // namespace present_test

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
  return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
