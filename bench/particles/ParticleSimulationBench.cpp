/*
 * Times how long sixteen particle simulations take to advance by one 60 Hz frame, once while they
 * emit without end and once long after their emission has stopped. Both benchmarks build and warm
 * up their emitters before the timed loop starts, then pass them to the same frame loop. The
 * emission duration is thus the only difference between the two measurements.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/particles/ParticleSimulation.h"

namespace engine::particles {
namespace {

constexpr int kEmitters = 16;
constexpr float kFrame = 1.0f / 60.0f;

// A star burst like the game's: about 30 particles alive, moving under every gravity-mode force.
ParticleConfig starBurst(float duration) {
    ParticleConfig config;
    config.maxParticles = 30;
    config.duration = duration;
    config.particleLifespan = 0.8f;
    config.particleLifespanVariance = 0.2f;
    config.angleVariance = 180.0f;
    config.speed = 120.0f;
    config.speedVariance = 40.0f;
    config.gravityy = -200.0f;
    config.radialAcceleration = 20.0f;
    config.tangentialAcceleration = 30.0f;
    config.startParticleSize = 24.0f;
    config.finishParticleSize = 4.0f;
    config.rotationEnd = 360.0f;
    config.finishColorAlpha = 0.0f;
    return config;
}

std::vector<ParticleSimulation> emitters(float duration, float warmUpSeconds) {
    std::vector<ParticleSimulation> simulations;
    for (int index = 0; index < kEmitters; ++index) {
        simulations.emplace_back(starBurst(duration), static_cast<std::uint32_t>(index));
    }
    // Three seconds is about 180 steps, well past a particle life of roughly 0.8 ± 0.2 s, so the
    // number alive has settled before timing begins.
    for (float elapsed = 0.0f; elapsed < warmUpSeconds; elapsed += kFrame) {
        for (ParticleSimulation& simulation : simulations) {
            simulation.update(kFrame);
        }
    }
    return simulations;
}

void runFrames(benchmark::State& state, std::vector<ParticleSimulation>& simulations) {
    std::size_t alive = 0;
    for (auto _ : state) {
        for (ParticleSimulation& simulation : simulations) {
            simulation.update(kFrame);
            alive += simulation.aliveCount();
        }
        benchmark::DoNotOptimize(alive);
    }
    // The sum runs over every iteration, so dividing gives the mean alive per frame across all
    // emitters, at most 16 × 30 = 480.
    state.counters["particles"] =
        benchmark::Counter(static_cast<double>(alive) / static_cast<double>(state.iterations()));
}

void BM_SixteenLiveEmitters(benchmark::State& state) {
    std::vector<ParticleSimulation> simulations = emitters(kEmitForever, 3.0f);
    runFrames(state, simulations);
}
BENCHMARK(BM_SixteenLiveEmitters);

void BM_SixteenFinishedEmitters(benchmark::State& state) {
    // Emission stops after 0.5 s and the last particles are gone about a second later, well within
    // the warm-up.
    std::vector<ParticleSimulation> simulations = emitters(0.5f, 3.0f);
    runFrames(state, simulations);
}
BENCHMARK(BM_SixteenFinishedEmitters);

}  // namespace
}  // namespace engine::particles
