#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/Engine.h"

namespace engine {

Scene::Scene() {
    setContentSize(Engine::get().director().visibleSize());
}

RefPtr<Scene> Scene::create() {
    return makeRef<Scene>();
}

bool Layer::init() {
    setContentSize(Engine::get().director().visibleSize());
    return true;
}

}  // namespace engine
