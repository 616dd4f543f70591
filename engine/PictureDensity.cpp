/*
 * Picks the picture pack from the output scale and names its folder: at 1.5 pixels per unit the
 * density is 2, and "assets" becomes "assets/2x".
 */
#include "engine/PictureDensity.h"

namespace engine {

int pictureDensityFor(float outputPixelsPerDesignUnit) {
    return outputPixelsPerDesignUnit >= kDoubleDensityFromPixelsPerUnit ? kDoubleDensity
                                                                        : kSingleDensity;
}

std::string picturePackDir(const std::string& assetsDir, int density) {
    if (density == kSingleDensity) {
        return assetsDir;
    }
    const std::string pack = std::to_string(density) + "x";
    return assetsDir.empty() ? pack : assetsDir + "/" + pack;
}

}  // namespace engine
