#pragma once

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "app/GameLayer.h"
#include "app/Vocabulary.h"

// The level select screen: three level buttons with a tick on the chosen one, a carousel of the
// five picture categories, and a home button. Tapping the category in the middle opens the
// chosen level with that category's pictures.
class Level_Screen : public game::GameLayer {
  public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<Level_Screen> create();
    // Every picture the screen draws.
    static std::vector<std::string> firstPictures();

    ~Level_Screen() override = default;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    void ClickSound();
    void ClickSound_1();
    // Holds this screen's input for the length of a carousel slide.
    void T_P();
    void T_R(float elapsed);

    const char* className() const override { return "Level_Screen"; }
    void reportFields(game::FieldReport& report) const override;

    static constexpr int kLevelCount = static_cast<int>(std::size(game::kLevels));
    static constexpr int kCategoryCount = static_cast<int>(std::size(game::kPictureSets));

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* selectLevelTitle = nullptr;
    engine::Sprite* homeButton = nullptr;
    std::array<engine::Sprite*, kLevelCount> levelButtons{};
    std::array<engine::Sprite*, kCategoryCount> categoryThumbnails{};
    engine::Sprite* carouselNext = nullptr;
    engine::Sprite* carouselBack = nullptr;
    int categoryIndex = 0;
    std::array<engine::Sprite*, kLevelCount> levelTicks{};

  private:
    void pageForward();
    void pageBack();
    void squash(engine::Sprite& button);
    void chooseLevel(int level);
    void chooseCategory(int thumbnail);
    void startSelectedLevel();
};
