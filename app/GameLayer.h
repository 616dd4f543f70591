#pragma once

#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "app/FieldReport.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace game {

// What every screen of the game shares: the first fields of each screen, placement and scaling
// in the 768 × 1024 design space, touch conversion, the tap hit test, sound gating and the
// listener registration.
class GameLayer : public engine::Layer {
  public:
    static constexpr float kDesignWidth = 768;
    static constexpr float kDesignHeight = 1024;

    // The screen's class name, as scene changes and the driver report it.
    virtual const char* className() const = 0;
    // The screen's fields under their own names.
    virtual void reportFields(FieldReport& report) const;

    engine::Vec2 touchPoint;
    engine::Size visibleSize;
    float designScaleX = 0;
    float designScaleY = 0;

  protected:
    // Base layer set-up and the design ratios; false when the base layer fails.
    bool initLayer();
    // Takes the visible size and the design ratios from the engine.
    void takeVisibleSize();
    // Design position (x, y) in this layer's space.
    engine::Vec2 designPosition(float x, float y) const;
    // A sprite placed at a design position, scaled to the design, added as a child.
    engine::Sprite* addDesignSprite(const std::string& file, float x, float y, int z = 0);
    // The screen's background picture, over the whole design; it goes on around the frame
    // wherever the screen is not 3:4.
    engine::Sprite* addBackdrop(const std::string& file);
    // Scales a node by the design ratios times `factor` on both axes.
    void scaleToDesign(engine::Node& node, float factor = 1.0f) const;
    void moveToDesign(engine::Node& node, float x, float y) const;
    // Stores the touch's location, converted view → GL → this layer's space, in touchPoint.
    void storeTouch(const engine::Touch* touch);
    // True when the sprite's current bounding box contains touchPoint.
    bool isTouched(const engine::Sprite* sprite) const;
    // Binds the screen's own key-released handler to one key listener on this layer.
    template <class Screen>
    void listenForKeysOf(Screen& screen) {
        engine::KeyListener listener;
        listener.onKeyReleased = [&screen](engine::KeyCode code, engine::Event* event) {
            screen.onKeyReleased(code, event);
        };
        addListener(std::move(listener));
    }
    // Binds the screen's own touch handlers (cancelled only where it has one) to one
    // single-touch listener on this layer.
    template <class Screen>
    void listenForTouchesOf(Screen& screen) {
        engine::TouchListener listener;
        listener.onTouchBegan = [&screen](engine::Touch* t, engine::Event* e) {
            return screen.onTouchBegan(t, e);
        };
        listener.onTouchMoved = [&screen](engine::Touch* t, engine::Event* e) {
            screen.onTouchMoved(t, e);
        };
        listener.onTouchEnded = [&screen](engine::Touch* t, engine::Event* e) {
            screen.onTouchEnded(t, e);
        };
        if constexpr (requires { screen.onTouchCancelled(nullptr, nullptr); }) {
            listener.onTouchCancelled = [&screen](engine::Touch* t, engine::Event* e) {
                screen.onTouchCancelled(t, e);
            };
        }
        addListener(std::move(listener));
    }
    void logTouchPoint() const;
    // Plays an effect only while sound is on, always once, at pitch 1, centred, full gain.
    void playEffect(const std::string& file);
    // Opens the screen of that class name in this screen's engine (see game::switchScene).
    void switchScene(std::string_view className);

  private:
    void addListener(engine::KeyListener listener);
    void addListener(engine::TouchListener listener);
};

// Builds the screen of that class name through the scene catalogue and replaces the running
// scene of `engine` with it through the game's 0.5 s fade through black; while pictures of that
// screen are still arriving, only once they are in. Screens reach one another only so.
void switchScene(engine::NodeHost& engine, std::string_view className);

inline constexpr float kSceneFadeSeconds = 0.5f;

// The instance factory of every screen: a new instance, initialised, or null when that fails.
template <class Screen>
engine::RefPtr<Screen> createScreen() {
    engine::RefPtr<Screen> screen = engine::makeRef<Screen>();
    if (!screen || !screen->init()) {
        return nullptr;
    }
    return screen;
}

// A new scene holding a new instance of the screen as its only child.
template <class Screen>
engine::RefPtr<engine::Scene> createScreenScene() {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::RefPtr<Screen> screen = Screen::create();
    if (screen) {
        scene->setName(screen->className());
        scene->addChild(std::move(screen));
    }
    return scene;
}

// The screen inside a scene made by createScreenScene, if any.
const GameLayer* screenOf(const engine::Scene* scene);

}  // namespace game
