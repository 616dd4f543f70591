#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what the director shows; it covers the visible area.
class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    Scene();
};

// A full-screen node that screens derive from; it sits at the origin, unscaled.
class Layer : public Node {
  public:
    // Returns false when the layer cannot be set up.
    virtual bool init();
};

}  // namespace engine
