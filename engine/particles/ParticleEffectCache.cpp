/*
 * Builds an effect from a particle file on first request and hands the same shared object to later
 * callers. A failed load is stored as null as well, so a bad file is not read again until clear().
 */
#include "engine/particles/ParticleEffectCache.h"

#include "engine/TextureCache.h"

namespace engine {

std::shared_ptr<const ParticleEffect> ParticleEffectCache::get(const std::string& file) {
    if (auto it = effects_.find(file); it != effects_.end()) {
        return it->second;
    }
    std::shared_ptr<const ParticleEffect> effect = load(file);
    effects_.emplace(file, effect);
    return effect;
}

std::shared_ptr<const ParticleEffect> ParticleEffectCache::load(const std::string& file) {
    std::optional<particles::ParticleConfig> config =
        particles::loadParticleFile(textures_.pathOf(file), file);
    if (!config) {
        return nullptr;
    }
    auto effect = std::make_shared<ParticleEffect>();
    // Only the destination factor is looked at: 1 means additive, and anything else, including the
    // default 771, means alpha.
    effect->blend = config->blendFuncDestination == 1 ? BlendMode::Additive : BlendMode::Alpha;
    const std::string& named = config->textureFileName;
    if (!named.empty() && textures_.hasPicture(named)) {
        effect->texture = textures_.get(named);  // logs a broken picture once
    }
    // The embedded picture is used when the named one is absent or gave no texture.
    if (!effect->texture && !config->embeddedTexturePng.empty()) {
        effect->texture = textures_.getFromPngBytes(file, config->embeddedTexturePng);
    } else if (!effect->texture && !named.empty()) {
        effect->texture = textures_.get(named);  // logs the missing picture once
    }
    if (!effect->texture) {
        effect->texture = textures_.white();
    }
    // The picture bytes are in the texture now; the behaviour is all emitters need.
    config->embeddedTexturePng = {};
    effect->config = std::move(*config);
    return effect;
}

}  // namespace engine
