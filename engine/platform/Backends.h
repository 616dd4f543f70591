#pragma once

#include <memory>
#include <string>

#include "engine/PictureDensity.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/ImageLoader.h"
#include "engine/platform/Renderer.h"

namespace engine {

// What a platform hands the engine: how to load pictures, play sound and draw.
struct Backends {
    std::unique_ptr<ImageLoader> images;
    std::unique_ptr<AudioPlayer> audio;
    std::unique_ptr<Renderer> renderer;  // null: nothing is drawn
    std::string assetsDir;
    int pictureDensity = kSingleDensity;  // which pack the pictures come from
};

}  // namespace engine
