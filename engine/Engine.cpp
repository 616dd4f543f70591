#include "engine/Engine.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

Engine* current = nullptr;

}  // namespace

Engine::Engine(Backends backends)
    : backends_(std::move(backends)),
      textures_(*backends_.images, backends_.assetsDir, backends_.pictureDensity) {
    if (current) {
        std::fprintf(stderr, "engine: a second engine in one process\n");
        std::abort();
    }
    current = this;
}

Engine::~Engine() {
    director_.shutdown();
    particleEffects_.clear();
    textures_.clear();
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
