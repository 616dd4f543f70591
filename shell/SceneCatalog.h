#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/SceneCatalog.h"

namespace game {

// The screens a developer may start the game on, by class name; empty when unknown.
SceneFactory sceneFactoryNamed(std::string_view className);
// What that screen declares it draws from its first frame; empty when unknown. What a platform
// loads ahead.
std::vector<std::string> firstPicturesOf(std::string_view className);

}  // namespace game
