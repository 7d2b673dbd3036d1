#pragma once
/// @file
/// The scene the launch runs first.

#include "app/app_delegate.h"

namespace engine {
class Scene;
}

/// The first scene for these launch options, autoreleased.
engine::Scene* makeFirstScene(const LaunchOptions& options);
