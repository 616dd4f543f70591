/*
 * Gives the three level classes one common view by trying each in turn with a dynamic_cast. The
 * view copies no arrays: its spans and pointers refer to the level's own members, so it must not
 * be used once the screen is gone.
 */
#include "tests/reliability/LevelView.h"

#include "scenes/levels/Level_1.h"
#include "scenes/levels/Level_2.h"
#include "scenes/levels/Level_3.h"

namespace reliability {
namespace {

template <class Level>
std::optional<LevelView> viewAs(const game::GameLayer* screen) {
    // A null screen ends here too, since dynamic_cast of a null pointer gives null.
    const auto* level = dynamic_cast<const Level*>(screen);
    if (!level) {
        return std::nullopt;
    }
    LevelView view;
    view.layer = level;
    view.pairs = Level::N;
    view.foodOpen = level->foodOpen;
    view.touchEnabled = level->touchEnabled;
    view.pairActive = level->pairActive;
    view.foodSprites = level->foodSprites;
    view.boxSprites = level->boxSprites;
    view.popupPanel = level->popupPanel;
    view.homeButton = level->homeButton;
    view.soundButton = level->soundButton;
    view.nextButton = level->nextButton;
    return view;
}

}  // namespace

std::optional<LevelView> levelViewOf(const game::GameLayer* screen) {
    if (auto view = viewAs<Level_1>(screen)) {
        return view;
    }
    if (auto view = viewAs<Level_2>(screen)) {
        return view;
    }
    return viewAs<Level_3>(screen);
}

}  // namespace reliability
