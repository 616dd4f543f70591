/*
 * Runs one particle simulation inside a scene node and draws its particles as textured quads.
 * load() takes the shared effect from the cache, seeds a simulation and asks for updates; update()
 * advances it until it finishes; draw() turns the living particles into one triangle batch.
 * simulation_ exists only if effect_ does, so testing simulation_ is enough before using either.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSimulation.h"

namespace engine {

RefPtr<ParticleEmitter> ParticleEmitter::create(const std::string& file) {
    RefPtr<ParticleEmitter> emitter = makeRef<ParticleEmitter>();
    if (emitter) {
        emitter->load(file);
    }
    return emitter;
}

// Defaulted here because the header only forward-declares ParticleSimulation, and unique_ptr needs
// the full type to destroy it.
ParticleEmitter::ParticleEmitter() = default;
ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::load(const std::string& file) {
    file_ = file;
    effect_ = host().particleEffects().get(file);
    if (!effect_) {
        return;
    }
    simulation_ = std::make_unique<particles::ParticleSimulation>(effect_->config,
                                                                  host().random().nextEffectSeed());
    requestUpdates(true);
}

// An emitter whose file failed to load counts as finished, so code waiting for the end is not held
// up.
bool ParticleEmitter::isFinished() const {
    return !simulation_ || simulation_->isFinished();
}

std::size_t ParticleEmitter::particleCount() const {
    return simulation_ ? simulation_->aliveCount() : 0;
}

void ParticleEmitter::update(float dt) {
    if (!simulation_) {
        return;
    }
    simulation_->update(dt);
    if (simulation_->isFinished()) {
        requestUpdates(false);
    }
}

namespace {

// Whether any part of the quad can reach the visible design area; a NaN corner cannot.
bool reachesView(const Vec2 (&corners)[4], Size visible) {
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    // This builds a bounding box, so a turned quad near a corner of the view may pass without
    // touching it.
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return maxX >= 0 && minX <= visible.width && maxY >= 0 && minY <= visible.height;
}

}  // namespace

void ParticleEmitter::draw(Renderer& renderer, const AffineTransform& toDesign) const {
    if (!simulation_ || simulation_->aliveCount() == 0) {
        return;
    }
    const Size visible = host().visibleSize();
    const auto particles = simulation_->particles();
    // clear() keeps the capacity, so the buffers are reused from one draw to the next.
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles.size() * 4);
    indices_.reserve(particles.size() * 6);
    for (const particles::Particle& p : particles) {
        const float half = p.size / 2;
        // The minus sign makes a positive rotation turn clockwise with y up. With size 10 and
        // rotation 90, half is 5, c is about 0 and s is -5, so the lower left corner moves from
        // (-5, -5) to (-5, 5).
        const float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians) * half;
        const float s = std::sin(radians) * half;
        const Vec2 offsets[4] = {
            {-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = toDesign.apply({p.x + offsets[i].x, p.y + offsets[i].y});
        }
        // Particles off the screen cost the renderer work, and far off they make triangles
        // too large for software drawing.
        if (!reachesView(corners, visible)) {
            continue;
        }
        const auto channel = [](float v) {
            return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        const Color4B color{channel(p.r), channel(p.g), channel(p.b), channel(p.a)};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Taken from the vertices stored so far, not the particle number, because skipped
        // particles add none. The second quad kept has base 4 and indices 4, 5, 6, 4, 6, 7.
        const int base = static_cast<int>(vertices_.size());
        for (int i = 0; i < 4; ++i) {
            vertices_.push_back({corners[i], uv[i], color});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(base + i);
        }
    }
    if (!indices_.empty()) {
        renderer.drawTriangles(*effect_->texture, vertices_, indices_, effect_->blend);
    }
}

}  // namespace engine
