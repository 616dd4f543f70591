#pragma once

#include <functional>
#include <string_view>

#include "engine/Scene.h"

namespace game {

using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;

// The scene classes a developer may start the game on, by class name; empty when unknown.
SceneFactory sceneFactoryNamed(std::string_view className);

}  // namespace game
