/*
 * Both coordinates are judged by magnitude; the limit itself passes, while NaN fails the
 * comparison and is dropped.
 */
#include "engine/TouchLimits.h"

#include <cmath>

#include "engine/Log.h"

namespace engine {

bool isDeliverableTouch(Vec2 pixel) {
    if (std::fabs(pixel.x) <= kFarthestTouchPixel && std::fabs(pixel.y) <= kFarthestTouchPixel) {
        return true;
    }
    log("input: dropped a touch beyond any screen");
    return false;
}

}  // namespace engine
