/*
 * Steps the particles of one emitter through time. Each update() ages and moves the living first
 * and only then emits, so a newborn keeps its starting state until the next step. Two vectors run
 * in parallel, particles_ for what is drawn and motions_ for what drives it, and one index means
 * the same particle in both. Size, rotation, colour and orbit radius follow from the share of life
 * passed, while velocity, gravity positions and orbit angles build up step by step. Random numbers
 * are drawn through vary() alone, so the order of its calls decides what a seed reproduces.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particles/ParticleLimits.h"

namespace engine::particles {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

float clampedUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// A value and its variance may each be at the limit; the particle itself stays within it.
float clampedSize(float value) {
    return std::clamp(value, 0.0f, kMaxParticleSize);
}

}  // namespace

// The birth rate is the one that keeps the emitter full: 100 particles living 2 s give 50 births a
// second. A lifespan of zero or less leaves the rate at 0, so nothing is born.
ParticleSimulation::ParticleSimulation(const ParticleConfig& config, std::uint32_t seed)
    : behaviour_(config),
      random_(seed),
      capacity_(static_cast<std::size_t>(std::clamp(config.maxParticles, 0, kMaxParticlesCap))) {
    if (behaviour_.particleLifespan > 0.0f) {
        emissionRate_ = std::min(static_cast<double>(capacity_) / behaviour_.particleLifespan,
                                 kMaxEmissionRate);
    }
    particles_.reserve(capacity_);
    motions_.reserve(capacity_);
}

void ParticleSimulation::update(float dt) {
    // Written as a negation so that NaN, which fails every comparison, is turned away too.
    if (finished_ || !(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    advance(dt);
    if (emitting_) {
        emit(dt);
    }
    if (!emitting_ && particles_.empty()) {
        finished_ = true;
        // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
        std::vector<Particle>().swap(particles_);
        std::vector<Motion>().swap(motions_);
    }
}

void ParticleSimulation::advance(float dt) {
    std::size_t index = 0;
    while (index < particles_.size()) {
        Particle& particle = particles_[index];
        Motion& motion = motions_[index];
        motion.age += dt;
        if (motion.age >= motion.life) {
            // The last particle now sits at this index and has not been aged in this step, so the
            // index stays where it is.
            removeAt(index);
            continue;
        }
        // spawn() admits only lives above zero, and the test above removed ages that reached them,
        // so progress stays below 1.
        const float progress = motion.age / motion.life;
        if (behaviour_.emitterType == EmitterType::kRadial) {
            moveOnOrbit(particle, motion, dt, progress);
        } else {
            moveByGravity(particle, motion, dt);
        }
        // Computed from the start instead of added up frame by frame, so rounding does not pile
        // up: start 10, change -4 and progress 0.5 give 8.
        particle.size = motion.startSize + motion.sizeChange * progress;
        particle.rotation = motion.startRotation + motion.rotationChange * progress;
        particle.r = motion.startColor[0] + motion.colorChange[0] * progress;
        particle.g = motion.startColor[1] + motion.colorChange[1] * progress;
        particle.b = motion.startColor[2] + motion.colorChange[2] * progress;
        particle.a = motion.startColor[3] + motion.colorChange[3] * progress;
        ++index;
    }
}

// Outward is measured from the emitter's origin, not from where the particle was born. At the
// origin itself there is no such direction, and gravity alone acts.
void ParticleSimulation::moveByGravity(Particle& particle, Motion& motion, float dt) const {
    float outwardX = 0.0f;
    float outwardY = 0.0f;
    const float distance = std::sqrt(particle.x * particle.x + particle.y * particle.y);
    if (distance > 0.0f) {
        outwardX = particle.x / distance;
        outwardY = particle.y / distance;
    }
    // The tangential direction is the outward one turned a quarter counter-clockwise.
    const float accelerationX = outwardX * motion.radialAcceleration -
                                outwardY * motion.tangentialAcceleration + behaviour_.gravityx;
    const float accelerationY = outwardY * motion.radialAcceleration +
                                outwardX * motion.tangentialAcceleration + behaviour_.gravityy;
    motion.velocityX += accelerationX * dt;
    motion.velocityY += accelerationY * dt;
    // Uses the velocity just updated: from rest, with gravity 100 and dt 0.1, the velocity becomes
    // 10 and the particle moves 1.
    particle.x += motion.velocityX * dt;
    particle.y += motion.velocityY * dt;
}

void ParticleSimulation::moveOnOrbit(Particle& particle, Motion& motion, float dt,
                                     float progress) const {
    // Wrapping keeps the angle precise however long the particle circles.
    motion.orbitAngle = std::fmod(motion.orbitAngle + motion.orbitSpeed * dt, kFullTurn);
    // Runs from startRadius towards minRadius over the life: 100 with a change of -80 is 80 at a
    // quarter of it.
    const float radius = motion.startRadius + motion.radiusChange * progress;
    particle.x = motion.centreX + std::cos(motion.orbitAngle) * radius;
    particle.y = motion.centreY + std::sin(motion.orbitAngle) * radius;
}

void ParticleSimulation::emit(float dt) {
    double emittedFor = dt;
    // A negative duration emits until stop(); a duration of 0 ends in the first step without a
    // birth.
    if (behaviour_.duration >= 0.0f) {
        const double remaining = behaviour_.duration - emittingTime_;
        if (remaining <= emittedFor) {
            // Only the rest of the duration counts: with 1 s set, 0.95 s used and dt 0.1, births
            // are owed for 0.05 s.
            emittedFor = std::max(remaining, 0.0);
            emitting_ = false;
        }
        emittingTime_ += emittedFor;
    }
    // Fractions carry over between frames: at 50 births a second and 60 frames a second, 0.83 is
    // owed after the first frame and none is born; after the second 1.67 is owed, one is born and
    // 0.67 stays.
    owedParticles_ += emittedFor * emissionRate_;
    const double due = std::floor(owedParticles_);
    owedParticles_ -= due;
    // Births that do not fit are dropped, not saved up: a full emitter must not burst later.
    const std::size_t room = capacity_ - particles_.size();
    // Compared as doubles before the cast, because converting a double too large for the integer
    // type is undefined.
    const std::size_t births =
        due < static_cast<double>(room) ? static_cast<std::size_t>(due) : room;
    for (std::size_t birth = 0; birth < births; ++birth) {
        spawn();
    }
}

void ParticleSimulation::spawn() {
    const ParticleBehaviour& behaviour = behaviour_;
    Motion motion;
    // Everything random about a particle is drawn here at birth; advance() draws nothing more.
    motion.life = vary(behaviour.particleLifespan, behaviour.particleLifespanVariance);
    // A life that the variance pushed to zero or below is a particle never seen.
    if (!(motion.life > 0.0f)) {
        return;
    }
    const float offsetX = vary(0.0f, behaviour.sourcePositionVariancex);
    const float offsetY = vary(0.0f, behaviour.sourcePositionVariancey);
    const float direction = vary(behaviour.angle, behaviour.angleVariance) * kRadiansPerDegree;

    motion.startSize =
        clampedSize(vary(behaviour.startParticleSize, behaviour.startParticleSizeVariance));
    // kKeepStartSize skips a draw, which shifts the random numbers all later values get.
    const float finishSize =
        behaviour.finishParticleSize == kKeepStartSize
            ? motion.startSize
            : clampedSize(vary(behaviour.finishParticleSize, behaviour.finishParticleSizeVariance));
    motion.sizeChange = finishSize - motion.startSize;
    motion.startRotation = vary(behaviour.rotationStart, behaviour.rotationStartVariance);
    motion.rotationChange =
        vary(behaviour.rotationEnd, behaviour.rotationEndVariance) - motion.startRotation;

    // A braced list is evaluated left to right, so the draws come in a fixed order; as function
    // arguments their order would be up to the compiler.
    const std::array<float, 4> startColor = {
        clampedUnit(vary(behaviour.startColorRed, behaviour.startColorVarianceRed)),
        clampedUnit(vary(behaviour.startColorGreen, behaviour.startColorVarianceGreen)),
        clampedUnit(vary(behaviour.startColorBlue, behaviour.startColorVarianceBlue)),
        clampedUnit(vary(behaviour.startColorAlpha, behaviour.startColorVarianceAlpha)),
    };
    const std::array<float, 4> finishColor = {
        clampedUnit(vary(behaviour.finishColorRed, behaviour.finishColorVarianceRed)),
        clampedUnit(vary(behaviour.finishColorGreen, behaviour.finishColorVarianceGreen)),
        clampedUnit(vary(behaviour.finishColorBlue, behaviour.finishColorVarianceBlue)),
        clampedUnit(vary(behaviour.finishColorAlpha, behaviour.finishColorVarianceAlpha)),
    };
    motion.startColor = startColor;
    for (std::size_t channel = 0; channel < startColor.size(); ++channel) {
        // Both ends are already clamped, so each blend between them stays within 0 to 1.
        motion.colorChange[channel] = finishColor[channel] - startColor[channel];
    }

    Particle particle;
    if (behaviour.emitterType == EmitterType::kRadial) {
        // The random offset moves the whole orbit, not just the first position on it.
        motion.centreX = offsetX;
        motion.centreY = offsetY;
        motion.orbitAngle = std::fmod(direction, kFullTurn);
        motion.orbitSpeed =
            vary(behaviour.rotatePerSecond, behaviour.rotatePerSecondVariance) * kRadiansPerDegree;
        motion.startRadius = vary(behaviour.maxRadius, behaviour.maxRadiusVariance);
        motion.radiusChange = behaviour.minRadius - motion.startRadius;
        particle.x = offsetX + std::cos(motion.orbitAngle) * motion.startRadius;
        particle.y = offsetY + std::sin(motion.orbitAngle) * motion.startRadius;
    } else {
        const float initialSpeed = vary(behaviour.speed, behaviour.speedVariance);
        motion.velocityX = std::cos(direction) * initialSpeed;
        motion.velocityY = std::sin(direction) * initialSpeed;
        motion.radialAcceleration =
            vary(behaviour.radialAcceleration, behaviour.radialAccelVariance);
        motion.tangentialAcceleration =
            vary(behaviour.tangentialAcceleration, behaviour.tangentialAccelVariance);
        particle.x = offsetX;
        particle.y = offsetY;
    }
    particle.size = motion.startSize;
    particle.rotation = motion.startRotation;
    particle.r = startColor[0];
    particle.g = startColor[1];
    particle.b = startColor[2];
    particle.a = startColor[3];
    // Pushed as a pair to keep the indexes aligned. emit() limits births to the room left, so the
    // reserved storage does not grow.
    particles_.push_back(particle);
    motions_.push_back(motion);
}

float ParticleSimulation::vary(float value, float variance) {
    // Draws a number even when the variance is 0, so setting a variance to zero leaves the later
    // draws in place.
    return value + variance * random_.nextSigned();
}

void ParticleSimulation::removeAt(std::size_t index) {
    // Fills the gap with the last particle instead of shifting the rest, at the price of their
    // order; both vectors must move the same one.
    particles_[index] = particles_.back();
    particles_.pop_back();
    motions_[index] = motions_.back();
    motions_.pop_back();
}

}  // namespace engine::particles
