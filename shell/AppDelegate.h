#pragma once

#include "app/SceneCatalog.h"
#include "engine/Application.h"

// The game as the platform starts and stops it, and the catalogue its screens switch through.
class AppDelegate : public engine::Application, public game::SceneCatalog {
  public:
    ~AppDelegate() override = default;
    bool onLaunch(engine::Engine& engine) override;
    void onEnterBackground(engine::Engine& engine) override;
    void onEnterForeground(engine::Engine& engine) override;
    void requestSurfaceAttributes() override;
    game::SceneFactory sceneFactoryNamed(std::string_view className) const override;
    std::vector<std::string> firstPicturesOf(std::string_view className) const override;

    // The scene launch runs first: the title screen unless a developer asks for another.
    void setFirstScene(game::SceneFactory factory) { firstScene_ = std::move(factory); }

  private:
    game::SceneFactory firstScene_;
};

// The native start-up entry, called once when the host loads the game: logs its own name and
// installs the application delegate.
extern "C" void engine_android_app_init();
