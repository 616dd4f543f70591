#pragma once

namespace engine::particles {

// What one effect may ask for. A description is written for a 768 × 1024 design; beyond these
// bounds it shows nothing more, only costs frames and, in software drawing, makes triangles too
// large to draw safely. Larger values are clamped with a log line.

// More particles alive than this would be an unreadable effect and a memory risk, never a wish.
inline constexpr int kMaxParticlesCap = 10000;
// A particle as tall as the whole design covers every screen; a larger one only grows its
// triangles.
inline constexpr float kMaxParticleSize = 1024.0f;
// Births a second: the whole cap once a second.
inline constexpr double kMaxEmissionRate = 10000.0;

}  // namespace engine::particles
