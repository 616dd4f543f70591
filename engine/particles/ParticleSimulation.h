#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/particles/FastRandom.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleConfig.h"

namespace engine::particles {

// The particles of one emitter, in the emitter node's own space. Deterministic for a seed.
// Storage for maxParticles is reserved once; frames in steady state allocate nothing.
class ParticleSimulation {
  public:
    ParticleSimulation(const ParticleConfig& config, std::uint32_t seed);

    // Ages, moves and removes particles, then emits while active. dt that is not a positive
    // finite number of seconds changes nothing.
    void update(float dt);
    // Living particles; their order changes as particles die.
    std::span<const Particle> particles() const { return particles_; }
    // True once emission is over (duration ran out or stop()) and the last particle died; the
    // storage is released then and update() returns at once.
    bool isFinished() const { return finished_; }
    // Ends emission; living particles play out their lives.
    void stop() { emitting_ = false; }
    std::size_t aliveCount() const { return particles_.size(); }

  private:
    // Per-particle state that drawing does not need; kept beside particles_ at the same index.
    struct Motion {
        float age = 0.0f;
        float life = 0.0f;
        float startSize = 0.0f;
        float sizeChange = 0.0f;
        float startRotation = 0.0f;
        float rotationChange = 0.0f;
        std::array<float, 4> startColor{};
        std::array<float, 4> colorChange{};
        // Gravity mode.
        float velocityX = 0.0f;
        float velocityY = 0.0f;
        float radialAcceleration = 0.0f;
        float tangentialAcceleration = 0.0f;
        // Radial mode: an orbit around the spawn point.
        float centreX = 0.0f;
        float centreY = 0.0f;
        float orbitAngle = 0.0f;
        float orbitSpeed = 0.0f;
        float startRadius = 0.0f;
        float radiusChange = 0.0f;
    };

    void advance(float dt);
    void moveByGravity(Particle& particle, Motion& motion, float dt) const;
    void moveOnOrbit(Particle& particle, Motion& motion, float dt, float progress) const;
    void emit(float dt);
    void spawn();
    float vary(float value, float variance);
    void removeAt(std::size_t index);

    // Only the numbers are kept: the picture bytes belong to whoever draws.
    ParticleBehaviour behaviour_;
    FastRandom random_;
    std::size_t capacity_ = 0;
    double emissionRate_ = 0.0;
    double owedParticles_ = 0.0;
    double emittingTime_ = 0.0;
    bool emitting_ = true;
    bool finished_ = false;
    std::vector<Particle> particles_;
    std::vector<Motion> motions_;
};

}  // namespace engine::particles
