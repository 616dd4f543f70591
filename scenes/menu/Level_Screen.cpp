/*
 * Lets the player pick a level and a picture category, then opens that level. The choices live in
 * global game flags, reached through two tables of flag pointers that share their index with the
 * buttons and thumbnails. A level tap sets its flag and moves the tick; a category tap sets its
 * flag and switches scene at once, so the level flag has to be set by then. The arrows slide the
 * carousel by one place around categoryIndex and hold input until the slide is over.
 */
#include "scenes/menu/Level_Screen.h"

#include "app/AdCall_Jni.h"
#include "app/GameState.h"
#include "app/Vocabulary.h"
#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/focus/Focus.h"

using engine::moveTo;
using engine::scaleTo;

namespace {

constexpr float kCarouselY = 324;
constexpr float kCentreX = 384;
constexpr float kParkedLeftX = -384;
constexpr float kWaitingRightX = 1152;
// Paging back parks a thumbnail here, farther out than kWaitingRightX. Slides have absolute
// targets, so the next page forward still ends at the centre.
constexpr float kParkedRightX = 1384;
constexpr float kSlideSeconds = 0.5f;
constexpr std::uint8_t kDimmed = 100;
constexpr std::uint8_t kLit = 255;
constexpr float kLevelButtonY = 660;
constexpr float kLevelButtonX[] = {146, 385, 624};
static_assert(std::size(kLevelButtonX) == Level_Screen::kLevelCount, "a place for each level");
constexpr int kLastCategory = Level_Screen::kCategoryCount - 1;

// The flag each category thumbnail selects, in thumbnail order.
constexpr auto kCategoryFlags = [] {
    // Places in game::kPictureSets count from 1, so place 1 fills index 0. They must cover 1 to
    // kCategoryCount without repeats: a place outside the range stops the build, as this runs at
    // compile time, while a repeat would leave another entry null for chooseCategory to write
    // through.
    std::array<std::int32_t*, Level_Screen::kCategoryCount> flags{};
    for (const game::PictureSet& set : game::kPictureSets) {
        flags[set.carouselPlace - 1] = game::flagNamed(set.flag);
    }
    return flags;
}();
constexpr auto kLevelFlags = [] {
    std::array<std::int32_t*, Level_Screen::kLevelCount> flags{};
    for (int i = 0; i < Level_Screen::kLevelCount; ++i) {
        flags[i] = game::flagNamed(game::kLevels[i].flag);
    }
    return flags;
}();

constexpr char kBackgroundFile[] = "bg.png";
constexpr char kHomeFile[] = "home.png";
constexpr char kTitleFile[] = "select-level.png";
constexpr const char* kLevelButtonFiles[Level_Screen::kLevelCount] = {"01.png", "02.png", "03.png"};
constexpr char kNextFile[] = "next.png";
constexpr char kBackFile[] = "back.png";
constexpr char kTickFile[] = "right_small.png";

// Categories count from 0 and the file names from 1: category 0 gives levelscreen_level_01.png.
// The zero is fixed text, which suits up to nine categories.
std::string thumbnailFile(int category) {
    return "levelscreen_level_0" + std::to_string(category + 1) + ".png";
}

}  // namespace

engine::RefPtr<engine::Scene> Level_Screen::createScene() {
    return game::createScreenScene<Level_Screen>();
}

engine::RefPtr<Level_Screen> Level_Screen::create() {
    return game::createScreen<Level_Screen>();
}

std::vector<std::string> Level_Screen::firstPictures() {
    std::vector<std::string> files{kBackgroundFile, kHomeFile, kTitleFile};
    files.insert(files.end(), std::begin(kLevelButtonFiles), std::end(kLevelButtonFiles));
    for (int i = 0; i < kCategoryCount; ++i) {
        files.push_back(thumbnailFile(i));
    }
    files.insert(files.end(), {kNextFile, kBackFile, kTickFile});
    return files;
}

