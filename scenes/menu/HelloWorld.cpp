/*
 * Builds the title screen and turns a tap on its play button into a change to the level select
 * screen. Setting up places the title and the button outside the design area, starts their
 * entrance and endless idle actions, then registers touch and focus handling. The touch handlers
 * record the point, and the release decides whether the button was hit. The Back key goes to
 * AdCall_Jni instead of another screen.
 */
#include "scenes/menu/HelloWorld.h"

#include "app/AdCall_Jni.h"
#include "engine/Action.h"
#include "engine/focus/Focus.h"
#include "engine/particles/ParticleEmitter.h"

using engine::easeBackInOut;
using engine::moveTo;
using engine::repeatForever;
using engine::rotateTo;
using engine::scaleTo;
using engine::sequence;

namespace {

constexpr char kBackgroundFile[] = "main_bg.png";
constexpr char kTitleFile[] = "kids.png";
constexpr char kPlayFile[] = "play.png";
// The stars' own picture, named by their particle file.
constexpr char kStarFile[] = "particle_star.png";

}  // namespace

engine::RefPtr<engine::Scene> HelloWorld::createScene() {
    return game::createScreenScene<HelloWorld>();
}

engine::RefPtr<HelloWorld> HelloWorld::create() {
    return game::createScreen<HelloWorld>();
}

// The star picture appears nowhere in init, which names just the particle file, so it has to be
// listed here by hand along with the sprites' files.
std::vector<std::string> HelloWorld::firstPictures() {
    return {kBackgroundFile, kTitleFile, kPlayFile, kStarFile};
}

bool HelloWorld::init() {
    if (!initLayer()) {
        return false;
    }
    listenForKeysOf(*this);

    backgroundSprite = addBackdrop(kBackgroundFile);

    titleSprite = addDesignSprite(kTitleFile, 384, 1618);
    // Slides 1000 design units, from 1618 to 618, in one second. The pulse and the swing can run
    // alongside because they change scale and rotation, not position.
    titleSprite->runAction(easeBackInOut(moveTo(1.0f, designPosition(384, 618))));
    titleSprite->runAction(
        repeatForever(sequence(scaleTo(2.0f, 0.9f * designScaleX, 0.9f * designScaleY),
                               scaleTo(2.0f, designScaleX, designScaleY))));
    titleSprite->runAction(repeatForever(sequence(rotateTo(0.5f, 2.0f), rotateTo(0.5f, -2.0f))));

    engine::RefPtr<engine::ParticleEmitter> stars =
        engine::ParticleEmitter::create("star_color_bg.plist");
    // The raw pointer is taken before the move, which leaves stars empty.
    engine::ParticleEmitter* placedStars = stars.get();
    addChild(std::move(stars), 1);
    moveToDesign(*placedStars, 384, 512);

    playButton = addDesignSprite(kPlayFile, 384, -838, 2);
    playButton->runAction(easeBackInOut(moveTo(1.0f, designPosition(384, 162))));
    playButton->runAction(
        repeatForever(sequence(scaleTo(1.0f, 0.9f * designScaleX, 0.9f * designScaleY),
                               scaleTo(1.0f, designScaleX, designScaleY))));

    listenForTouchesOf(*this);
    engine::registerFocusTargets(*this, engine::FocusTargets().add("playButton", playButton));
    return true;
}

bool HelloWorld::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void HelloWorld::onTouchMoved(engine::Touch* touch, engine::Event*) {
    storeTouch(touch);
}

void HelloWorld::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // isTouched is given the sprite alone, so this release point must be stored first.
    storeTouch(touch);
    logTouchPoint();
    if (isTouched(playButton)) {
        playEffect("Tap_Sound.mp3");
        playButton->runAction(sequence(scaleTo(0.2f, 0.8f * designScaleX, 0.8f * designScaleY),
                                       scaleTo(0.2f, designScaleX, designScaleY)));
        switchScene("Level_Screen");
    }
}

void HelloWorld::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (code == engine::KeyCode::Back) {
        AdCall_Jni::BackButtonClicked();
    }
}

void HelloWorld::reportFields(game::FieldReport& report) const {
    GameLayer::reportFields(report);
    report.add("backgroundSprite", backgroundSprite);
    report.add("titleSprite", titleSprite);
    report.add("playButton", playButton);
}
