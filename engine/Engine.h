#pragma once

#include <cstddef>
#include <memory>

#include "engine/NodeHost.h"
#include "engine/platform/Backends.h"

namespace engine {

class ActionManager;
class Director;
class EventDispatcher;
class ParticleEffectCache;
class Random;
class Scheduler;
class TextureCache;

// One running game's engine: created by the platform before the game starts, torn down after it
// ends. A process may hold several; the newest is at work until another is made current, and
// new nodes join the one at work. Nothing of the engine, the game or the platform asks for it:
// each node keeps the engine it was made under, each service is handed what it uses when it is
// made, and the platform hands its engine to the application's hooks. Engine::get() is for
// tests and benchmarks that hold one engine at a time.
class Engine final : public NodeHost {
  public:
    explicit Engine(Backends backends);
    ~Engine();

    static Engine& get();
    // Puts this engine to work: the one Engine::get() returns and new nodes join.
    void makeCurrent();

    Director& director() override { return *director_; }
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actions() { return *actions_; }
    EventDispatcher& events() override { return *events_; }
    TextureCache& textures() override { return *textures_; }
    ParticleEffectCache& particleEffects() override { return *particleEffects_; }
    AudioPlayer& audio() override { return *backends_.audio; }
    Random& random() override { return *random_; }
    Renderer* renderer() { return backends_.renderer.get(); }
    ImageLoader& images() { return *backends_.images; }

    std::size_t liveNodes() const { return liveNodes_; }

    void nodeCreated() override;
    void nodeDestroyed(const Node& node) override;
    void runAction(Node& node, std::unique_ptr<Action>&& action, bool paused) override;
    void stopActions(const Node& node) override;
    std::size_t actionCount(const Node& node) const override;
    bool scheduleOnce(Node& node, std::string key, float delaySeconds,
                      std::function<void(float)> callback, bool paused) override;
    bool isScheduled(const Node& node, std::string_view key) const override;
    std::vector<std::string> pendingCallbacks(const Node& node) const override;
    void nodeEntered(Node& node, bool wantsUpdates) override;
    void nodeExited(const Node& node) override;
    void setUpdates(Node& node, bool wanted) override;
    Size visibleSize() const override;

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

// Short forms for tests and benchmarks that hold one engine at a time.
inline Director& director() {
    return Engine::get().director();
}
inline AudioPlayer& audio() {
    return Engine::get().audio();
}

}  // namespace engine
