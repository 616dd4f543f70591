#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Touch.h"
#include "engine/platform/InputReceiver.h"

namespace engine {

class Node;

// Single-touch handlers. A listener whose began handler returns true receives the rest of that
// touch. Touches are never swallowed: every listener sees every touch.
struct TouchListener {
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
};

struct KeyListener {
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

// Delivers input to listeners of nodes in the running scene, front-most node first; focus
// commands to the focus handler.
class EventDispatcher final : public InputReceiver {
  public:
    // Touches and keys go to the listeners under the node `root` returns: the running scene.
    explicit EventDispatcher(std::function<const Node*()> root);
    ~EventDispatcher();

    void addListenerWithSceneGraphPriority(TouchListener listener, Node* target);
    void addListenerWithSceneGraphPriority(KeyListener listener, Node* target);
    void removeListenersForTarget(const Node* target);
    // Only the target's own listeners, not those of its children.
    void pauseListenersForTarget(const Node* target);
    void resumeListenersForTarget(const Node* target);
    bool hasPausedListeners(const Node* target) const;
    std::size_t listenerCount() const;

    // Off while a scene transition runs; switching off also drops the touch in progress.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The single touch: a second began while one is down is ignored, as are non-finite points.
    void dispatchTouch(TouchPhase phase, Vec2 locationInView) override;
    void dispatchKey(KeyCode code, bool pressed) override;
    // Focus commands go to the handler of the module that moves the focus; none: ignored.
    void dispatchFocus(FocusCommand command) override;
    void setFocusHandler(std::function<void(FocusCommand)> handler) {
        focusHandler_ = std::move(handler);
    }

  private:
    struct Registered;
    // The listeners of touches (or keys) under `root` that hear the next one, into `ordered`.
    void collectReceivers(const Node* root, bool touch, std::vector<Registered*>& ordered) const;

    std::function<const Node*()> root_;
    std::vector<std::unique_ptr<Registered>> listeners_;
    std::optional<Touch> activeTouch_;
    std::vector<Registered*> claimed_;
    // The receivers' list, kept from one dispatch to the next so that a touch allocates nothing;
    // a dispatch from inside a handler finds it taken and makes its own.
    std::vector<Registered*> spareReceivers_;
    std::function<void(FocusCommand)> focusHandler_;
    bool enabled_ = true;
};

}  // namespace engine
