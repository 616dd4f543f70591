/*
 * Ties screens and focus commands to the focus group of the running scene, looked up afresh on
 * each call, so no group is held here.
 */
#include "engine/Focus.h"

#include "engine/Engine.h"
#include "engine/FocusGroup.h"

namespace engine {
namespace {

FocusGroup* runningGroup() {
    const Scene* scene = Engine::get().director().runningScene();
    return scene ? FocusGroup::in(*scene) : nullptr;
}

}  // namespace

void registerFocusTargets(Node& screen, FocusTargets targets) {
    // Read before the new group exists, so it starts with the running group's keysInUse() state,
    // or false without one.
    const FocusGroup* current = runningGroup();
    screen.addChild(FocusGroup::create(std::move(targets), current && current->keysInUse()));
}

bool runFocusCommand(FocusCommand command) {
    FocusGroup* group = runningGroup();
    if (!group) {
        return false;
    }
    group->run(command);
    return true;
}

}  // namespace engine
