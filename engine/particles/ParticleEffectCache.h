#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/particles/ParticleConfig.h"
#include "engine/platform/Renderer.h"

namespace engine {

class TextureCache;

// A particle file as emitters use it: its behaviour, the particle's picture and how it blends.
struct ParticleEffect {
    particles::ParticleConfig config;
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;
};

// Reads and parses each particle file once per run, when an emitter first asks for it; a file
// that cannot be used is logged once and then answers null every time.
class ParticleEffectCache {
  public:
    explicit ParticleEffectCache(TextureCache& textures) : textures_(textures) {}

    std::shared_ptr<const ParticleEffect> get(const std::string& file);
    void clear() { effects_.clear(); }

  private:
    std::shared_ptr<const ParticleEffect> load(const std::string& file);

    TextureCache& textures_;
    std::unordered_map<std::string, std::shared_ptr<const ParticleEffect>> effects_;
};

}  // namespace engine
