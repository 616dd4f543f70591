/*
 * Connects the platform's start, background and foreground calls to the engine. The native entry
 * installs the delegate; launch then readies the view, display and music before running the first
 * scene. Audio calls depend on the MUSIC flag, while the frame loop stops and restarts regardless
 * of it.
 */
#include "shell/AppDelegate.h"

#include <memory>

#include "app/GameState.h"
#include "engine/AndroidLog.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "scenes/menu/HelloWorld.h"
#include "shell/SceneCatalog.h"

namespace {

constexpr char kFallbackViewName[] = "My Game";
constexpr float kFrameInterval = 1.0f / 60.0f;  // 0.016666668 in single precision
constexpr char kBackgroundMusic[] = "BGM.mp3";
constexpr int kAndroidDebugPriority = 3;

}  // namespace

extern "C" void engine_android_app_init() {
    __android_log_print(kAndroidDebugPriority, "main", "%s", __func__);
    engine::Application::install(std::make_unique<AppDelegate>());
}

void AppDelegate::requestSurfaceAttributes() {
    // In order: red, green, blue, alpha, depth and stencil bits.
    engine::Application::setSurfaceAttributes({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::onLaunch(engine::Engine& engine) {
    engine::Director& director = engine.director();
    if (!director.view()) {
        director.setView(std::make_unique<engine::GLView>(kFallbackViewName, engine::Size{}));
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    // The height stays 1024 and the width follows the view's shape: a 1200 by 1920 view shows 640
    // by 1024. This comes before the first scene is built, since screens place sprites by the
    // visible size.
    director.view()->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::FixedHeight);
    if (MUSIC == 1) {
        engine.audio().playBackgroundMusic(kBackgroundMusic, true);
    }
    director.runWithScene(firstScene_ ? firstScene_() : HelloWorld::createScene());
    return true;
}

void AppDelegate::onEnterBackground(engine::Engine& engine) {
    engine.director().stopAnimation();
    if (MUSIC == 1) {
        engine.audio().pauseBackgroundMusic();
        engine.audio().pauseAllEffects();
    }
}

void AppDelegate::onEnterForeground(engine::Engine& engine) {
    engine.director().startAnimation();
    if (MUSIC == 1) {
        engine.audio().resumeBackgroundMusic();
        engine.audio().resumeAllEffects();
    }
}

game::SceneFactory AppDelegate::sceneFactoryNamed(std::string_view className) const {
    // The game:: prefix is needed: without it the name would find this method, which would call
    // itself without end.
    return game::sceneFactoryNamed(className);
}

std::vector<std::string> AppDelegate::firstPicturesOf(std::string_view className) const {
    return game::firstPicturesOf(className);
}
