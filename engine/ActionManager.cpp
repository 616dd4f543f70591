/*
 * Keeps the list of running actions and steps the unpaused ones by the frame's time, in list
 * order. Entries are tied to their node by address alone, so a node's actions have to be removed
 * before the node goes. Finished and cancelled entries leave the list after the stepping loop.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void ActionManager::addAction(std::unique_ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // A paused action is started here too; pausing holds back only its advance() calls.
    action->start(*target);
    actions_.push_back({target, std::move(action), paused});
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    // Erasing here would shift the entries update() is walking and could destroy the action whose
    // advance() made this call, so the entry only loses its target and update() erases it after
    // its loop.
    if (updating_) {
        for (Running& r : actions_) {
            if (r.target == target) {
                r.target = nullptr;
            }
        }
        removedDuringUpdate_ = true;
        return;
    }
    std::erase_if(actions_, [target](const Running& r) { return r.target == target; });
}

std::size_t ActionManager::actionCount(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(),
                      [target](const Running& r) { return r.target == target; }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (Running& r : actions_) {
        if (r.target == target) {
            r.paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (Running& r : actions_) {
        if (r.target == target) {
            r.paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    updating_ = true;
    const std::size_t existing = actions_.size();
    bool anyDone = false;
    for (std::size_t i = 0; i < existing; ++i) {
        Running& r = actions_[i];
        if (!r.target || r.paused) {
            continue;
        }
        r.action->advance(dt);
        anyDone = anyDone || r.action->isDone();
    }
    updating_ = false;
    if (anyDone || removedDuringUpdate_) {
        std::erase_if(actions_, [](const Running& r) { return !r.target || r.action->isDone(); });
        removedDuringUpdate_ = false;
    }
}

}  // namespace engine
