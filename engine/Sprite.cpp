/*
 * Shows one picture obtained from the host's texture cache. The sprite shares ownership of the
 * texture, which also keeps the cache from dropping it to make room. Drawing is skipped when the
 * picture is missing or fully transparent.
 */
#include "engine/Sprite.h"

#include "engine/TextureCache.h"
#include "engine/platform/Renderer.h"

namespace engine {

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    if (sprite) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setTexture(file);
    }
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    texture_ = host().textures().get(file);
    setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toDesign) const {
    if (!texture_ || opacity() == 0) {
        return;
    }
    if (backdrop_) {
        renderer.drawBackdrop(*texture_, toDesign, opacity(), file_);
    } else {
        renderer.drawTexture(*texture_, toDesign, opacity());
    }
}

}  // namespace engine
