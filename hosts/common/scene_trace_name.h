#pragma once
/// @file
/// The name a scene goes by in the event trace, shared by every host that traces.

#include <string>

namespace engine {
class Scene;
}

/// A one-line name for a scene in traces: the class of its main layer ("GameLayer"), or of the
/// scene itself when it is a subclass of the plain scene.
std::string sceneTraceName(engine::Scene* scene);
