// Particle description files live among the assets, which anyone can replace. Whatever the bytes,
// parsing must end in a config or a refusal, and an accepted config must run as an emitter whose
// particles stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleLimits.h"
#include "engine/particles/ParticleSimulation.h"

namespace {

constexpr int kFrames = 30;
constexpr float kFrameSeconds = 1.0f / 60.0f;

bool isFinite(const engine::particles::Particle& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.size) &&
           std::isfinite(p.rotation) && std::isfinite(p.r) && std::isfinite(p.g) &&
           std::isfinite(p.b) && std::isfinite(p.a);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = engine::particles::parseParticleConfig(text, "fuzz.plist");
    if (!config) {
        return 0;
    }
    if (config->maxParticles < 0 || config->maxParticles > engine::particles::kMaxParticlesCap) {
        __builtin_trap();
    }
    engine::particles::ParticleSimulation simulation(*config, 1);
    for (int frame = 0; frame < kFrames && !simulation.isFinished(); ++frame) {
        simulation.update(kFrameSeconds);
        if (simulation.aliveCount() > static_cast<std::size_t>(config->maxParticles)) {
            __builtin_trap();
        }
        for (const engine::particles::Particle& particle : simulation.particles()) {
            if (!isFinite(particle) || particle.size > engine::particles::kMaxParticleSize) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
