#pragma once
/// @file
/// TransitionFade: the scene that runs while the director replaces one scene by another through a
/// colour (black by default). The outgoing scene shows under a darkening veil for the first half,
/// the incoming one under a lightening veil for the second. Both scenes keep running meanwhile.

#include "engine/ptr.h"
#include "engine/scene.h"

namespace engine {

/// A fade through a colour from the running scene to another.
class TransitionFade : public Scene {
 public:
  /// A fade of duration seconds to scene; autoreleased. Run it with Director::replaceScene.
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

  bool isTransition() const override { return true; }
  /// The scene being faded to.
  Scene* getInScene() const { return inScene_.get(); }
  /// The scene being left (set by the director when the fade starts), or null.
  Scene* getOutScene() const { return outScene_.get(); }
  /// Sets the scene being left.
  void setOutScene(Scene* scene) { outScene_ = scene; }
  /// The veil's opacity now, 0 to 255.
  std::uint8_t getVeilOpacity() const;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void update(float dt) override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

 protected:
  TransitionFade() = default;

 private:
  float duration_ = 0;
  double elapsed_ = 0;
  bool finished_ = false;
  Color3B color_;
  Ptr<Scene> inScene_;
  Ptr<Scene> outScene_;
};

}  // namespace engine
