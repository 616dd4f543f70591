/*
 * Connects a screen to keyboard focus: it sets the ring overlay and the command handler, then adds
 * a group of targets as a child of the screen. The handler looks up the running scene's group at
 * every command, so it keeps no pointer to any one screen.
 */
#include "engine/focus/Focus.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/focus/FocusGroup.h"
#include "engine/focus/FocusRing.h"

namespace engine {
namespace {

FocusGroup* runningGroup(const Director& director) {
    const Scene* scene = director.runningScene();
    return scene ? FocusGroup::in(*scene) : nullptr;
}

}  // namespace

void registerFocusTargets(Node& screen, FocusTargets targets) {
    // Keyboard and gamepad focus: the ring over the scene, under the fade.
    Director& director = screen.host().director();
    director.setOverlay(drawFocusRing);
    // The director is captured by reference and has to outlive this handler.
    screen.host().events().setFocusHandler([&director](FocusCommand command) {
        if (FocusGroup* group = runningGroup(director)) {
            group->run(command);
        }
    });
    // With no running scene, or no group in it, the new group starts in touch play.
    const FocusGroup* current = runningGroup(director);
    screen.addChild(FocusGroup::create(std::move(targets), current && current->keysInUse()));
}

}  // namespace engine
