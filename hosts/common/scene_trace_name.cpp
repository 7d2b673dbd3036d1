#include "scene_trace_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/layer.h"
#include "engine/scene.h"

namespace {

std::string demangledName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  std::string text = status == 0 && name ? std::string(name.get()) : std::string(type.name());
  // Screens private to one file read better in a trace without their namespace.
  const std::string anonymous = "(anonymous namespace)::";
  if (text.rfind(anonymous, 0) == 0) text.erase(0, anonymous.size());
  return text;
}

}  // namespace

std::string sceneTraceName(engine::Scene* scene) {
  if (!scene) return "";
  if (typeid(*scene) != typeid(engine::Scene)) return demangledName(typeid(*scene));
  // A plain scene made by a screen's scene() factory: the screen is its first layer.
  for (engine::Node* child : scene->getChildren()) {
    if (dynamic_cast<engine::Layer*>(child)) return demangledName(typeid(*child));
  }
  if (scene->getChildren().empty()) return "Scene";
  const engine::Node* first = scene->getChildren().front();
  return demangledName(typeid(*first));
}
