#pragma once

#include <string>
#include <vector>

#include "app/GameLayer.h"

// The title screen: an animated title over the background, twinkling stars and a pulsing play
// button that leads to the level select screen.
class HelloWorld : public game::GameLayer {
  public:
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<HelloWorld> create();
    // The pictures the screen draws from its first frame, the stars' included.
    static std::vector<std::string> firstPictures();

    ~HelloWorld() override = default;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode code, engine::Event* event);

    const char* className() const override { return "HelloWorld"; }
    void reportFields(game::FieldReport& report) const override;

    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* playButton = nullptr;
};
