/*
 * Keeps the scene tree and turns each node's placement into the maps used for drawing and hit
 * tests. Children stay sorted by z-order, which insertion maintains and drawing relies on.
 * Entering and leaving the running scene spreads down the tree and is reported to the host, which
 * also carries out the node's actions and delayed callbacks.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Node::Node() : host_(NodeHost::atWork()) {
    host_.nodeCreated();
}

Node::~Node() {
    // A child held by someone else outlives this node, so its back pointer must not dangle.
    for (const RefPtr<Node>& child : children_) {
        child->parent_ = nullptr;
    }
    host_.nodeDestroyed(*this);
}

void Node::addChild(RefPtr<Node> child) {
    addChild(std::move(child), 0);
}

void Node::addChild(RefPtr<Node> child, int localZOrder) {
    if (!child || child.get() == this) {
        return;
    }
    // A node has one parent at a time. Adding it again to the same parent also passes here, which
    // moves it to its new z-order; the argument keeps it alive meanwhile.
    if (child->parent_) {
        child->removeFromParent();
    }
    Node* added = child.get();
    insertChild(std::move(child), localZOrder);
    // Called once the child is linked, so its onEnter can already reach its parent.
    if (running_) {
        added->onEnter();
    }
}

void Node::insertChild(RefPtr<Node> child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->parent_ = this;
    // upper_bound keeps the order of arrival among equal z-orders.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const RefPtr<Node>& c) { return z < c->localZOrder_; });
    children_.insert(at, std::move(child));
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) {
        return;
    }
    // The list may hold the last reference; this one keeps the child alive through onExit, which
    // still sees its parent although the list no longer contains it.
    RefPtr<Node> keep = *it;
    children_.erase(it);
    if (keep->running_) {
        keep->onExit();
    }
    keep->parent_ = nullptr;
}

void Node::removeFromParent() {
    if (parent_) {
        parent_->removeChild(this);
    }
}

AffineTransform Node::nodeToParentTransform() const {
    // Most nodes never turn: no trigonometry for them, once per node and frame.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
    const float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
    const Vec2 anchor{anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    // Chosen so that the anchor lands on the position. Size 100x50, anchor (0.5, 0.5), scale 2 and
    // position (200, 100) give tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 25 = 50.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each parent goes on the left, so it is applied after everything below it.
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

Rect Node::boundingBox() const {
    const AffineTransform t = nodeToParentTransform();
    if (rotation_ != 0) {
        return t.applyToRect({{0, 0}, contentSize_});
    }
    // Unturned, as nearly every node is, and a tap tests a dozen: the box spans two corners of
    // the content, the same numbers the map of all four gives.
    const float x0 = t.tx;
    const float x1 = t.a * contentSize_.width + t.tx;
    const float y0 = t.ty;
    const float y1 = t.d * contentSize_.height + t.ty;
    // A negative scale puts the far corner first: scaleX -1 and width 100 make x1 = x0 - 100.
    const float minX = std::min(x0, x1);
    const float minY = std::min(y0, y1);
    return {{minX, minY}, {std::max(x0, x1) - minX, std::max(y0, y1) - minY}};
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverted().apply(worldPoint);
}

void Node::runAction(std::unique_ptr<Action>&& action) {
    if (action) {
        host_.runAction(*this, std::move(action), !running_);
    }
}

void Node::stopAllActions() {
    host_.stopActions(*this);
}

std::size_t Node::runningActionCount() const {
    return host_.actionCount(*this);
}

bool Node::scheduleOnce(std::string key, float delaySeconds, std::function<void(float)> callback) {
    return host_.scheduleOnce(*this, std::move(key), delaySeconds, std::move(callback), !running_);
}

bool Node::isScheduled(std::string_view key) const {
    return host_.isScheduled(*this, key);
}

std::vector<std::string> Node::pendingCallbacks() const {
    return host_.pendingCallbacks(*this);
}

void Node::onEnter() {
    // Set before the children enter: one added from within a child's onEnter is entered by
    // addChild, and the copy below doesn't hold it, so it enters once.
    running_ = true;
    host_.nodeEntered(*this, wantsUpdates_);
    // Copy: a child's onEnter may change the list.
    const std::vector<RefPtr<Node>> current = children_;
    for (const RefPtr<Node>& child : current) {
        child->onEnter();
    }
}

void Node::onExit() {
    // Children leave before their parent, the reverse of entering; the copy guards against an
    // onExit that changes the list.
    const std::vector<RefPtr<Node>> current = children_;
    for (const RefPtr<Node>& child : current) {
        child->onExit();
    }
    running_ = false;
    host_.nodeExited(*this);
}

void Node::update(float) {}

void Node::requestUpdates(bool wanted) {
    // Remembered even while not running, since onEnter hands it to the host.
    wantsUpdates_ = wanted;
    if (!running_) {
        return;
    }
    host_.setUpdates(*this, wanted);
}

void Node::draw(Renderer&, const AffineTransform&) const {}

void Node::visit(Renderer& renderer, const AffineTransform& parentToDesign) const {
    // Hides the whole subtree, not just this node.
    if (!visible_) {
        return;
    }
    const AffineTransform toDesign = parentToDesign * nodeToParentTransform();
    auto child = children_.begin();
    // Sorted order puts the negative z-orders first: children at -1, 0 and 2 draw as -1, this
    // node, 0, 2.
    for (; child != children_.end() && (*child)->localZOrder_ < 0; ++child) {
        (*child)->visit(renderer, toDesign);
    }
    draw(renderer, toDesign);
    for (; child != children_.end(); ++child) {
        (*child)->visit(renderer, toDesign);
    }
}

}  // namespace engine
