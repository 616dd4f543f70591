/*
 * Builds one JSON object by hand from the running scene. Each list is gathered in its own string,
 * with a comma put in front of an item only when the string already holds something, and the
 * pieces are joined at the end. Scene and screen may each be null: without a screen no fields or
 * pending callbacks are gathered, and without a scene the name is empty, the emitter list is empty
 * and the focus is null.
 */
#include "desktop/StateDump.h"

#include <functional>

#include "app/FieldReport.h"
#include "app/GameLayer.h"
#include "app/GameState.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/focus/FocusGroup.h"
#include "engine/particles/ParticleEmitter.h"

namespace driver {

using game::FieldReport;

namespace {

// The focused target under its screen field name, where it is and whether its ring is drawn;
// null when the screen registered no focus targets.
std::string focusJson(const engine::Scene* scene) {
    engine::FocusGroup* group = scene ? engine::FocusGroup::in(*scene) : nullptr;
    if (!group) {
        return "null";
    }
    const auto focused = group->focused();
    if (!focused) {
        // Targets exist but none is focused. The keys are the same as in the focused case, so a
        // reader finds them in both.
        return "{\"field\":null,\"index\":null,\"x\":null,\"y\":null,\"ring\":false}";
    }
    const auto& index = focused->target->index;
    // The index is optional; a target without one is written as null, not as 0, which could be
    // mistaken for a real index.
    return "{\"field\":" + FieldReport::quoted(focused->target->field) +
           ",\"index\":" + (index ? std::to_string(*index) : "null") +
           ",\"x\":" + FieldReport::number(focused->centre.x) +
           ",\"y\":" + FieldReport::number(focused->centre.y) +
           ",\"ring\":" + (group->keysInUse() ? "true" : "false") + "}";
}

}  // namespace

std::string dumpState(engine::Engine& engine) {
    engine::Director& director = engine.director();
    const engine::Scene* scene = director.runningScene();
    const game::GameLayer* screen = game::screenOf(scene);

    std::string flags;
    // Flags do not depend on the screen, so they are written even when none is running. Each value
    // is read through the table's pointer at the moment of the dump.
    for (const game::GameFlag& flag : game::kGameFlags) {
        flags += (flags.empty() ? "" : ",") + FieldReport::quoted(flag.name) + ":" +
                 std::to_string(*flag.value);
    }

    FieldReport fields;
    if (screen) {
        screen->reportFields(fields);
    }

    std::string emitters;
    // A std::function, because the lambda calls itself by name. The walk is depth first: a node
    // comes before its children, which fixes the order of the emitters in the list.
    std::function<void(const engine::Node&)> findEmitters = [&](const engine::Node& node) {
        // The cast gives null for other kinds of node. The walk goes on below an emitter too, so
        // emitters nested in one another are all listed.
        if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(&node)) {
            emitters += std::string(emitters.empty() ? "" : ",") +
                        "{\"file\":" + FieldReport::quoted(emitter->file()) +
                        ",\"x\":" + FieldReport::number(emitter->position().x) +
                        ",\"y\":" + FieldReport::number(emitter->position().y) +
                        ",\"particles\":" + std::to_string(emitter->particleCount()) +
                        ",\"finished\":" + (emitter->isFinished() ? "true" : "false") + "}";
        }
        for (const auto& child : node.children()) {
            findEmitters(*child);
        }
    };
    if (scene) {
        findEmitters(*scene);
    }

    std::string pending;
    if (screen) {
        for (const std::string& key : screen->pendingCallbacks()) {
            pending += (pending.empty() ? "" : ",") + FieldReport::quoted(key);
        }
    }

    // The scene name goes through quoted() like the other strings taken from the game, while the
    // keys are plain literals.
    return "{\"scene\":" + FieldReport::quoted(scene ? scene->name() : "") + ",\"flags\":{" +
           flags + "},\"fields\":" + fields.json() + ",\"emitters\":[" + emitters +
           "],\"pending\":[" + pending +
           "],\"transition\":" + (director.isInTransition() ? "true" : "false") +
           ",\"focus\":" + focusJson(scene) + "}";
}

}  // namespace driver
