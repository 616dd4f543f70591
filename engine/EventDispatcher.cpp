#include "engine/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TouchLimits.h"

namespace engine {

struct EventDispatcher::Registered {
    Node* target;
    std::unique_ptr<TouchListener> touch;
    std::unique_ptr<KeyListener> key;
    bool paused = false;
    bool removed = false;
};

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
            r->removed = true;
        }
    }
    std::erase_if(claimed_, [target](const Registered* r) { return r->target == target; });
    // Entries stay allocated until no dispatch can hold them.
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
    if (!enabled) {
        activeTouch_.reset();
        claimed_.clear();
    }
}

std::vector<EventDispatcher::Registered*> EventDispatcher::orderedFor(const Node* root,
                                                                      bool touch) {
    std::unordered_map<const Node*, int> drawOrder;
    int next = 0;
    std::function<void(const Node*)> walk = [&](const Node* node) {
        auto child = node->children().begin();
        const auto end = node->children().end();
        for (; child != end && (*child)->localZOrder() < 0; ++child) {
            walk(child->get());
        }
        drawOrder[node] = next++;
        for (; child != end; ++child) {
            walk(child->get());
        }
    };
    if (root) {
        walk(root);
    }
    std::vector<std::pair<int, Registered*>> found;
    for (auto& r : listeners_) {
        const bool kindMatches = touch ? r->touch != nullptr : r->key != nullptr;
        if (!kindMatches || r->removed || r->paused || !r->target->isRunning()) {
            continue;
        }
        if (auto it = drawOrder.find(r->target); it != drawOrder.end()) {
            found.emplace_back(it->second, r.get());
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Registered*> ordered;
    ordered.reserve(found.size());
    for (auto& [order, r] : found) {
        ordered.push_back(r);
    }
    return ordered;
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
        activeTouch_ = std::make_unique<Touch>(locationInView);
        claimed_.clear();
        for (Registered* r : orderedFor(root_(), true)) {
            if (!r->removed && r->touch->onTouchBegan &&
                r->touch->onTouchBegan(activeTouch_.get(), &event)) {
                claimed_.push_back(r);
            }
            if (!activeTouch_) {
                return;  // input was switched off by the handler
            }
        }
        return;
    }
    if (!activeTouch_) {
        return;
    }
    activeTouch_->moveTo(locationInView);
    const std::vector<Registered*> receivers = claimed_;
    for (Registered* r : receivers) {
        if (r->removed || r->paused || !activeTouch_) {
            continue;
        }
        const auto& handler = phase == TouchPhase::Moved   ? r->touch->onTouchMoved
                              : phase == TouchPhase::Ended ? r->touch->onTouchEnded
                                                           : r->touch->onTouchCancelled;
        if (handler) {
            handler(activeTouch_.get(), &event);
        }
    }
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
    for (Registered* r : orderedFor(root_(), false)) {
        if (r->removed || r->paused) {
            continue;
        }
        const auto& handler = pressed ? r->key->onKeyPressed : r->key->onKeyReleased;
        if (handler) {
            handler(code, &event);
        }
    }
}

void EventDispatcher::dispatchFocus(FocusCommand command) {
    if (focusHandler_) {
        focusHandler_(command);
    }
}

}  // namespace engine
