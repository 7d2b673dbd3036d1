// The phone's second renderer start, played with the real game on the GL ES 2 backend: level 1
// is drawn, the GL context is destroyed and made again, the backend and then the game restore
// what they held, and the very same picture comes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/director.h"
#include "engine/gles2.h"
#include "engine/renderer.h"

#ifdef VANTORRA_WITH_HOST_SESSION
#include "app/app_delegate.h"
#include "engine/sound_engine.h"
#include "game_session.h"
#endif

namespace {

TEST(Gles2SecondStart, Level1LooksTheSameOnTheNewContext) {
#ifndef VANTORRA_WITH_HOST_SESSION
  GTEST_SKIP() << "the host session is not built in this configuration";
#else
  const char* assets = std::getenv("VANTORRA_ASSETS");
  if (!assets || !std::filesystem::exists(std::string(assets) + "/all-objects.plist"))
    GTEST_SKIP() << "no compiled art";
  constexpr int kW = 960, kH = 640;
  std::string err;
  auto context = engine::OffscreenGlContext::create(kW, kH, err);
  ASSERT_TRUE(context) << err;
  engine::Gles2Options o;
  o.width = kW;
  o.height = kH;
  auto backend = engine::Gles2Renderer::create(o, err);
  ASSERT_TRUE(backend) << err;

  HostOptions options;
  options.headless = true;
  options.level = 1;
  options.seed = 7;
  GameSession session(options);
  session.prepare(nullptr);
  session.start(backend.get(), kW, kH);
  engine::Director* director = engine::Director::sharedDirector();
  for (int f = 1; f <= 90; ++f) {
    session.beginFrame(f);
    director->step(1.0f / 60);
  }
  director->step(0);
  auto before = backend->readPixels();
  ASSERT_TRUE(before);

  backend->contextLost();
  ASSERT_TRUE(context->recreate(err)) << err;
  ASSERT_TRUE(backend->contextRecreated(err)) << err;
  EXPECT_GT(backend->reuploadedTextureCount(), 3);  // the sheets, fonts and backgrounds of the level
  appRendererInit(kW, kH);                          // the game's own second start
  director->step(0);
  auto after = backend->readPixels();
  ASSERT_TRUE(after);
  EXPECT_TRUE(before->rgba == after->rgba) << "the picture changed after the context came back";
  director->setRenderer(nullptr);
  director->end();
#endif
}

}  // namespace