bool Level_Screen::init() {
    if (!initLayer()) {
        return false;
    }
    // Sets a category and a level before any tap. startSelectedLevel needs a level flag at 1, or a
    // category tap would lead nowhere; L1 goes with the tick shown on the first button below.
    VEGETABLE = 1;
    L1 = 1;
    AdCall_Jni::showFullScreenAd();
    listenForKeysOf(*this);

    backgroundSprite = addBackdrop(kBackgroundFile);
    homeButton = addDesignSprite(kHomeFile, 384, 90);
    selectLevelTitle = addDesignSprite(kTitleFile, 0, 0);
    // The heading's place is worked out in double precision and then stored as floats.
    selectLevelTitle->setPosition(
        static_cast<float>(static_cast<double>(visibleSize.width / kDesignWidth) * 398.974976),
        static_cast<float>(static_cast<double>(visibleSize.height / kDesignHeight) * 884.388367));
    for (int i = 0; i < kLevelCount; ++i) {
        const std::string file = "0" + std::to_string(i + 1) + ".png";
        levelButtons[i] = addDesignSprite(file, kLevelButtonX[i], kLevelButtonY);
    }
    for (int i = 0; i < kCategoryCount; ++i) {
        // The first category starts in the centre and the others wait one design width to its
        // right, 384 + 768 = 1152.
        categoryThumbnails[i] =
            addDesignSprite(thumbnailFile(i), i == 0 ? kCentreX : kWaitingRightX, kCarouselY);
    }
    carouselNext = addDesignSprite(kNextFile, 698, kCarouselY);
    carouselBack = addDesignSprite(kBackFile, 73, kCarouselY);
    carouselBack->setOpacity(kDimmed);
    for (int i = 0; i < kLevelCount; ++i) {
        levelTicks[i] = addDesignSprite(kTickFile, kLevelButtonX[i], kLevelButtonY);
        levelTicks[i]->setVisible(i == 0);
    }

    listenForTouchesOf(*this);
    engine::registerFocusTargets(*this, engine::FocusTargets()
                                            .add("categoryThumbnails", categoryThumbnails)
                                            .add("levelButtons", levelButtons)
                                            .add("carouselBack", carouselBack)
                                            .add("carouselNext", carouselNext)
                                            .add("homeButton", homeButton));
    return true;
}

bool Level_Screen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    return true;
}

void Level_Screen::onTouchMoved(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
}

void Level_Screen::onTouchEnded(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
    logTouchPoint();
    // Every step runs on every touch, also after one of them has started a scene change.
    if (isTouched(homeButton)) {
        playEffect("Tap_Sound.mp3");
        switchScene("HelloWorld");
    }
    for (int i = 0; i < kLevelCount; ++i) {
        if (isTouched(levelButtons[i])) {
            chooseLevel(i);
            break;
        }
    }
    if (isTouched(carouselNext)) {
        pageForward();
    }
    if (isTouched(carouselBack)) {
        pageBack();
    }
    for (int i = 0; i < kCategoryCount; ++i) {
        if (isTouched(categoryThumbnails[i])) {
            chooseCategory(i);
            break;
        }
    }
}

void Level_Screen::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (code == engine::KeyCode::Back) {
        switchScene("HelloWorld");
    }
}

// Leaves one level flag at 1 and clears the rest, with the tick to match: level 1 gives the flags
// 0, 1, 0. The scene doesn't change until a category is tapped.
void Level_Screen::chooseLevel(int level) {
    ClickSound();
    for (int i = 0; i < kLevelCount; ++i) {
        levelTicks[i]->setVisible(i == level);
    }
    for (int i = 0; i < kLevelCount; ++i) {
        *kLevelFlags[i] = i == level ? 1 : 0;
    }
}

// The flags are written before the switch because a level's picture list follows the set chosen
// when it is asked for.
void Level_Screen::chooseCategory(int thumbnail) {
    for (int i = 0; i < kCategoryCount; ++i) {
        *kCategoryFlags[i] = i == thumbnail ? 1 : 0;
    }
    ClickSound_1();
    startSelectedLevel();
}

// Opens the first level whose flag is 1, so with several set the lowest index wins; with none set
// nothing happens.
void Level_Screen::startSelectedLevel() {
    for (int i = 0; i < kLevelCount; ++i) {
        if (*kLevelFlags[i] == 1) {
            switchScene(game::kLevels[i].screen);
            return;
        }
    }
}

