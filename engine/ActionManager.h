#pragma once

#include <memory>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Node;

// Steps every running action once per frame, in the order they were started, so that of two
// actions on the same property the later one has the last word.
class ActionManager {
  public:
    void addAction(std::unique_ptr<Action> action, Node* target, bool paused);
    void removeAllActionsFromTarget(const Node* target);
    std::size_t actionCount(const Node* target) const;
    std::size_t totalCount() const { return actions_.size(); }
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    // Actions added during this call take their first step in the next one.
    void update(float dt);

  private:
    struct Running {
        Node* target;
        std::unique_ptr<Action> action;
        bool paused;
    };
    std::vector<Running> actions_;
    bool updating_ = false;
    bool removedDuringUpdate_ = false;
};

}  // namespace engine
