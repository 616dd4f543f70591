#pragma once

#include <memory>
#include <string>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/PictureDensity.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/particles/ParticleEffectCache.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/Renderer.h"

namespace engine {

// What a platform hands the engine: how to load pictures, play sound and draw.
struct Backends {
    std::unique_ptr<ImageLoader> images;
    std::unique_ptr<AudioPlayer> audio;
    std::unique_ptr<Renderer> renderer;  // null: nothing is drawn
    std::string assetsDir;
    int pictureDensity = kSingleDensity;  // which pack the pictures come from
};

// The engine of one process: created by the platform before the game starts, torn down after
// it ends. While it exists, Engine::get() reaches it from anywhere on the main thread.
class Engine {
  public:
    explicit Engine(Backends backends);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    Director& director() { return director_; }
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }
    TextureCache& textures() { return textures_; }
    ParticleEffectCache& particleEffects() { return particleEffects_; }
    AudioPlayer& audio() { return *backends_.audio; }
    Random& random() { return random_; }
    Renderer* renderer() { return backends_.renderer.get(); }
    ImageLoader& images() { return *backends_.images; }

    std::size_t liveNodes() const { return liveNodes_; }
    void noteNodeCreated() { ++liveNodes_; }
    void noteNodeDestroyed() { --liveNodes_; }

  private:
    Backends backends_;
    Random random_;
    TextureCache textures_;
    ParticleEffectCache particleEffects_{textures_};
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    std::size_t liveNodes_ = 0;
    // Last, so that scenes go before the services their nodes unregister from.
    Director director_;
};

// Short forms for game code.
inline Director& director() {
    return Engine::get().director();
}
inline AudioPlayer& audio() {
    return Engine::get().audio();
}

}  // namespace engine
