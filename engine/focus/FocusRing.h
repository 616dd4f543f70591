#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/platform/Renderer.h"

namespace engine {

class Node;

// The focus ring as triangles: a bright rounded outline a little outside `box` with a soft glow
// around it, breathing (size and brightness) with `seconds`. Design units, y up.
struct FocusRingMesh {
    std::vector<ColoredVertex> vertices;
    std::vector<int> indices;
};
FocusRingMesh buildFocusRing(Rect box, float seconds);

// Draws the ring over the focused sprite of `scene`, if keys or a gamepad are in use there and
// something holds the focus. Registered as the director's overlay: after the scene, before the
// fade.
void drawFocusRing(Renderer& renderer, const Node& scene);

}  // namespace engine
