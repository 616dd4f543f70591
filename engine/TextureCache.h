#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/platform/ImageLoader.h"

namespace engine {

// Decodes each picture file once per run, when it is first asked for. A file that cannot be
// loaded is logged once by name and then answers null every time.
class TextureCache {
  public:
    TextureCache(ImageLoader& loader, std::string assetsDir);

    std::shared_ptr<Texture> get(const std::string& file);
    // Pictures that come as bytes (embedded in particle files), cached under `key`.
    std::shared_ptr<Texture> getFromPngBytes(const std::string& key,
                                             std::span<const std::uint8_t> bytes);
    std::shared_ptr<Texture> white();
    std::string pathOf(const std::string& file) const;
    const std::string& assetsDir() const { return assetsDir_; }
    std::size_t size() const { return textures_.size(); }
    void clear();

  private:
    ImageLoader& loader_;
    std::string assetsDir_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
    std::shared_ptr<Texture> white_;
};

}  // namespace engine
