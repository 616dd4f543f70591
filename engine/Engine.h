#pragma once

#include <cstddef>
#include <memory>

#include "engine/platform/Backends.h"

namespace engine {

class ActionManager;
class Director;
class EventDispatcher;
class ParticleEffectCache;
class Random;
class Scheduler;
class TextureCache;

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

    Director& director() { return *director_; }
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actions() { return *actions_; }
    EventDispatcher& events() { return *events_; }
    TextureCache& textures() { return *textures_; }
    ParticleEffectCache& particleEffects() { return *particleEffects_; }
    AudioPlayer& audio() { return *backends_.audio; }
    Random& random() { return *random_; }
    Renderer* renderer() { return backends_.renderer.get(); }
    ImageLoader& images() { return *backends_.images; }

    std::size_t liveNodes() const { return liveNodes_; }
    void noteNodeCreated() { ++liveNodes_; }
    void noteNodeDestroyed() { --liveNodes_; }

  private:
    // The services by pointer, so that this header names them without including them.
    Backends backends_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<ParticleEffectCache> particleEffects_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::size_t liveNodes_ = 0;
    // Last, so that scenes go before the services their nodes unregister from.
    std::unique_ptr<Director> director_;
};

// Short forms for game code.
inline Director& director() {
    return Engine::get().director();
}
inline AudioPlayer& audio() {
    return Engine::get().audio();
}

}  // namespace engine