// Wobbles the arrow through six steps of 0.1 seconds, narrowing or flattening it to 70 percent.
// The last step returns to the design scale, so the arrow ends undistorted.
void Level_Screen::squash(engine::Sprite& button) {
    const double sx = designScaleX;
    const double sy = designScaleY;
    const auto narrow = static_cast<float>(0.7 * sx);
    const auto flat = static_cast<float>(0.7 * sy);
    const float step = 0.1f;
    button.runAction(engine::sequence(
        scaleTo(step, narrow, designScaleY), scaleTo(step, designScaleX, flat),
        scaleTo(step, narrow, designScaleY), scaleTo(step, designScaleX, flat),
        scaleTo(step, designScaleX, flat), scaleTo(step, designScaleX, designScaleY)));
}

// Moves on by one: from index 0, c becomes 1, thumbnail 0 leaves to the left and thumbnail 1 takes
// the centre. At the last index the step is undone, so with five categories 4 becomes 5 and then 4
// again, which keeps categoryIndex a valid thumbnail index.
void Level_Screen::pageForward() {
    squash(*carouselNext);
    // The opacity doubles as the arrow's enabled state. It is read before it changes below, so the
    // tap that reaches the last category still clicks.
    if (carouselNext->opacity() != kDimmed) {
        ClickSound();
    }
    const int c = ++categoryIndex;
    if (c >= 1 && c <= kLastCategory) {
        T_P();
        categoryThumbnails[c - 1]->runAction(
            moveTo(kSlideSeconds, designPosition(kParkedLeftX, kCarouselY)));
        categoryThumbnails[c]->runAction(
            moveTo(kSlideSeconds, designPosition(kCentreX, kCarouselY)));
        carouselNext->setOpacity(c == kLastCategory ? kDimmed : kLit);
        carouselBack->setOpacity(kLit);
    } else {
        categoryIndex = kLastCategory;
    }
}

// Mirrors pageForward: from index 2, c becomes 1, thumbnail 1 returns to the centre and thumbnail
// 2 leaves to the right. From index 0 the step gives -1 and is reset to 0, with no click or slide.
void Level_Screen::pageBack() {
    squash(*carouselBack);
    if (carouselBack->opacity() != kDimmed) {
        ClickSound();
    }
    const int c = --categoryIndex;
    if (c >= 0 && c < kLastCategory) {
        T_P();
        carouselBack->setOpacity(c == 0 ? kDimmed : kLit);
        carouselNext->setOpacity(kLit);
        categoryThumbnails[c]->runAction(
            moveTo(kSlideSeconds, designPosition(kCentreX, kCarouselY)));
        categoryThumbnails[c + 1]->runAction(
            moveTo(kSlideSeconds, designPosition(kParkedRightX, kCarouselY)));
    } else {
        categoryIndex = 0;
    }
}

void Level_Screen::ClickSound() {
    playEffect("Tap_Sound.mp3");
}

void Level_Screen::ClickSound_1() {
    playEffect("CleanSound.mp3");
}

// Without the pause a second tap could start another slide while the first still moves. The delay
// equals the slide's own duration, and T_R has to run after it or the screen would stay deaf to
// input.
void Level_Screen::T_P() {
    host().events().pauseListenersForTarget(this);
    scheduleOnce("T_R", kSlideSeconds, [this](float elapsed) { T_R(elapsed); });
}

void Level_Screen::T_R(float) {
    host().events().resumeListenersForTarget(this);
}

void Level_Screen::reportFields(game::FieldReport& report) const {
    GameLayer::reportFields(report);
    report.add("backgroundSprite", backgroundSprite);
    report.add("selectLevelTitle", selectLevelTitle);
    report.add("homeButton", homeButton);
    report.add("levelButtons", std::span<engine::Sprite* const>(levelButtons));
    report.add("categoryThumbnails", std::span<engine::Sprite* const>(categoryThumbnails));
    report.add("carouselNext", carouselNext);
    report.add("carouselBack", carouselBack);
    report.add("categoryIndex", categoryIndex);
    report.add("levelTicks", std::span<engine::Sprite* const>(levelTicks));
}
