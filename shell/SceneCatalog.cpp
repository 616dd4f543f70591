#include "shell/SceneCatalog.h"

#include <algorithm>
#include <iterator>

#include "app/Vocabulary.h"
#include "scenes/levels/Level_1.h"
#include "scenes/levels/Level_2.h"
#include "scenes/levels/Level_3.h"
#include "scenes/menu/HelloWorld.h"
#include "scenes/menu/Level_Screen.h"

namespace game {
namespace {

struct Entry {
    std::string_view name;
    engine::RefPtr<engine::Scene> (*create)();
};

constexpr Entry kScenes[] = {
    {"HelloWorld", &HelloWorld::createScene}, {"Level_Screen", &Level_Screen::createScene},
    {"Level_1", &Level_1::createScene},       {"Level_2", &Level_2::createScene},
    {"Level_3", &Level_3::createScene},
};

static_assert(
    std::equal(std::begin(kScenes), std::end(kScenes), std::begin(kScreens), std::end(kScreens),
               [](const Entry& entry, std::string_view name) { return entry.name == name; }),
    "the catalogue builds the screens of game::kScreens, in order");

}  // namespace

SceneFactory sceneFactoryNamed(std::string_view className) {
    for (const Entry& entry : kScenes) {
        if (entry.name == className) {
            return entry.create;
        }
    }
    return {};
}

}  // namespace game
