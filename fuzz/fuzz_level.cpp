// Level and relief files come from players and modders (--assets): the whole path a modded level
// takes, from the XML through the construction to a few frames of play with a cut, a shatter and
// an explosion. An input is a level file, optionally followed by "\n#relief\n" and its relief.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sound_engine.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "game/game_layer.h"
#include "level/levels.h"
#include "objects/game_object.h"
#include "physics/contact_manager.h"
#include "physics/physic_manager.h"
#include "progress/int_store.h"
#include "progress/settings_manager.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::string_view kReliefMark = "\n#relief\n";

fs::path scratch;
MemoryIntStore* store = nullptr;

void step(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::sharedDirector()->step(kFrame);
}

// The first live object of the level that `wanted` picks, with its place in level units.
template <class Pick>
GameObject* firstObject(Pick wanted) {
  for (GameObject* go : PhysicManager::sharedPhysicManager()->gameObjects) {
    if (go->isAlive && go->body() && wanted(*go->item())) return go;
  }
  return nullptr;
}

engine::Vec2 placeOf(GameObject* go) {
  const b2Vec2 p = go->body()->GetPosition();
  return {p.x * go->ptmRatio, p.y * go->ptmRatio};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::setLogSink([](const std::string&) {});
  scratch = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  scratch /= "vantorra-fuzz-level-" + std::to_string(getpid());
  fs::create_directories(scratch);
  engine::FileUtils* files = engine::FileUtils::sharedFileUtils();
  if (const char* assets = std::getenv("VANTORRA_ASSETS")) {
    files->addSearchPath(assets, true);
    // The pictures stay decoded from one input to the next: the game lets them go with each level,
    // and decoding them again would be most of the work of an input.
    for (const auto& entry : fs::directory_iterator(assets)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".pvr.ccz") || name.ends_with(".png")) {
        if (engine::Texture2D* texture = engine::TextureCache::sharedTextureCache()->addImage(name))
          texture->retain();
      }
    }
  }
  files->addSearchPath(scratch.string(), true);
  store = new MemoryIntStore();  // kept for the process
  SettingsManager::setStore(store);
  engine::SoundEngine::sharedSoundEngine()->setBackend(std::make_unique<engine::NullSoundBackend>());
  engine::Director::sharedDirector()->setWinSizeInPixels({960, 640});
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t mark = input.find(kReliefMark);
  const std::string_view level = input.substr(0, mark);
  const std::string_view relief =
      mark == std::string_view::npos ? "<relief/>" : input.substr(mark + kReliefMark.size());

  // The relief file is the one the level's background names.
  pugi::xml_document doc;
  doc.load_buffer(level.data(), level.size());
  const int bg = doc.document_element().attribute("bg").as_int(0);
  for (const auto& entry : fs::directory_iterator(scratch)) fs::remove(entry.path());
  std::ofstream(scratch / "level1.xml", std::ios::binary)
      .write(level.data(), static_cast<std::streamsize>(level.size()));
  std::ofstream(scratch / ("relief" + std::to_string(bg) + ".xml"), std::ios::binary)
      .write(relief.data(), static_cast<std::streamsize>(relief.size()));

  srand48(7);
  PhysicManager* pm = PhysicManager::sharedPhysicManager();
  pm->selectedLevel = 1;
  engine::Director* director = engine::Director::sharedDirector();
  engine::Scene* scene = GameLayer::scene();
  if (director->getRunningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
  step(1);
  GameLayer* layer = GameLayer::getInstance();
  if (!layer) return 0;
  // A level the game cannot read sends the player back to the level selection: the layer stops
  // counting frames, so the wait is bounded.
  for (int i = 0; i < 120 && ContactManager::sharedContactManager()->frameCount < GameLayer::kQuietFrames;
       ++i)
    step(1);
  if (ContactManager::sharedContactManager()->frameCount < GameLayer::kQuietFrames) return 0;

  // A cut, a shatter and an explosion, each where the level put something for it.
  if (GameObject* wood = firstObject([](const Item& i) { return i.material == MATERIAL_WOOD; }))
    layer->touchHandle(placeOf(wood));
  step(2);
  if (GameObject* glass = firstObject([](const Item& i) { return i.material == MATERIAL_GLASS; }))
    layer->touchHandle(placeOf(glass));
  step(2);
  if (GameObject* target = firstObject([](const Item& i) { return !i.isJoint() && !i.isStatic; })) {
    ContactManager::sharedContactManager()->createExplosion(target);
    pm->createWeapon(WEAPON_METEOR, placeOf(target) + engine::Vec2{-60, 60});
  }
  step(12);
  return 0;
}
