#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace game {

using SceneFactory = std::function<engine::RefPtr<engine::Scene>()>;

// Every screen by class name. Only the shell knows them all: its application implements this,
// and a screen opens another only through it (switchScene), never through its header.
class SceneCatalog {
  public:
    // Empty when no screen has that class name.
    virtual SceneFactory sceneFactoryNamed(std::string_view className) const = 0;
    // The pictures that screen draws from its first frame, as it declares them (a board's follow
    // the picture set chosen now); empty when no screen has that class name.
    virtual std::vector<std::string> firstPicturesOf(std::string_view className) const = 0;

  protected:
    ~SceneCatalog() = default;
};

}  // namespace game
