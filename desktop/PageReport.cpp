#include "desktop/PageReport.h"

#include <emscripten.h>

#include "engine/Director.h"
#include "engine/Engine.h"

namespace driver {

void reportScenesToPage() {
    engine::director().setSceneObserver([](engine::Scene& scene) {
        EM_ASM(
            {
                if (Module.onScene)
                    Module.onScene(UTF8ToString($0));
            },
            scene.name().c_str());
    });
}

}  // namespace driver
