#pragma once

#include "app/SceneCatalog.h"
#include "engine/Application.h"

// The game as the platform starts and stops it.
class AppDelegate : public engine::Application {
  public:
    ~AppDelegate() override = default;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void requestSurfaceAttributes() override;

    // The scene launch runs first: the title screen unless a developer asks for another.
    void setFirstScene(game::SceneFactory factory) { firstScene_ = std::move(factory); }

  private:
    game::SceneFactory firstScene_;
};

// The native start-up entry, called once when the host loads the game: logs its own name and
// installs the application delegate.
extern "C" void engine_android_app_init();
