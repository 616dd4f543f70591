/*
 * Runs delayed one-shot callbacks and per-frame updates, both advanced by update(). Callbacks run
 * first, in the order they were scheduled, then the update targets. An entry that has run or been
 * cancelled is only marked dead, and compact() erases it once no loop is walking the list. Targets
 * are raw pointers, so a node must be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {
namespace {

// Frame steps of 1/60 s added up in double precision land a hair either side of a delay.
constexpr double kDueTolerance = 1e-6;

}  // namespace

bool Scheduler::scheduleOnce(Node* target, std::string key, float delaySeconds, Callback callback,
                             bool paused) {
    if (!target || !callback || isScheduled(target, key)) {
        return false;
    }
    // A negative or NaN delay becomes 0, which falls due at the first update that counts it.
    const double delay = delaySeconds > 0 ? delaySeconds : 0.0;
    entries_.push_back({target, std::move(key), delay, 0.0, std::move(callback), paused, true});
    return true;
}

bool Scheduler::isScheduled(const Node* target, std::string_view key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.live && e.target == target && e.key == key;
    });
}

std::vector<std::string> Scheduler::pendingKeys(const Node* target) const {
    std::vector<std::string> keys;
    for (const Entry& e : entries_) {
        if (e.live && e.target == target) {
            keys.push_back(e.key);
        }
    }
    return keys;
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) {
            e.live = false;
        }
    }
    // The update list can shrink at once, even mid-update, because update() walks a copy of it.
    updateTargets_.erase(std::remove(updateTargets_.begin(), updateTargets_.end(), target),
                         updateTargets_.end());
    if (!updating_) {
        compact();
    }
}

// Marks only callbacks already in the list; later ones bring their own paused flag, and per-frame
// updates carry on.
void Scheduler::pauseTarget(const Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) {
            e.paused = true;
        }
    }
}

void Scheduler::resumeTarget(const Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) {
            e.paused = false;
        }
    }
}

void Scheduler::scheduleUpdate(Node* target) {
    if (std::find(updateTargets_.begin(), updateTargets_.end(), target) == updateTargets_.end()) {
        updateTargets_.push_back(target);
    }
}

void Scheduler::unscheduleUpdate(const Node* target) {
    updateTargets_.erase(std::remove(updateTargets_.begin(), updateTargets_.end(), target),
                         updateTargets_.end());
}

void Scheduler::update(float dt) {
    // While this is set, unscheduleAllForTarget() leaves dead entries in place, so the indexes
    // below stay valid.
    updating_ = true;
    // Only entries that existed before this tick count it.
    const std::size_t existing = entries_.size();
    for (std::size_t i = 0; i < existing; ++i) {
        Entry& entry = entries_[i];
        if (!entry.live || entry.paused) {
            continue;
        }
        entry.elapsed += dt;
        // With a delay of 1.0, an elapsed 0.9999995 is already due, not one frame late.
        if (entry.elapsed + kDueTolerance < entry.delay) {
            continue;
        }
        // Retire before running, so the callback may request itself again.
        entry.live = false;
        // The callback may schedule another and make entries_ reallocate, so what is needed is
        // taken out first and `entry` is not used after the call.
        Callback callback = std::move(entry.callback);
        const float elapsed = static_cast<float>(entry.elapsed);
        // Holds the node until the callback returns, even if the callback drops the last other
        // reference to it.
        RefPtr<Node> keepAlive(entry.target);
        ++ranCallbacks_;
        callback(elapsed);
    }
    const std::vector<Node*> targets = updateTargets_;
    for (Node* target : targets) {
        // A target may leave the list during another's update.
        if (std::find(updateTargets_.begin(), updateTargets_.end(), target) !=
            updateTargets_.end()) {
            target->update(dt);
        }
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
        entries_.end());
}

}  // namespace engine
