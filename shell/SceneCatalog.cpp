/*
 * Maps a screen's class name to the functions that build it and list its first pictures. Both
 * public lookups share one search over a fixed table and answer an unknown name with an empty
 * value.
 */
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
    std::vector<std::string> (*firstPictures)();
};

template <class Screen>
constexpr Entry entryOf(std::string_view name) {
    return {name, &Screen::createScene, &Screen::firstPictures};
}

constexpr Entry kScenes[] = {
    entryOf<HelloWorld>("HelloWorld"), entryOf<Level_Screen>("Level_Screen"),
    entryOf<Level_1>("Level_1"),       entryOf<Level_2>("Level_2"),
    entryOf<Level_3>("Level_3"),
};

// With both ends given, std::equal also compares the lengths, so a screen missing from either list
// stops the build, as does a different order.
static_assert(
    std::equal(std::begin(kScenes), std::end(kScenes), std::begin(kScreens), std::end(kScreens),
               [](const Entry& entry, std::string_view name) { return entry.name == name; }),
    "the catalogue builds the screens of game::kScreens, in order");

const Entry* entryNamed(std::string_view className) {
    for (const Entry& entry : kScenes) {
        if (entry.name == className) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

SceneFactory sceneFactoryNamed(std::string_view className) {
    const Entry* entry = entryNamed(className);
    return entry ? SceneFactory(entry->create) : SceneFactory();
}

std::vector<std::string> firstPicturesOf(std::string_view className) {
    // The list is made at each call, so a level's answer follows the picture set chosen at that
    // moment.
    const Entry* entry = entryNamed(className);
    return entry ? entry->firstPictures() : std::vector<std::string>{};
}

}  // namespace game
