/*
 * Rewrites a batch of triangles so that SDL's software rasteriser can draw it within its integers.
 * A first pass only tests the batch and leaves it untouched if every triangle passes. Otherwise
 * both lists are built anew: triangles with a corner too far off are dropped, the others quartered
 * recursively until their parts pass. Parts take their parent's place in the order, so what is
 * painted over what stays the same.
 */
#include "engine/platform/sdl/SoftwareTriangles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::sdl {
namespace {

// The rasteriser keeps one bit below the pixel and multiplies twice the triangle's area by a
// texel coordinate; half of int's range leaves room for the sums beside it.
constexpr double kSafeProduct = 1u << 29;
// Output coordinates beyond this no longer fit the rasteriser's integers once shifted.
constexpr float kFarthestPixel = 1 << 20;
// A triangle needing more splits than this (4^8 parts) is dropped instead.
constexpr int kMostSplits = 8;

using Triangle = std::array<SDL_Vertex, 3>;

// Goes by the longer side of the bounding box, not the real area, so a thin triangle may be split
// without need. With a 256-texel side an extent of 724 pixels passes (1448² · 256 is just under
// 2^29) and 725 does not.
bool isSafe(const Triangle& t, int textureSide) {
    float minX = t[0].position.x;
    float maxX = minX;
    float minY = t[0].position.y;
    float maxY = minY;
    for (const SDL_Vertex& v : t) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Twice the area in fixed point: (2 · extent)² at most.
    const double extent = 2.0 * std::max(maxX - minX, maxY - minY);
    return extent * extent * std::max(textureSide, 1) < kSafeProduct;
}

// A NaN coordinate fails these comparisons too, so its triangle is dropped.
bool fitsTheRasteriser(const Triangle& t) {
    return std::all_of(t.begin(), t.end(), [](const SDL_Vertex& v) {
        return std::fabs(v.position.x) < kFarthestPixel && std::fabs(v.position.y) < kFarthestPixel;
    });
}

// Swapping the ends gives the same result, so triangles sharing an edge are cut at the same point.
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto mean = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mean(a.color.r, b.color.r), mean(a.color.g, b.color.g), mean(a.color.b, b.color.b),
             mean(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

void addSafeParts(const Triangle& t, int textureSide, int splitsLeft,
                  std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    if (isSafe(t, textureSide)) {
        for (const SDL_Vertex& v : t) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(v);
        }
        return;
    }
    if (splitsLeft == 0) {
        return;
    }
    const SDL_Vertex ab = midpoint(t[0], t[1]);
    const SDL_Vertex bc = midpoint(t[1], t[2]);
    const SDL_Vertex ca = midpoint(t[2], t[0]);
    // Each quarter has half the extent, which divides the tested product by four: at 256 texels
    // 1000 pixels fail, but the 500-pixel quarters pass. All four keep the parent's winding.
    for (const Triangle& part : {Triangle{t[0], ab, ca}, Triangle{ab, t[1], bc},
                                 Triangle{ca, bc, t[2]}, Triangle{ab, bc, ca}}) {
        addSafeParts(part, textureSide, splitsLeft - 1, vertices, indices);
    }
}

}  // namespace

void splitForSoftwareRaster(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                            int textureWidth, int textureHeight) {
    const int textureSide = std::max(textureWidth, textureHeight);
    const auto safe = [&](std::size_t first) {
        const Triangle t{vertices[static_cast<std::size_t>(indices[first])],
                         vertices[static_cast<std::size_t>(indices[first + 1])],
                         vertices[static_cast<std::size_t>(indices[first + 2])]};
        return isSafe(t, textureSide) && fitsTheRasteriser(t);
    };
    bool allSafe = true;
    for (std::size_t first = 0; first + 2 < indices.size() && allSafe; first += 3) {
        allSafe = safe(first);
    }
    if (allSafe) {
        return;  // the usual case: small particles, nothing to copy
    }
    std::vector<SDL_Vertex> splitVertices;
    std::vector<int> splitIndices;
    for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
        const Triangle t{vertices[static_cast<std::size_t>(indices[first])],
                         vertices[static_cast<std::size_t>(indices[first + 1])],
                         vertices[static_cast<std::size_t>(indices[first + 2])]};
        // Midpoints lie between the corners, so this one check holds for every part too.
        if (fitsTheRasteriser(t)) {
            addSafeParts(t, textureSide, kMostSplits, splitVertices, splitIndices);
        }
    }
    vertices = std::move(splitVertices);
    indices = std::move(splitIndices);
}

}  // namespace engine::sdl
