#include "shell/SceneCatalog.h"

#include "scenes/levels/Level_1.h"
#include "scenes/levels/Level_2.h"
#include "scenes/levels/Level_3.h"
#include "scenes/menu/HelloWorld.h"
#include "scenes/menu/Level_Screen.h"

namespace game {

SceneFactory sceneFactoryNamed(std::string_view className) {
    struct Entry {
        std::string_view name;
        engine::RefPtr<engine::Scene> (*create)();
    };
    static constexpr Entry kScenes[] = {
        {"HelloWorld", &HelloWorld::createScene}, {"Level_Screen", &Level_Screen::createScene},
        {"Level_1", &Level_1::createScene},       {"Level_2", &Level_2::createScene},
        {"Level_3", &Level_3::createScene},
    };
    for (const Entry& entry : kScenes) {
        if (entry.name == className) {
            return entry.create;
        }
    }
    return {};
}

}  // namespace game
