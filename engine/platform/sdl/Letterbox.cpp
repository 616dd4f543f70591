/*
 * Scales by the smaller of the two side ratios and halves what is left over: 800x600 in 1920x1080
 * gives scale 1.8 and offset (240, 0).
 */
#include "engine/platform/sdl/Letterbox.h"

#include <algorithm>

namespace engine::sdl {

Letterbox::Letterbox(Size content, Size output) : content_(content) {
    if (content.width <= 0 || content.height <= 0 || output.width <= 0 || output.height <= 0) {
        return;  // nothing sensible to fit: leave the identity
    }
    scale_ = std::min(output.width / content.width, output.height / content.height);
    offset_ = {(output.width - content.width * scale_) / 2,
               (output.height - content.height * scale_) / 2};
}

}  // namespace engine::sdl
