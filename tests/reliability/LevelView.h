#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/GameLayer.h"
#include "engine/Sprite.h"

namespace reliability {

// The fields of whichever level a screen is (Level_1, Level_2 or Level_3), seen the same way.
struct LevelView {
    const game::GameLayer* layer = nullptr;
    int pairs = 0;
    std::span<const int> foodOpen;
    std::span<const bool> touchEnabled;
    std::span<const int> pairActive;
    std::span<engine::Sprite* const> foodSprites;
    std::span<engine::Sprite* const> boxSprites;
    const engine::Sprite* popupPanel = nullptr;
    const engine::Sprite* homeButton = nullptr;
    const engine::Sprite* soundButton = nullptr;
    const engine::Sprite* nextButton = nullptr;

    // The name of the one-shot callback that completes pair p.
    static std::string completionCallback(int pair) {
        return "Food_Complete_" + std::to_string(pair + 1);
    }
};

// Empty when the screen is no level.
std::optional<LevelView> levelViewOf(const game::GameLayer* screen);

}  // namespace reliability
