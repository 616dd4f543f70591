#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameLayer.h"
#include "app/Vocabulary.h"
#include "scenes/levels/BoardTables.h"

// The one design of the three match levels. A level is a board of 2N covered cards; pair p is
// cards p and p + N, which show the same picture. `Level` supplies its name and board table;
// everything else is shared.
template <class Level, int Pairs>
class LevelScene : public game::GameLayer {
    // Every pair completes through a callback of its own name, Food_Complete_<p + 1>.
    static constexpr int kNamedCompletions = 8;
    static_assert(Pairs >= 1 && Pairs <= kNamedCompletions,
                  "a level of this many pairs has no Food_Complete_<p> callback for each pair");

  public:
    static constexpr int N = Pairs;
    static constexpr int kCards = 2 * Pairs;

    static engine::RefPtr<engine::Scene> createScene() { return game::createScreenScene<Level>(); }
    static engine::RefPtr<Level> create() { return game::createScreen<Level>(); }
    // Every picture the board may draw: its frame and buttons, the box colours, and the cards
    // of the picture set chosen now.
    static std::vector<std::string> firstPictures();

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    // Card reveal and matching.
    void HideBoxes(float elapsed);
    void ScaleIN(float elapsed);
    void FoodClickSound();
    void Food_Integer_Zero();
    void Int_Touch_0();
    void Int_Touch_1();

    // Pair and level completion: Food_Complete_<p + 1> completes pair p.
    void Food_Complete_1(float) { completePair(0); }
    void Food_Complete_2(float) requires(Pairs >= 2) { completePair(1); }
    void Food_Complete_3(float) requires(Pairs >= 3) { completePair(2); }
    void Food_Complete_4(float) requires(Pairs >= 4) { completePair(3); }
    void Food_Complete_5(float) requires(Pairs >= 5) { completePair(4); }
    void Food_Complete_6(float) requires(Pairs >= 6) { completePair(5); }
    void Food_Complete_7(float) requires(Pairs >= 7) { completePair(6); }
    void Food_Complete_8(float) requires(Pairs >= 8) { completePair(7); }
    void CompleteSound();
    void IsComplete(float elapsed);
    void Restart_Game(float elapsed);

    // In-level controls.
    void SoundBtnClicked();

    const char* className() const override { return Level::kClassName; }
    void reportFields(game::FieldReport& report) const override;

    std::array<int, kCards> foodPosY{};
    std::array<int, kCards> foodPosX{};
    std::array<int, kCards> foodOpen{};
    std::array<bool, kCards> touchEnabled{};
    std::array<int, Pairs> pairActive{};
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* popupPanel = nullptr;
    engine::Sprite* levelCompleteSprite = nullptr;
    std::array<engine::Sprite*, kCards> foodSprites{};
    std::array<engine::Sprite*, kCards> boxSprites{};
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* nextButton = nullptr;

  private:
    using Callback = void (LevelScene::*)(float);
    struct NamedCallback {
        const char* name;
        Callback callback;
    };
    template <int Pair>
    static constexpr NamedCallback completionCallback();
    static constexpr std::array<NamedCallback, Pairs> completionCallbacks();
    // The picture set whose flag is up, in the order the flags are tested; none when no flag is.
    static std::optional<levels::Category> chosenCategory();

    void schedule(const NamedCallback& named, float delaySeconds);
    void runButtonPart();
    void runCardPart();
    void runPairCheck();
    void checkCard(int card, int partner, int pair);
    void completePair(int pair);
};

#include "scenes/levels/LevelScene.inl"
