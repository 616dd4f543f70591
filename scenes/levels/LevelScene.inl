// Member definitions of LevelScene; included by LevelScene.h only.

#include <algorithm>

#include "app/AdCall_Jni.h"
#include "app/GameState.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/focus/Focus.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/AudioPlayer.h"

namespace level_design {

inline constexpr float kRevealSeconds = 0.3f;
inline constexpr float kTurnWaitSeconds = 0.5f;
inline constexpr float kLevelCheckDelay = 1.0f;
inline constexpr float kPresentationDelay = 0.5f;
inline constexpr float kSlideInSeconds = 0.7f;
inline constexpr std::uint8_t kFaintBox = 150;
inline constexpr std::uint8_t kCompletedPicture = 140;
inline constexpr float kOutOfView = 2000;

inline constexpr char kBackgroundFile[] = "L1_bg.png";
inline constexpr char kFirstBoxFile[] = "L1_box.png";
inline constexpr char kHomeFile[] = "home.png";
inline constexpr char kPopupFile[] = "popup_bg.png";
inline constexpr char kLevelCompleteFile[] = "LevelComplt.png";
inline constexpr char kNextFile[] = "NextBtn.png";
inline constexpr char kSoundOnFile[] = "sound_on.png";
inline constexpr char kSoundOffFile[] = "sound_off.png";
// The bursts' own picture, named by their particle file.
inline constexpr char kStarFile[] = "particle_star.png";

}  // namespace level_design

template <class Level, int Pairs>
template <int Pair>
constexpr auto LevelScene<Level, Pairs>::completionCallback() -> NamedCallback {
    if constexpr (Pair == 0) {
        return {"Food_Complete_1", &LevelScene::Food_Complete_1};
    } else if constexpr (Pair == 1) {
        return {"Food_Complete_2", &LevelScene::Food_Complete_2};
    } else if constexpr (Pair == 2) {
        return {"Food_Complete_3", &LevelScene::Food_Complete_3};
    } else if constexpr (Pair == 3) {
        return {"Food_Complete_4", &LevelScene::Food_Complete_4};
    } else if constexpr (Pair == 4) {
        return {"Food_Complete_5", &LevelScene::Food_Complete_5};
    } else if constexpr (Pair == 5) {
        return {"Food_Complete_6", &LevelScene::Food_Complete_6};
    } else if constexpr (Pair == 6) {
        return {"Food_Complete_7", &LevelScene::Food_Complete_7};
    } else {
        static_assert(Pair == 7, "no Food_Complete_<p> callback for this pair");
        return {"Food_Complete_8", &LevelScene::Food_Complete_8};
    }
}

// One named callback for each pair of the board, and no slot without one.
template <class Level, int Pairs>
constexpr auto LevelScene<Level, Pairs>::completionCallbacks() -> std::array<NamedCallback, Pairs> {
    return []<int... Pair>(std::integer_sequence<int, Pair...>) {
        return std::array<NamedCallback, Pairs>{completionCallback<Pair>()...};
    }
    (std::make_integer_sequence<int, Pairs>{});
}

template <class Level, int Pairs>
std::optional<levels::Category> LevelScene<Level, Pairs>::chosenCategory() {
    for (const levels::Category category : levels::kAllCategories) {
        if (*game::flagNamed(game::kPictureSets[static_cast<int>(category)].flag) == 1) {
            return category;
        }
    }
    return std::nullopt;
}

