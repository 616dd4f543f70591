#pragma once

#include <string_view>

#include "app/SceneCatalog.h"

namespace game {

// The screens a developer may start the game on, by class name; empty when unknown.
SceneFactory sceneFactoryNamed(std::string_view className);

}  // namespace game
