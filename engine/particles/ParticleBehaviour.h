#pragma once

namespace engine::particles {

enum class EmitterType { kGravity = 0, kRadial = 1 };

// A duration below zero keeps the emitter going until it is stopped.
inline constexpr float kEmitForever = -1.0f;
// A finish size of exactly this value keeps each particle at its start size.
inline constexpr float kKeepStartSize = -1.0f;

// The numbers of a particle description: everything the simulation needs. Member names are the
// file's key names; a "Variance" member spreads its value uniformly over [v - var, v + var].
// Angles are degrees (0 = right, 90 = up), lengths design units, colours 0 … 1.
struct ParticleBehaviour {
    int maxParticles = 0;
    float duration = kEmitForever;
    EmitterType emitterType = EmitterType::kGravity;

    float particleLifespan = 1.0f;
    float particleLifespanVariance = 0.0f;
    float angle = 0.0f;
    float angleVariance = 0.0f;
    float sourcePositionVariancex = 0.0f;
    float sourcePositionVariancey = 0.0f;

    float startParticleSize = 0.0f;
    float startParticleSizeVariance = 0.0f;
    float finishParticleSize = kKeepStartSize;
    float finishParticleSizeVariance = 0.0f;

    float rotationStart = 0.0f;
    float rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f;
    float rotationEndVariance = 0.0f;

    float startColorRed = 1.0f;
    float startColorGreen = 1.0f;
    float startColorBlue = 1.0f;
    float startColorAlpha = 1.0f;
    float startColorVarianceRed = 0.0f;
    float startColorVarianceGreen = 0.0f;
    float startColorVarianceBlue = 0.0f;
    float startColorVarianceAlpha = 0.0f;
    float finishColorRed = 1.0f;
    float finishColorGreen = 1.0f;
    float finishColorBlue = 1.0f;
    float finishColorAlpha = 1.0f;
    float finishColorVarianceRed = 0.0f;
    float finishColorVarianceGreen = 0.0f;
    float finishColorVarianceBlue = 0.0f;
    float finishColorVarianceAlpha = 0.0f;

    // GL blend factors: 1 = one, 770 = source alpha, 771 = one minus source alpha.
    int blendFuncSource = 770;
    int blendFuncDestination = 771;

    // Gravity mode.
    float speed = 0.0f;
    float speedVariance = 0.0f;
    float gravityx = 0.0f;
    float gravityy = 0.0f;
    float radialAcceleration = 0.0f;
    float radialAccelVariance = 0.0f;
    float tangentialAcceleration = 0.0f;
    float tangentialAccelVariance = 0.0f;

    // Radial mode.
    float maxRadius = 0.0f;
    float maxRadiusVariance = 0.0f;
    float minRadius = 0.0f;
    float rotatePerSecond = 0.0f;
    float rotatePerSecondVariance = 0.0f;
};

}  // namespace engine::particles