template <class Level, int Pairs>
std::vector<std::string> LevelScene<Level, Pairs>::firstPictures() {
    using namespace level_design;
    const levels::BoardTable& board = Level::board();
    std::vector<std::string> files{kBackgroundFile, kFirstBoxFile,      kHomeFile,
                                   kPopupFile,      kLevelCompleteFile, kNextFile,
                                   kSoundOnFile,    kSoundOffFile,      kStarFile};
    const auto add = [&files](std::string file) {
        if (std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(std::move(file));
        }
    };
    for (int colour = 1; colour <= board.boxColourCount; ++colour) {
        for (int k = 0; k < kCards; ++k) {
            add(levels::boxFile(board, colour, k));
        }
    }
    const std::optional<levels::Category> chosen = chosenCategory();
    for (int k = 0; k < kCards; ++k) {
        add(levels::initialPictureFile(board, k));
        if (chosen) {
            add(levels::pictureFile(board, *chosen, k));
        }
    }
    return files;
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::schedule(const NamedCallback& named, float delaySeconds) {
    const Callback callback = named.callback;
    scheduleOnce(named.name, delaySeconds,
                 [this, callback](float elapsed) { (this->*callback)(elapsed); });
}

template <class Level, int Pairs>
bool LevelScene<Level, Pairs>::init() {
    using namespace level_design;
    if (!engine::Layer::init()) {
        return false;
    }
    listenForKeysOf(*this);
    foodOpen.fill(0);
    touchEnabled.fill(true);
    pairActive.fill(1);
    takeVisibleSize();

    const levels::BoardTable& board = Level::board();
    backgroundSprite = addBackdrop(kBackgroundFile);

    const int foodValue = 1 + static_cast<int>(host().random().arc4random() % 6);
    for (int k = 0; k < kCards; ++k) {
        const levels::CardPosition position = levels::cardPosition(board, foodValue, k);
        foodPosX[k] = position.x;
        foodPosY[k] = position.y;
    }
    engine::log("FoodValue = %d", foodValue);

    for (int k = 0; k < kCards; ++k) {
        foodSprites[k] =
            addDesignSprite(levels::initialPictureFile(board, k), foodPosX[k], foodPosY[k]);
    }
    for (int k = 0; k < kCards; ++k) {
        boxSprites[k] = addDesignSprite(kFirstBoxFile, foodPosX[k], foodPosY[k]);
    }
    const auto colourCount = static_cast<std::uint32_t>(board.boxColourCount);
    const int colour = 1 + static_cast<int>(host().random().arc4random() % colourCount);
    for (int k = 0; k < kCards; ++k) {
        boxSprites[k]->setTexture(levels::boxFile(board, colour, k));
    }

    homeButton = addDesignSprite(kHomeFile, 304, 62, 100);
    popupPanel = addDesignSprite(kPopupFile, 384, 512, 99);
    popupPanel->setVisible(false);
    levelCompleteSprite = addDesignSprite(kLevelCompleteFile, 384, 1500, 100);
    nextButton = addDesignSprite(kNextFile, 384, 1500, 101);
    scaleToDesign(*nextButton, 1.1f);
    soundButton = addDesignSprite(MUSIC == 1 ? kSoundOnFile : kSoundOffFile, 444, 62, 100);
    if (MUSIC == 1) {
        host().audio().resumeAllEffects();
        host().audio().resumeBackgroundMusic();
    } else {
        host().audio().pauseAllEffects();
        host().audio().pauseBackgroundMusic();
    }

    listenForTouchesOf(*this);

    if (const std::optional<levels::Category> category = chosenCategory()) {
        for (int k = 0; k < kCards; ++k) {
            foodSprites[k]->setTexture(levels::pictureFile(board, *category, k));
        }
    }

    for (engine::Sprite* box : boxSprites) {
        box->setOpacity(kFaintBox);
    }
    schedule({"HideBoxes", &LevelScene::HideBoxes}, 0.0f);
    engine::registerFocusTargets(*this, engine::FocusTargets()
                                            .add("foodSprites", foodSprites)
                                            .add("soundButton", soundButton)
                                            .add("homeButton", homeButton)
                                            .addExclusive("nextButton", nextButton));
    return true;
}

template <class Level, int Pairs>
bool LevelScene<Level, Pairs>::onTouchBegan(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    runButtonPart();
    runCardPart();
    runPairCheck();
    return true;
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::runButtonPart() {
    if (isTouched(soundButton)) {
        SoundBtnClicked();
    }
    if (isTouched(homeButton)) {
        playEffect("Tap_Sound.mp3");
        switchScene("HelloWorld");
    }
    if (isTouched(nextButton)) {
        playEffect("Tap_Sound.mp3");
        switchScene("Level_Screen");
    }
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::runCardPart() {
    for (int k = 0; k < kCards; ++k) {
        if (pairActive[k % Pairs] == 1 && touchEnabled[k] && isTouched(foodSprites[k])) {
            foodOpen[k] = 1;
            FoodClickSound();
            boxSprites[k]->runAction(engine::scaleTo(level_design::kRevealSeconds, 0, 0));
        }
    }
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::runPairCheck() {
    for (int p = 0; p < Pairs; ++p) {
        checkCard(p, p + Pairs, p);
        checkCard(p + Pairs, p, p);
    }
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::checkCard(int card, int partner, int pair) {
    if (foodOpen[card] == 1 && foodOpen[partner] == 0) {
        for (int k = 0; k < kCards; ++k) {
            if (k != card && k != partner && foodOpen[k] == 1) {
                Food_Integer_Zero();
                Int_Touch_0();
                schedule({"ScaleIN", &LevelScene::ScaleIN}, level_design::kTurnWaitSeconds);
                return;
            }
        }
    } else if (foodOpen[card] == 1 && foodOpen[partner] == 1) {
        Int_Touch_0();
        // A completion already pending keeps its time: the scheduler ignores the repeat.
        schedule(completionCallbacks()[pair], level_design::kTurnWaitSeconds);
    }
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::onTouchMoved(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::onTouchEnded(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    logTouchPoint();
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::onTouchCancelled(engine::Touch*, engine::Event*) {
    engine::log("touch cancelled");
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (code == engine::KeyCode::Back) {
        switchScene("Level_Screen");
    }
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::HideBoxes(float) {
    for (engine::Sprite* box : boxSprites) {
        box->setOpacity(255);
    }
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::ScaleIN(float) {
    for (int p = 0; p < Pairs; ++p) {
        boxSprites[p]->runAction(
            engine::scaleTo(level_design::kRevealSeconds, designScaleX, designScaleY));
        boxSprites[p + Pairs]->runAction(
            engine::scaleTo(level_design::kRevealSeconds, designScaleX, designScaleY));
    }
    Int_Touch_1();
    Food_Integer_Zero();
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::FoodClickSound() {
    playEffect("Click.mp3");
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::Food_Integer_Zero() {
    foodOpen.fill(0);
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::Int_Touch_0() {
    touchEnabled.fill(false);
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::Int_Touch_1() {
    touchEnabled.fill(true);
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::completePair(int pair) {
    using namespace level_design;
    CompleteSound();
    for (const int card : {pair, pair + Pairs}) {
        engine::RefPtr<engine::ParticleEmitter> stars =
            engine::ParticleEmitter::create("Star.plist");
        engine::ParticleEmitter* placed = stars.get();
        addChild(std::move(stars));
        placed->setPosition(foodSprites[card]->position());
    }
    foodSprites[pair]->setOpacity(kCompletedPicture);
    foodSprites[pair + Pairs]->setOpacity(kCompletedPicture);
    boxSprites[pair]->setOpacity(0);
    boxSprites[pair + Pairs]->setOpacity(0);
    Food_Integer_Zero();
    Int_Touch_1();
    pairActive[pair] = 0;
    schedule({"IsComplete", &LevelScene::IsComplete}, kLevelCheckDelay);
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::CompleteSound() {
    playEffect("Complete.mp3");
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::IsComplete(float) {
    for (int p = 0; p < Pairs; ++p) {
        if (foodSprites[p]->opacity() != level_design::kCompletedPicture) {
            return;
        }
    }
    schedule({"Restart_Game", &LevelScene::Restart_Game}, level_design::kPresentationDelay);
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::Restart_Game(float) {
    using namespace level_design;
    AdCall_Jni::showFullScreenAd();
    popupPanel->setVisible(true);
    levelCompleteSprite->runAction(
        engine::easeBackInOut(engine::moveTo(kSlideInSeconds, designPosition(384, 512))));
    nextButton->runAction(
        engine::easeBackInOut(engine::moveTo(kSlideInSeconds, designPosition(384, 450))));
    moveToDesign(*homeButton, kOutOfView, kOutOfView);
    moveToDesign(*soundButton, kOutOfView, kOutOfView);
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::SoundBtnClicked() {
    if (MUSIC == 1) {
        soundButton->setTexture(level_design::kSoundOffFile);
        MUSIC = 0;
        host().audio().pauseAllEffects();
        host().audio().pauseBackgroundMusic();
    } else {
        soundButton->setTexture(level_design::kSoundOnFile);
        MUSIC = 1;
        host().audio().resumeAllEffects();
        host().audio().resumeBackgroundMusic();
    }
}

template <class Level, int Pairs>
void LevelScene<Level, Pairs>::reportFields(game::FieldReport& report) const {
    GameLayer::reportFields(report);
    report.add("foodPosY", std::span<const int>(foodPosY));
    report.add("foodPosX", std::span<const int>(foodPosX));
    report.add("foodOpen", std::span<const int>(foodOpen));
    report.add("touchEnabled", std::span<const bool>(touchEnabled));
    report.add("pairActive", std::span<const int>(pairActive));
    report.add("backgroundSprite", backgroundSprite);
    report.add("popupPanel", popupPanel);
    report.add("levelCompleteSprite", levelCompleteSprite);
    report.add("foodSprites", std::span<engine::Sprite* const>(foodSprites));
    report.add("boxSprites", std::span<engine::Sprite* const>(boxSprites));
    report.add("homeButton", homeButton);
    report.add("soundButton", soundButton);
    report.add("nextButton", nextButton);
}
