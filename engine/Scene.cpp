/*
 * Gives a scene, when constructed, and a layer, in init(), the host's visible size.
 */
#include "engine/Scene.h"

namespace engine {

Scene::Scene() {
    setContentSize(host().visibleSize());
}

RefPtr<Scene> Scene::create() {
    return makeRef<Scene>();
}

bool Layer::init() {
    setContentSize(host().visibleSize());
    return true;
}

}  // namespace engine
