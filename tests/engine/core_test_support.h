#pragma once
// Shared fixture of the engine-core tests: each case starts from an ended director with a fresh
// running scene, and steps whole frames of 1/60 s as the headless host does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace coretest {

inline constexpr float kFrame = 1.0f / 60.0f;

// A node that reports its life-cycle calls, updates and destruction into a shared log.
class ProbeNode : public engine::Node {
 public:
  static ProbeNode* create(std::vector<std::string>* log, std::string name) {
    auto* n = new ProbeNode;
    n->log_ = log;
    n->setName(std::move(name));
    n->autorelease();
    return n;
  }
  ~ProbeNode() override {
    if (log_) log_->push_back("~" + getName());
  }
  void onEnter() override {
    engine::Node::onEnter();
    if (log_) log_->push_back("enter " + getName());
  }
  void onExit() override {
    if (log_) log_->push_back("exit " + getName());
    engine::Node::onExit();
  }
  void update(float) override {
    if (log_) log_->push_back("update " + getName());
    if (onUpdate) onUpdate();
  }
  void draw(engine::Renderer&, const engine::AffineTransform&) override {
    if (log_) log_->push_back("draw " + getName());
  }
  void tick(float elapsed) {
    lastElapsed = elapsed;
    if (log_) log_->push_back("tick " + getName());
    if (onTick) onTick();
  }
  std::function<void()> onUpdate;
  std::function<void()> onTick;
  float lastElapsed = 0;

 private:
  std::vector<std::string>* log_ = nullptr;
};

// Records the frame boundaries and the solid rectangles drawn.
class RecordingRenderer : public engine::Renderer {
 public:
  void beginFrame(const engine::Color4F&) override { ++frames; }
  void endFrame() override {}
  void drawSolidRect(const engine::AffineTransform&, const engine::Rect& rect,
                     const engine::Color4B& color) override {
    rects.push_back(rect);
    colors.push_back(color);
  }
  int frames = 0;
  std::vector<engine::Rect> rects;
  std::vector<engine::Color4B> colors;
};

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director()->end();
    director()->setRenderer(nullptr);
    director()->setSceneObserver(nullptr);
    director()->setWinSizeInPixels({960, 640});
    director()->setContentScaleFactor(1);
    scene = engine::Scene::create();
    director()->runWithScene(scene);
    director()->step(0);
  }
  void TearDown() override {
    director()->setRenderer(nullptr);
    director()->setSceneObserver(nullptr);
    director()->end();
  }
  static engine::Director* director() { return engine::Director::sharedDirector(); }
  // Steps n frames of dt seconds.
  static void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) director()->step(dt);
  }
  engine::Scene* scene = nullptr;  // running; owned by the director
};

}  // namespace coretest
