/*
 * Delivers touches and keys to listeners attached to nodes, front-most node first. For a touch
 * start or a key, collectReceivers picks the eligible listeners in the tree under the root and
 * sorts them by drawing order. Listeners that accept the start of a touch are kept in claimed_ and
 * alone receive its moves and its end. One touch is followed at a time, and switching input off
 * forgets it.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TouchLimits.h"

namespace engine {

// Exactly one of touch and key is set. Entries are allocated one by one, so the raw pointers in
// claimed_ and in receiver lists survive growth of listeners_.
struct EventDispatcher::Registered {
    Node* target;
    std::unique_ptr<TouchListener> touch;
    std::unique_ptr<KeyListener> key;
    bool paused = false;
    bool removed = false;
};

namespace {

bool isInTree(const Node* node, const Node* root) {
    for (; node; node = node->parent()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

int depthOf(const Node* node) {
    int depth = 0;
    for (; node->parent(); node = node->parent()) {
        ++depth;
    }
    return depth;
}

// Whether `a` is drawn before `b`, two nodes of one tree: a node's children of negative z-order
// are drawn before it and the others after it, siblings in the order of their parent's
// children. Found from the two nodes' branches alone: a touch never walks the whole scene.
bool drawnBefore(const Node* a, const Node* b) {
    if (a == b) {
        return false;
    }
    // For root/panel/button as a and root/label as b the depths are 2 and 1: a climbs to panel,
    // then both climb to root, which leaves branchA at panel and branchB at label, and root's
    // children decide.
    int depthA = depthOf(a);
    int depthB = depthOf(b);
    // The children of the nodes' nearest common ancestor on the way to `a` and `b`; null for
    // the node that is that ancestor itself.
    const Node* branchA = nullptr;
    const Node* branchB = nullptr;
    for (; depthA > depthB; --depthA) {
        branchA = std::exchange(a, a->parent());
    }
    for (; depthB > depthA; --depthB) {
        branchB = std::exchange(b, b->parent());
    }
    while (a != b) {
        branchA = std::exchange(a, a->parent());
        branchB = std::exchange(b, b->parent());
    }
    // Here a is an ancestor of b, so b's branch decides: with z-order -1 it is drawn before a,
    // with 0 or more after it.
    if (!branchA) {
        return branchB->localZOrder() >= 0;
    }
    if (!branchB) {
        return branchA->localZOrder() < 0;
    }
    for (const auto& child : a->children()) {
        if (child.get() == branchA || child.get() == branchB) {
            return child.get() == branchA;
        }
    }
    return false;
}

}  // namespace

EventDispatcher::EventDispatcher(std::function<const Node*()> root) : root_(std::move(root)) {}
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListenerWithSceneGraphPriority(TouchListener listener, Node* target) {
    if (target) {
        listeners_.push_back(std::make_unique<Registered>(
            Registered{target, std::make_unique<TouchListener>(std::move(listener)), nullptr}));
    }
}

void EventDispatcher::addListenerWithSceneGraphPriority(KeyListener listener, Node* target) {
    if (target) {
        listeners_.push_back(std::make_unique<Registered>(
            Registered{target, nullptr, std::make_unique<KeyListener>(std::move(listener))}));
    }
}

void EventDispatcher::removeListenersForTarget(const Node* target) {
    for (auto& r : listeners_) {
        if (r->target == target) {
            // Only flagged at first, so a loop over claimed_ or a receiver list during a touch can
            // still read the entry and skip it.
            r->removed = true;
        }
    }
    // Entries stay allocated until no dispatch can hold them: claimed ones until the touch ends.
    if (!activeTouch_) {
        std::erase_if(listeners_, [](const auto& r) { return r->removed; });
    }
}

void EventDispatcher::pauseListenersForTarget(const Node* target) {
    for (auto& r : listeners_) {
        if (r->target == target) {
            r->paused = true;
        }
    }
}

void EventDispatcher::resumeListenersForTarget(const Node* target) {
    for (auto& r : listeners_) {
        if (r->target == target) {
            r->paused = false;
        }
    }
}

bool EventDispatcher::hasPausedListeners(const Node* target) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [target](const auto& r) {
        return !r->removed && r->target == target && r->paused;
    });
}

std::size_t EventDispatcher::listenerCount() const {
    return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                  [](const auto& r) { return !r->removed; }));
}

void EventDispatcher::setEnabled(bool enabled) {
    enabled_ = enabled;
    // The touch is dropped without a cancel call, and its later moves and end are ignored because
    // activeTouch_ is empty.
    if (!enabled) {
        activeTouch_.reset();
        claimed_.clear();
    }
}

void EventDispatcher::collectReceivers(const Node* root, bool touch,
                                       std::vector<Registered*>& ordered) const {
    // Front-most first; listeners of one node in the order they were added.
    ordered.clear();
    for (const auto& r : listeners_) {
        const bool kindMatches = touch ? r->touch != nullptr : r->key != nullptr;
        if (!kindMatches || r->removed || r->paused || !r->target->isRunning() ||
            !isInTree(r->target, root)) {
            continue;
        }
        // Goes in before the first entry that is drawn earlier: back, middle and front nodes added
        // in that order end up as front, middle, back. Two listeners of one node compare false, so
        // the later one lands behind.
        const auto behind = std::find_if(ordered.begin(), ordered.end(), [&](const Registered* o) {
            return drawnBefore(o->target, r->target);
        });
        ordered.insert(behind, r.get());
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 locationInView) {
    if (!std::isfinite(locationInView.x) || !std::isfinite(locationInView.y)) {
        log("input: dropped a touch at a non-finite point");
        return;
    }
    if (!isDeliverableTouch(locationInView)) {
        return;
    }
    if (!enabled_) {
        return;
    }
    Event event{Event::Kind::Touch};
    if (phase == TouchPhase::Began) {
        if (activeTouch_) {
            return;
        }
        activeTouch_.emplace(locationInView);
        claimed_.clear();
        // Borrowing the spare vector reuses its memory, and a dispatch nested inside a handler
        // finds an empty spare instead of overwriting the list being walked.
        std::vector<Registered*> receivers = std::exchange(spareReceivers_, {});
        collectReceivers(root_(), true, receivers);
        for (Registered* r : receivers) {
            // Accepting does not stop the walk, so several listeners can claim one touch. The
            // removed check skips a listener that an earlier handler took off.
            if (!r->removed && r->touch->onTouchBegan &&
                r->touch->onTouchBegan(&*activeTouch_, &event)) {
                claimed_.push_back(r);
            }
            if (!activeTouch_) {
                break;  // input was switched off by the handler
            }
        }
        spareReceivers_ = std::move(receivers);
        return;
    }
    if (!activeTouch_) {
        return;
    }
    activeTouch_->moveTo(locationInView);
    // By index: a handler that switches input off empties the list, and nothing else changes it
    // while a touch is down.
    for (std::size_t i = 0; i < claimed_.size(); ++i) {
        Registered* r = claimed_[i];
        // A paused listener keeps its claim and hears the touch again if it is resumed before the
        // end.
        if (r->removed || r->paused) {
            continue;
        }
        const auto& handler = phase == TouchPhase::Moved   ? r->touch->onTouchMoved
                              : phase == TouchPhase::Ended ? r->touch->onTouchEnded
                                                           : r->touch->onTouchCancelled;
        if (handler) {
            handler(&*activeTouch_, &event);
        }
    }
    // An end or a cancel closes the touch. claimed_ is emptied before the flagged entries are
    // erased, since it may point at them.
    if (phase != TouchPhase::Moved) {
        activeTouch_.reset();
        claimed_.clear();
        std::erase_if(listeners_, [](const auto& r) { return r->removed; });
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_) {
        return;
    }
    Event event{Event::Kind::Key};
    std::vector<Registered*> receivers = std::exchange(spareReceivers_, {});
    // Keys have no claim: a press and its release each go to whichever listeners are eligible at
    // that moment.
    collectReceivers(root_(), false, receivers);
    for (Registered* r : receivers) {
        if (r->removed || r->paused) {
            continue;
        }
        const auto& handler = pressed ? r->key->onKeyPressed : r->key->onKeyReleased;
        if (handler) {
            handler(code, &event);
        }
    }
    spareReceivers_ = std::move(receivers);
}

// Focus commands go past the listener list to one handler and are dropped when there is none.
void EventDispatcher::dispatchFocus(FocusCommand command) {
    if (focusHandler_) {
        focusHandler_(command);
    }
}

}  // namespace engine
