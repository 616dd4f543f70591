/*
 * Delays a scene change by keeping one named node on the running scene. While a picture is
 * arriving, holdBack stores the wanted screen in that node and schedules a check; the check calls
 * switchScene, which asks holdBack again, and so on until nothing is arriving. A newer request
 * overwrites target_ instead of adding a second node.
 */
#include "app/PictureWait.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/GameLayer.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"

namespace game {
namespace {

constexpr char kWaitName[] = "PictureWait";

bool anyArriving(engine::TextureCache& textures, const std::vector<std::string>& pictures) {
    return std::any_of(pictures.begin(), pictures.end(),
                       [&textures](const std::string& file) { return textures.isArriving(file); });
}

PictureWait* waitOn(engine::Scene& scene) {
    for (const auto& child : scene.children()) {
        if (child->name() == kWaitName) {
            // The cast is unchecked and rests on the name alone, so no other kind of child may
            // carry kWaitName.
            return static_cast<PictureWait*>(child.get());
        }
    }
    return nullptr;
}

}  // namespace

bool PictureWait::holdBack(engine::NodeHost& engine, std::string_view className,
                           const std::vector<std::string>& pictures) {
    engine::Scene* scene = engine.director().runningScene();
    if (!scene) {
        return false;
    }
    PictureWait* wait = waitOn(*scene);
    if (!anyArriving(engine.textures(), pictures)) {
        if (wait) {
            // A check may still be scheduled; an empty target_ makes it do nothing, so the older
            // request cannot replace the newer one.
            wait->target_.clear();
        }
        return false;
    }
    if (!wait) {
        engine::RefPtr<PictureWait> created = engine::makeRef<PictureWait>();
        created->setName(kWaitName);
        wait = created.get();
        scene->addChild(std::move(created));
    }
    wait->target_ = std::string(className);
    wait->checkAgainNextFrame();
    return true;
}

void PictureWait::checkAgainNextFrame() {
    scheduleOnce("checkPictures", 0, [this](float) {
        if (!target_.empty()) {
            // target_ is emptied before the call, so holdBack can fill it again if pictures are
            // still arriving. The returned string lives until switchScene is done, which keeps the
            // name it views valid.
            switchScene(host(), std::exchange(target_, {}));
        }
    });
}

}  // namespace game
