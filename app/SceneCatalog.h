#pragma once

#include <functional>
#include <string_view>

#include "engine/Scene.h"

namespace game {

using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;

// Every screen by class name. Only the shell knows them all: its application implements this,
// and a screen opens another only through it (switchScene), never through its header.
class SceneCatalog {
  public:
    // Empty when no screen has that class name.
    virtual SceneFactory sceneFactoryNamed(std::string_view className) const = 0;

  protected:
    ~SceneCatalog() = default;
};

}  // namespace game
