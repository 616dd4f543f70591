#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// One-shot callbacks keyed by (target, key), plus per-frame updates for self-animating nodes.
// A callback's time counts only while its target is not paused, and it never runs after its
// target is gone.
class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    // Ignored (returns false) when the key is already pending on the target: no second run and
    // the pending due time is kept.
    bool scheduleOnce(Node* target, std::string key, float delaySeconds, Callback callback,
                      bool paused);
    bool isScheduled(const Node* target, std::string_view key) const;
    std::vector<std::string> pendingKeys(const Node* target) const;
    std::size_t pendingCount() const;
    void unscheduleAllForTarget(const Node* target);
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);
    bool hasUpdateTargets() const { return !updateTargets_.empty(); }
    // How many callbacks have run so far; a change tells that something may have moved.
    std::uint64_t ranCallbacks() const { return ranCallbacks_; }

    // Advances time; callbacks requested during this call start counting at the next one.
    void update(float dt);

  private:
    struct Entry {
        Node* target;
        std::string key;
        double delay;
        double elapsed;
        Callback callback;
        bool paused;
        bool live;
    };

    void compact();

    std::vector<Entry> entries_;
    std::vector<Node*> updateTargets_;
    std::uint64_t ranCallbacks_ = 0;
    bool updating_ = false;
};

}  // namespace engine
