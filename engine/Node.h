#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/NodeHost.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;

// A scene-graph node. Children are owned by their parent; a node's actions, one-shot callbacks
// and event listeners live only as long as the node and run only while it is in the running
// scene. A node belongs to the engine at work when it is made, and reaches that engine's
// services through host().
class Node : public RefCounted {
  public:
    static RefPtr<Node> create() { return makeRef<Node>(); }
    Node();
    ~Node() override;

    // Hierarchy. Among children of equal z-order the one added later draws on top.
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZOrder);
    void removeChild(Node* child);
    void removeFromParent();
    Node* parent() const { return parent_; }
    NodeHost& host() const { return host_; }
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    int localZOrder() const { return localZOrder_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Placement in the parent's space.
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size) { contentSize_ = size; }
    // Fraction of the content size that sits at the position; (0.5, 0.5) centres it.
    Vec2 anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Vec2 anchor) { anchorPoint_ = anchor; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    // The content rectangle in the parent's space after position, scale and rotation.
    Rect boundingBox() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;

    // Actions run side by side; each ends on its own. Taken by reference so that the node's own
    // code needs no complete Action: the host takes it over.
    void runAction(std::unique_ptr<Action>&& action);
    void stopAllActions();
    std::size_t runningActionCount() const;

    // Runs `callback` once after `delaySeconds`. A request under a key that is already pending
    // on this node changes nothing: no second run, the due time stays. Returns whether it
    // was added.
    bool scheduleOnce(std::string key, float delaySeconds, std::function<void(float)> callback);
    bool isScheduled(std::string_view key) const;
    std::vector<std::string> pendingCallbacks() const;

    // True while the node is part of a scene the director shows.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // Per-frame hook for nodes that animate themselves (particle emitters).
    virtual void update(float dt);
    void visit(Renderer& renderer, const AffineTransform& parentToDesign) const;

  protected:
    virtual void draw(Renderer& renderer, const AffineTransform& toDesign) const;
    // Nodes that override update() ask for it once they are running.
    void requestUpdates(bool wanted);

  private:
    void insertChild(RefPtr<Node> child, int localZOrder);

    NodeHost& host_;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    int localZOrder_ = 0;
    std::string name_;
    Vec2 position_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    bool wantsUpdates_ = false;
    Size contentSize_;
    Vec2 anchorPoint_;
};

}  // namespace engine
