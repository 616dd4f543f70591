/*
 * Builds one game's services, wires them together and forwards what nodes ask of their host to the
 * service that does the work. Entering and leaving the scene resumes or pauses a node's actions
 * and callbacks, and its destruction clears it from the action, scheduler and event lists. The
 * order of construction and teardown matters, because the services refer to one another.
 */
#include "engine/Engine.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/particles/ParticleEffectCache.h"

namespace engine {

// Members are built in their declared order, and the services read backends_ because the parameter
// has already been moved from. The event lambda reads director_ only when called, since the
// director is built after the dispatcher.
Engine::Engine(Backends backends)
    : backends_(std::move(backends)),
      random_(std::make_unique<Random>()),
      textures_(std::make_unique<TextureCache>(*backends_.images, backends_.assetsDir,
                                               backends_.pictureDensity)),
      particleEffects_(std::make_unique<ParticleEffectCache>(*textures_)),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>([this] { return director_->runningScene(); })),
      director_(
          std::make_unique<Director>(*scheduler_, *actions_, *events_, backends_.renderer.get())) {
    makeCurrent();
}

Engine::~Engine() {
    // Scenes go while the services still exist, because destroyed nodes unregister through
    // nodeDestroyed().
    director_->shutdown();
    particleEffects_->clear();
    textures_->clear();
    // Another engine may have been made current since; it then stays at work.
    if (isAtWork(*this)) {
        setAtWork(nullptr);
    }
}

Engine& Engine::get() {
    // Engine is the only host there is.
    return static_cast<Engine&>(atWork());
}

void Engine::makeCurrent() {
    setAtWork(this);
}

void Engine::nodeCreated() {
    ++liveNodes_;
}

// The services know the node by its address, so entries left behind would dangle.
void Engine::nodeDestroyed(const Node& node) {
    actions_->removeAllActionsFromTarget(&node);
    scheduler_->unscheduleAllForTarget(&node);
    events_->removeListenersForTarget(&node);
    --liveNodes_;
}

void Engine::runAction(Node& node, std::unique_ptr<Action>&& action, bool paused) {
    actions_->addAction(std::move(action), &node, paused);
}

void Engine::stopActions(const Node& node) {
    actions_->removeAllActionsFromTarget(&node);
}

std::size_t Engine::actionCount(const Node& node) const {
    return actions_->actionCount(&node);
}

bool Engine::scheduleOnce(Node& node, std::string key, float delaySeconds,
                          std::function<void(float)> callback, bool paused) {
    return scheduler_->scheduleOnce(&node, std::move(key), delaySeconds, std::move(callback),
                                    paused);
}

bool Engine::isScheduled(const Node& node, std::string_view key) const {
    return scheduler_->isScheduled(&node, key);
}

std::vector<std::string> Engine::pendingCallbacks(const Node& node) const {
    return scheduler_->pendingKeys(&node);
}

void Engine::nodeEntered(Node& node, bool wantsUpdates) {
    actions_->resumeTarget(&node);
    scheduler_->resumeTarget(&node);
    if (wantsUpdates) {
        scheduler_->scheduleUpdate(&node);
    }
}

// Actions and callbacks are only paused, while the per-frame update is unscheduled, so
// nodeEntered() has to be told again whether the node wants it.
void Engine::nodeExited(const Node& node) {
    actions_->pauseTarget(&node);
    scheduler_->pauseTarget(&node);
    scheduler_->unscheduleUpdate(&node);
}

void Engine::setUpdates(Node& node, bool wanted) {
    if (wanted) {
        scheduler_->scheduleUpdate(&node);
    } else {
        scheduler_->unscheduleUpdate(&node);
    }
}

Size Engine::visibleSize() const {
    return director_->visibleSize();
}

}  // namespace engine
