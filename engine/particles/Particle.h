#pragma once

namespace engine::particles {

// One living particle as it is drawn: position relative to the emitter node with y up, diameter
// in design units, spin in degrees, colour components 0 … 1.
struct Particle {
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
    float rotation = 0.0f;
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

}  // namespace engine::particles
