#include "engine/focus/Focus.h"

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/focus/FocusGroup.h"
#include "engine/focus/FocusRing.h"

namespace engine {
namespace {

FocusGroup* runningGroup() {
    const Scene* scene = Engine::get().director().runningScene();
    return scene ? FocusGroup::in(*scene) : nullptr;
}

}  // namespace

void registerFocusTargets(Node& screen, FocusTargets targets) {
    // Keyboard and gamepad focus: the ring over the scene, under the fade.
    Engine::get().director().setOverlay(drawFocusRing);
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
