#pragma once

#include <string>

namespace engine {

// The picture packs: assets/ holds the 1x pictures, assets/2x/ the same files at twice the
// pixel size. Sounds and particle files are shared by both.
inline constexpr int kSingleDensity = 1;
inline constexpr int kDoubleDensity = 2;

// The pack for an output with this many pixels per design unit: 2x from 1.5 on, where 1x
// pictures would be blown up visibly.
int pictureDensityFor(float outputPixelsPerDesignUnit);

// The folder of a pack's pictures inside the assets folder.
std::string picturePackDir(const std::string& assetsDir, int density);

}  // namespace engine
