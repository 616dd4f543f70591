#pragma once

#include <string>

namespace engine {

// The picture packs: assets/ holds the 1x pictures, assets/2x/ the same files at twice the
// pixel size. Sounds and particle files are shared by both.
inline constexpr int kSingleDensity = 1;
inline constexpr int kDoubleDensity = 2;

// Output pixels per design unit from which the 2x pictures are drawn: from there on the 1x ones
// would be blown up visibly. The browser's page chooses the pack it downloads by the same rule.
inline constexpr float kDoubleDensityFromPixelsPerUnit = 1.5f;

// The pack for an output with this many pixels per design unit.
int pictureDensityFor(float outputPixelsPerDesignUnit);

// The folder of a pack's pictures inside the assets folder.
std::string picturePackDir(const std::string& assetsDir, int density);

}  // namespace engine
