#include "engine/TextureCache.h"

#include "engine/Log.h"

namespace engine {

TextureCache::TextureCache(ImageLoader& loader, std::string assetsDir)
    : loader_(loader), assetsDir_(std::move(assetsDir)) {}

std::string TextureCache::pathOf(const std::string& file) const {
    if (assetsDir_.empty() || (!file.empty() && file.front() == '/')) {
        return file;
    }
    return assetsDir_ + "/" + file;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) {
        return it->second;
    }
    std::shared_ptr<Texture> texture = loader_.loadFile(pathOf(file));
    if (!texture) {
        log("asset: cannot load picture \"%s\"", file.c_str());
    }
    textures_.emplace(file, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::getFromPngBytes(const std::string& key,
                                                       std::span<const std::uint8_t> bytes) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second;
    }
    std::shared_ptr<Texture> texture = loader_.loadPngBytes(bytes);
    if (!texture) {
        log("asset: cannot decode the picture embedded in \"%s\"", key.c_str());
    }
    textures_.emplace(key, texture);
    return texture;
}

std::shared_ptr<Texture> TextureCache::white() {
    if (!white_) {
        white_ = loader_.makeWhiteTexture();
    }
    return white_;
}

void TextureCache::clear() {
    textures_.clear();
    white_.reset();
}

}  // namespace engine
