/*
 * Steps a ParticleSimulation with update and reads back aliveCount, isFinished and particles,
 * comparing them with values worked out by hand. The seed is passed in, so a run can be repeated
 * exactly. Tables cover the birth rate, the end of an emitter and motion under forces; single
 * tests cover radial motion, size and colour over a life, clamping, and time steps to ignore.
 * Tests that follow one particle take their config from singleParticle, bring it to life with
 * update(1) and then age it with runFor in steps of 1/64 s.
 */
#include "engine/particles/ParticleSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>

#include "engine/particles/ParticleLimits.h"

namespace engine::particles {
namespace {

constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so ages and times add up exactly

// A length that is a multiple of 1/64 s gives an exact number of updates: 0.5 s is 32 and 0 s is
// none. Any other length is rounded up to the next whole step.
void runFor(ParticleSimulation& simulation, float seconds) {
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += kStep) {
        simulation.update(kStep);
    }
}

// One particle a second, each living one second: after update(1) the single particle is newborn.
ParticleConfig singleParticle(std::function<void(ParticleConfig&)> adjust) {
    ParticleConfig config;
    config.maxParticles = 1;
    config.particleLifespan = 1.0f;
    // Runs last, so it can override the values above. A test that counts on the birth at 1 s must
    // leave both of them alone.
    adjust(config);
    return config;
}

struct RateCase {
    const char* name;
    int maxParticles;
    float lifespan;
    float step;
    int steps;
    std::size_t expectedAlive;
};

class EmissionRate : public testing::TestWithParam<RateCase> {};

TEST_P(EmissionRate, IsMaxParticlesOverLifespanAndCapped) {
    ParticleConfig config;
    config.maxParticles = GetParam().maxParticles;
    config.particleLifespan = GetParam().lifespan;
    ParticleSimulation simulation(config, 1);
    for (int step = 0; step < GetParam().steps; ++step) {
        simulation.update(GetParam().step);
    }
    EXPECT_EQ(simulation.aliveCount(), GetParam().expectedAlive);
    // The particles view must cover the living ones only, so its size has to agree with
    // aliveCount.
    EXPECT_EQ(simulation.particles().size(), GetParam().expectedAlive);
}

// The expected count is rate times time, cut at maxParticles: 100 / 4 s is 25 after one second,
// whether in 64 steps or in 2. The step of 100 s would bring 5000 births at 50 a second, yet the
// count stops at 50. A lifespan of zero or less gives no particles. In the last row 10000 / 0.5 s
// would be 20000 a second, or 312 in one step; the expected 156 fits 10000 a second, since 10000 /
// 64 = 156.25.
INSTANTIATE_TEST_SUITE_P(
    Table, EmissionRate,
    testing::Values(RateCase{"OneSecondInFrames", 100, 4.0f, kStep, 64, 25},
                    RateCase{"OneSecondInTwoSteps", 100, 4.0f, 0.5f, 2, 25},
                    RateCase{"HalfALifespan", 10, 1.0f, 0.125f, 4, 5},
                    RateCase{"TenLifespansStayAtTheCap", 10, 1.0f, kStep, 640, 10},
                    RateCase{"OneHugeStepStopsAtTheCap", 50, 1.0f, 100.0f, 1, 50},
                    RateCase{"NoParticlesAllowed", 0, 1.0f, 0.25f, 8, 0},
                    RateCase{"ZeroLifespan", 10, 0.0f, 0.25f, 8, 0},
                    RateCase{"NegativeLifespan", 10, -2.0f, 0.25f, 8, 0},
                    RateCase{"BirthsASecondStopAtTheirLimit", 10000, 0.5f, kStep, 1, 156}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSimulation, NeverHoldsMoreThanMaxParticles) {
    ParticleConfig config;
    config.maxParticles = 20;
    config.particleLifespan = 1.0f;
    config.particleLifespanVariance = 0.9f;  // long lives would push the count above 20
    ParticleSimulation simulation(config, 7);
    std::size_t most = 0;
    for (int step = 0; step < 64 * 5; ++step) {
        simulation.update(kStep);
        // The peak is taken after every step, because a short overshoot could be gone again by the
        // end of the run.
        most = std::max(most, simulation.aliveCount());
    }
    // Equality checks both sides: the count must reach 20 and must not pass it.
    EXPECT_EQ(most, 20u);
}

struct EndCase {
    const char* name;
    float duration;
    bool stopAtOneSecond;
};

class EmitterEnd : public testing::TestWithParam<EndCase> {};

TEST_P(EmitterEnd, FinishesOnceTheLastLifeIsOver) {
    ParticleConfig config;
    config.maxParticles = 30;
    config.duration = GetParam().duration;
    // Lives last from 0.25 to 0.75 s, so a particle born at 1 s is gone by 1.75 s.
    config.particleLifespan = 0.5f;
    config.particleLifespanVariance = 0.25f;
    ParticleSimulation simulation(config, 3);
    runFor(simulation, 1.0f);
    // Births end here in both cases, but the particles still alive must keep the emitter from
    // counting as finished.
    EXPECT_FALSE(simulation.isFinished());
    EXPECT_GT(simulation.aliveCount(), 0u);
    if (GetParam().stopAtOneSecond) {
        simulation.stop();
    }
    // The longest possible life plus one spare step, so that even a particle born at the very end
    // has died.
    runFor(simulation, 0.75f + kStep);
    EXPECT_TRUE(simulation.isFinished());
    EXPECT_EQ(simulation.aliveCount(), 0u);
    // A further update must neither restart the emitter nor bring a particle back.
    simulation.update(kStep);
    EXPECT_TRUE(simulation.isFinished());
    EXPECT_TRUE(simulation.particles().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, EmitterEnd,
                         testing::Values(EndCase{"DurationOver", 1.0f, false},
                                         EndCase{"Stopped", kEmitForever, true}),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(info.param.name);
                         });

TEST(ParticleSimulation, EndlessEmitterKeepsGoing) {
    ParticleConfig config;
    config.maxParticles = 10;
    config.particleLifespan = 0.5f;
    ParticleSimulation simulation(config, 3);
    // Twenty lifespans, so the particles alive at the end are not the first ones.
    runFor(simulation, 10.0f);
    EXPECT_FALSE(simulation.isFinished());
    EXPECT_GT(simulation.aliveCount(), 0u);
}

// Gives position, direction, speed, life, size, rotation, colour and acceleration a variance, so
// that a different seed has many ways to show.
ParticleConfig everythingVaried() {
    ParticleConfig config;
    config.maxParticles = 40;
    config.particleLifespan = 1.0f;
    config.particleLifespanVariance = 0.5f;
    config.angleVariance = 180.0f;
    config.speed = 50.0f;
    config.speedVariance = 20.0f;
    config.sourcePositionVariancex = 10.0f;
    config.startParticleSize = 8.0f;
    config.startParticleSizeVariance = 4.0f;
    config.rotationEndVariance = 90.0f;
    config.startColorVarianceRed = 0.5f;
    config.radialAccelVariance = 30.0f;
    config.tangentialAccelVariance = 30.0f;
    return config;
}

// Compares raw bytes, so the values must match to the bit and not just closely. The counts come
// first: when they differ, && skips memcmp, which would otherwise read past the shorter array.
bool sameParticles(const ParticleSimulation& first, const ParticleSimulation& second) {
    return first.aliveCount() == second.aliveCount() &&
           std::memcmp(first.particles().data(), second.particles().data(),
                       first.aliveCount() * sizeof(Particle)) == 0;
}

TEST(ParticleSimulation, SameSeedGivesSameParticles) {
    ParticleSimulation first(everythingVaried(), 42);
    ParticleSimulation second(everythingVaried(), 42);
    ParticleSimulation otherSeed(everythingVaried(), 43);
    runFor(first, 2.0f);
    runFor(second, 2.0f);
    runFor(otherSeed, 2.0f);
    // Two empty simulations would count as the same, so there must be something to compare.
    ASSERT_GT(first.aliveCount(), 0u);
    EXPECT_TRUE(sameParticles(first, second));
    EXPECT_FALSE(sameParticles(first, otherSeed));
}

struct MotionCase {
    const char* name;
    std::function<void(ParticleConfig&)> adjust;
    float expectedX;
    float expectedY;
};

class GravityModeMotion : public testing::TestWithParam<MotionCase> {};

TEST_P(GravityModeMotion, MovesTheParticleAsTheForcesSay) {
    ParticleSimulation simulation(singleParticle(GetParam().adjust), 5);
    simulation.update(1.0f);
    runFor(simulation, 0.5f);
    // An ASSERT leaves the test here, before the index below could reach into an empty view.
    ASSERT_EQ(simulation.aliveCount(), 1u);
    const Particle& particle = simulation.particles()[0];
    // Frame-by-frame integration differs from the closed form by well under one unit here.
    EXPECT_NEAR(particle.x, GetParam().expectedX, 1.0f);
    EXPECT_NEAR(particle.y, GetParam().expectedY, 1.0f);
}

// After 0.5 s a start speed v and a constant push a give v * 0.5 + a * 0.125. Gravity gives -100 *
// 0.125 = -12.5, and the radial case -10 * 0.5 - 100 * 0.125 = -17.5. The radial case needs its
// start speed, because a particle still at the source has no direction away from it. The
// tangential push turns with the particle's position, so part of it soon points back along x:
// about 49 and 12 instead of 50 and 12.5.
INSTANTIATE_TEST_SUITE_P(
    Table, GravityModeMotion,
    testing::Values(MotionCase{"GravityPullsDown", [](ParticleConfig& c) { c.gravityy = -100.0f; },
                               0.0f, -12.5f},
                    MotionCase{"AngleZeroIsRight", [](ParticleConfig& c) { c.speed = 100.0f; },
                               50.0f, 0.0f},
                    MotionCase{"AngleNinetyIsUp",
                               [](ParticleConfig& c) {
                                   c.speed = 100.0f;
                                   c.angle = 90.0f;
                               },
                               0.0f, 50.0f},
                    MotionCase{"RadialAccelerationPushesAway",
                               [](ParticleConfig& c) {
                                   c.speed = 10.0f;
                                   c.angle = 180.0f;
                                   c.radialAcceleration = 100.0f;
                               },
                               -17.5f, 0.0f},
                    MotionCase{"TangentialAccelerationTurnsCounterClockwise",
                               [](ParticleConfig& c) {
                                   c.speed = 100.0f;
                                   c.tangentialAcceleration = 100.0f;
                               },
                               49.0f, 12.0f}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

TEST(ParticleSimulation, RadialModeRadiusMovesFromMaxToMin) {
    ParticleSimulation simulation(singleParticle([](ParticleConfig& c) {
                                      c.emitterType = EmitterType::kRadial;
                                      c.maxRadius = 100.0f;
                                      c.minRadius = 20.0f;
                                      c.rotatePerSecond = 90.0f;
                                  }),
                                  5);
    simulation.update(1.0f);
    float simulatedAge = 0.0f;
    for (const float age : {0.0f, 0.25f, 0.5f, 0.75f}) {
        // Ages are totals, so each pass runs only the difference: no step at first, then 16 steps
        // each time.
        runFor(simulation, age - simulatedAge);
        simulatedAge = age;
        ASSERT_EQ(simulation.aliveCount(), 1u);
        const Particle& particle = simulation.particles()[0];
        // The radius shrinks by 80 and the angle grows by 90 degrees over the life of one second.
        // At age 0.5 that is a radius of 60 at 45 degrees, so x and y are both about 42.4.
        const float radius = 100.0f - 80.0f * age;
        const float angle = age * std::numbers::pi_v<float> / 2.0f;
        EXPECT_NEAR(particle.x, radius * std::cos(angle), 0.01f) << age;
        EXPECT_NEAR(particle.y, radius * std::sin(angle), 0.01f) << age;
    }
}

TEST(ParticleSimulation, SizeColourAndRotationMoveLinearlyOverTheLife) {
    // kKeepStartSize is a marker and not a size to move towards: with it the size stays at 10,
    // while a finish of 30 gives 20 halfway.
    for (const float finishSize : {30.0f, kKeepStartSize}) {
        ParticleSimulation simulation(singleParticle([finishSize](ParticleConfig& c) {
                                          c.startParticleSize = 10.0f;
                                          c.finishParticleSize = finishSize;
                                          c.rotationEnd = 90.0f;
                                          c.startColorGreen = 0.0f;
                                          c.startColorBlue = 0.2f;
                                          c.finishColorRed = 0.0f;
                                          c.finishColorBlue = 0.2f;
                                          c.finishColorAlpha = 0.0f;
                                      }),
                                      5);
        simulation.update(1.0f);
        runFor(simulation, 0.5f);
        ASSERT_EQ(simulation.aliveCount(), 1u);
        const Particle& particle = simulation.particles()[0];
        EXPECT_FLOAT_EQ(particle.size, finishSize == kKeepStartSize ? 10.0f : 20.0f);
        EXPECT_FLOAT_EQ(particle.rotation, 45.0f);
        // Start red, finish green and start alpha are not set above, so these halves rely on their
        // defaults being 1: (1 + 0) / 2 = 0.5. Changing a default breaks them.
        EXPECT_FLOAT_EQ(particle.r, 0.5f);
        EXPECT_FLOAT_EQ(particle.g, 0.5f);
        EXPECT_FLOAT_EQ(particle.b, 0.2f);
        EXPECT_FLOAT_EQ(particle.a, 0.5f);
    }
}

TEST(ParticleSimulation, VarianceNeverLeavesColoursOutsideZeroToOneOrSizesNegative) {
    ParticleConfig config;
    config.maxParticles = 200;
    config.particleLifespan = 1.0f;
    // Without clamping, start sizes would range from -4 to 6, start red from 0.4 to 1.4 and finish
    // alpha from -0.4 to 0.6.
    config.startParticleSize = 1.0f;
    config.startParticleSizeVariance = 5.0f;
    config.finishParticleSize = 0.0f;
    config.finishParticleSizeVariance = 5.0f;
    config.startColorRed = 0.9f;
    config.startColorVarianceRed = 0.5f;
    config.finishColorAlpha = 0.1f;
    config.finishColorVarianceAlpha = 0.5f;
    ParticleSimulation simulation(config, 9);
    for (int step = 0; step < 64 * 2; ++step) {
        simulation.update(kStep);
        for (const Particle& particle : simulation.particles()) {
            ASSERT_GE(particle.size, 0.0f);
            for (const float channel : {particle.r, particle.g, particle.b, particle.a}) {
                ASSERT_GE(channel, 0.0f);
                ASSERT_LE(channel, 1.0f);
            }
        }
    }
}

TEST(ParticleSimulation, SizesStayWithinTheLimitWhenValueAndVarianceAreBothAtIt) {
    ParticleConfig config;
    config.maxParticles = 200;
    config.particleLifespan = 1.0f;
    config.startParticleSize = kMaxParticleSize;
    // Value plus variance can come to twice the limit, so the sum has to be clamped and not just
    // each setting.
    config.startParticleSizeVariance = kMaxParticleSize;
    config.finishParticleSize = kMaxParticleSize;
    config.finishParticleSizeVariance = kMaxParticleSize;
    ParticleSimulation simulation(config, 5);
    float largest = 0.0f;
    for (int step = 0; step < 64 * 2; ++step) {
        simulation.update(kStep);
        for (const Particle& particle : simulation.particles()) {
            largest = std::max(largest, particle.size);
        }
    }
    // Fails if a size passes the limit, and also if none reaches it, which would mean the clamp
    // was never put to use.
    EXPECT_EQ(largest, kMaxParticleSize);
}

TEST(ParticleSimulation, IgnoresStepsThatAreNoTime) {
    ParticleConfig config;
    config.maxParticles = 10;
    config.particleLifespan = 1.0f;
    ParticleSimulation simulation(config, 1);
    for (const float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()}) {
        simulation.update(step);
    }
    EXPECT_EQ(simulation.aliveCount(), 0u);
    // At 10 births a second, half a second must give exactly 5. Had the steps above left a trace,
    // the count would be off: the -1 would have to be made up first, and a NaN added to a running
    // time stays NaN.
    simulation.update(0.5f);
    EXPECT_EQ(simulation.aliveCount(), 5u);
}

}  // namespace
}  // namespace engine::particles
