#include "engine/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/particles/ParticleEffectCache.h"

namespace engine {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(Backends backends)
    : backends_(std::move(backends)),
      random_(std::make_unique<Random>()),
      textures_(std::make_unique<TextureCache>(*backends_.images, backends_.assetsDir,
                                               backends_.pictureDensity)),
      particleEffects_(std::make_unique<ParticleEffectCache>(*textures_)),
      scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()),
      director_(std::make_unique<Director>()) {
    if (current) {
        std::fprintf(stderr, "engine: a second engine in one process\n");
        std::abort();
    }
    current = this;
}

Engine::~Engine() {
    director_->shutdown();
    particleEffects_->clear();
    textures_->clear();
    current = nullptr;
}

Engine& Engine::get() {
    if (!current) {
        std::fprintf(stderr, "engine: used before the platform created it\n");
        std::abort();
    }
    return *current;
}

bool Engine::exists() {
    return current != nullptr;
}

}  // namespace engine
