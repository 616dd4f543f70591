/*
 * Maps the design space onto the visible size and carries out the placing, touch and scene-change
 * steps that screens share. takeVisibleSize, which initLayer calls, must run before anything is
 * placed: until then the design ratios are 0. storeTouch must likewise run before isTouched and
 * logTouchPoint, which read the touchPoint it leaves. A scene change looks the screen up in the
 * catalogue and asks PictureWait whether to hold back; a change held back comes through the same
 * switchScene again later.
 */
#include "app/GameLayer.h"

#include <algorithm>
#include <array>

#include "app/GameState.h"
#include "app/PictureWait.h"
#include "app/SceneCatalog.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/TextureCache.h"
#include "engine/platform/AudioPlayer.h"

namespace game {

void GameLayer::reportFields(FieldReport& report) const {
    report.add("touchPoint", touchPoint);
    report.add("visibleSize", visibleSize);
    report.add("designScaleX", designScaleX);
    report.add("designScaleY", designScaleY);
}

bool GameLayer::initLayer() {
    if (!Layer::init()) {
        return false;
    }
    takeVisibleSize();
    return true;
}

void GameLayer::takeVisibleSize() {
    visibleSize = host().visibleSize();
    // The axes have separate ratios, so a view that is not 3:4 stretches pictures: 1080 × 1920
    // gives 1.40625 across and 1.875 up.
    designScaleX = visibleSize.width / kDesignWidth;
    designScaleY = visibleSize.height / kDesignHeight;
}

engine::Vec2 GameLayer::designPosition(float x, float y) const {
    return {visibleSize.width / kDesignWidth * x, visibleSize.height / kDesignHeight * y};
}

engine::Sprite* GameLayer::addDesignSprite(const std::string& file, float x, float y, int z) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(file);
    if (!sprite) {
        return nullptr;
    }
    sprite->setPosition(designPosition(x, y));
    scaleToDesign(*sprite);
    // Taken before the move, after which sprite can no longer be relied on. Callers get a pointer
    // they do not own, good only as long as the sprite stays alive, normally as this layer's
    // child.
    engine::Sprite* placed = sprite.get();
    addChild(std::move(sprite), z);
    return placed;
}

engine::Sprite* GameLayer::addBackdrop(const std::string& file) {
    engine::Sprite* backdrop = addDesignSprite(file, kDesignWidth / 2, kDesignHeight / 2);
    if (backdrop) {
        backdrop->setBackdrop(true);
    }
    return backdrop;
}

void GameLayer::scaleToDesign(engine::Node& node, float factor) const {
    node.setScale(factor * designScaleX, factor * designScaleY);
}

void GameLayer::moveToDesign(engine::Node& node, float x, float y) const {
    node.setPosition(designPosition(x, y));
}

void GameLayer::storeTouch(const engine::Touch* touch) {
    // Each step reads the result of the one before from touchPoint, so their order matters.
    touchPoint = touch->locationInView();
    touchPoint = host().director().convertToGL(touchPoint);
    touchPoint = convertToNodeSpace(touchPoint);
}

bool GameLayer::isTouched(const engine::Sprite* sprite) const {
    // A null sprite counts as not touched. The sprite's visibility is not asked here, so a caller
    // that hides sprites must test that itself.
    return sprite && sprite->boundingBox().containsPoint(touchPoint);
}

void GameLayer::addListener(engine::KeyListener listener) {
    host().events().addListenerWithSceneGraphPriority(std::move(listener), this);
}

void GameLayer::addListener(engine::TouchListener listener) {
    host().events().addListenerWithSceneGraphPriority(std::move(listener), this);
}

void GameLayer::logTouchPoint() const {
    // "x==>%f,y==>%f", formatted without printf and without an allocation: every touch writes it.
    constexpr std::string_view kX = "x==>";
    constexpr std::string_view kY = ",y==>";
    // writeFixed is given no end of the buffer, so the room must cover the worst case: 4 and 5
    // characters of labels plus kFloatTextRoom for each number.
    std::array<char, kX.size() + kY.size() + 2 * engine::kFloatTextRoom> line;
    char* end = std::copy(kX.begin(), kX.end(), line.data());
    end = engine::writeFixed(end, touchPoint.x);
    end = std::copy(kY.begin(), kY.end(), end);
    end = engine::writeFixed(end, touchPoint.y);
    engine::logLine({line.data(), static_cast<std::size_t>(end - line.data())});
}

void GameLayer::playEffect(const std::string& file) {
    if (MUSIC == 1) {
        host().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}

void GameLayer::switchScene(std::string_view className) {
    game::switchScene(host(), className);
}

void switchScene(engine::NodeHost& engine, std::string_view className) {
    // The cast gives null, and the request is dropped, when no application is installed or its
    // class does not also implement SceneCatalog.
    const auto* catalog = dynamic_cast<const SceneCatalog*>(engine::Application::installed());
    if (!catalog) {
        return;
    }
    const SceneFactory create = catalog->sceneFactoryNamed(className);
    std::vector<std::string> pictures = catalog->firstPicturesOf(className);
    // An unknown class name gives an empty factory and stops before holdBack, so it neither starts
    // a wait nor ends one. The pictures are moved away only after holdBack has read them.
    if (create && !PictureWait::holdBack(engine, className, pictures)) {
        engine.textures().setScreenPictures(std::move(pictures));
        engine.director().replaceScene(create(), kSceneFadeSeconds);
    }
}

const GameLayer* screenOf(const engine::Scene* scene) {
    if (!scene) {
        return nullptr;
    }
    // Other children, such as a PictureWait node, are passed over; the first GameLayer found is
    // the screen.
    for (const auto& child : scene->children()) {
        if (const auto* screen = dynamic_cast<const GameLayer*>(child.get())) {
            return screen;
        }
    }
    return nullptr;
}

}  // namespace game
